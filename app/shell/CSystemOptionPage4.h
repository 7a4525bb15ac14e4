#pragma once
#include <shell/CSystemOptionPage.h>

// "界面": its options and rules are the table's.
class CSystemOptionPage4 : public CSystemOptionPage
{
public:
    enum
    {
        IDD = 15007
    };

    CSystemOptionPage4() : CSystemOptionPage(CSystemOptionRules::PageLook) {}
};
