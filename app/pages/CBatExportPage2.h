#pragma once
#include <pages/CNamingPage.h>

// The split job's naming page.
class CBatExportPage2 : public CNamingPage
{
public:
    enum
    {
        IDD = CNamingPageRules::IDD_SPLIT
    };

    CBatExportPage2() : CNamingPage(CNamingPageRules::Split) {}
};
