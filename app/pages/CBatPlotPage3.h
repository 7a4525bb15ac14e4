#pragma once
#include <pages/CNamingPage.h>

// The plot job's naming page.
class CBatPlotPage3 : public CNamingPage
{
public:
    enum
    {
        IDD = CNamingPageRules::IDD_PLOT
    };

    CBatPlotPage3() : CNamingPage(CNamingPageRules::Plot) {}
};
