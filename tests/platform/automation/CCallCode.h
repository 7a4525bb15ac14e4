#pragma once
#include <functional>

// The code of the automation error a call throws, so that tables of calls can
// expect their codes; 0 when the call throws none.
class CCallCode
{
public:
    static int Of(const std::function<void()>& call);
};
