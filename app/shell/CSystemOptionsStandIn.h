#pragma once
#include <base/BaseTypes.h>

class wxWindow;

// The system options sheet, its recent-list settings, add-in loading and
// version check stand here until their pages come: each says it is not
// here yet and changes nothing.
class CSystemOptionsStandIn
{
public:
    // The options sheet; TRUE when options were changed (never, here).
    static BOOL Show(wxWindow* parent);
    // "文件列表设置", "加载应用程序", "检测最新版本": not here yet.
    static void NotYet(wxWindow* parent, const wchar_t* what);
};
