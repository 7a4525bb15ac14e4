#pragma once
#include <base/BaseTypes.h>

class wxWindow;

// Add-in loading stands here until its host comes: it says it is not here
// yet and changes nothing.
class CSystemOptionsStandIn
{
public:
    // "加载应用程序": not here yet.
    static void NotYet(wxWindow* parent, const wchar_t* what);
};
