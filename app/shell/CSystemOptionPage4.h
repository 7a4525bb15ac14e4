#pragma once
#include <shell/CSystemOptionPage.h>

// "界面": menus, status bar and list switches; the clock's two choices only
// while the clock is shown.
class CSystemOptionPage4 : public CSystemOptionPage
{
public:
    enum
    {
        IDD = 15007
    };

    CSystemOptionPage4();
};
