#pragma once
#include <shell/CSystemOptionPage.h>

// "确认": its options and rules are the table's.
class CSystemOptionPage3 : public CSystemOptionPage
{
public:
    enum
    {
        IDD = 15006
    };

    CSystemOptionPage3() : CSystemOptionPage(CSystemOptionRules::PageConfirm) {}
};
