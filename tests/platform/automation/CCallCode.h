#pragma once
#include <functional>
#include <string>

// The code of the automation error a call throws, so that tables of calls can
// expect their codes; 0 when the call throws none.
class CCallCode
{
public:
    static int Of(const std::function<void()>& call);
    // What that error says; empty when the call throws none.
    static std::wstring Reason(const std::function<void()>& call);
};
