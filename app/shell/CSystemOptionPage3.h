#pragma once
#include <shell/CSystemOptionPage.h>

// "确认": the questions before a run, and the plot and retry countdowns, each
// edit in use only while its dialog is shown.
class CSystemOptionPage3 : public CSystemOptionPage
{
public:
    enum
    {
        IDD = 15006
    };

    CSystemOptionPage3();
};
