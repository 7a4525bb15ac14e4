#pragma once
#include <shell/CSystemOptionPage.h>

// "退出": its options and rules are the table's.
class CSystemOptionPage2 : public CSystemOptionPage
{
public:
    enum
    {
        IDD = 15005
    };

    CSystemOptionPage2() : CSystemOptionPage(CSystemOptionRules::PageExit) {}
};
