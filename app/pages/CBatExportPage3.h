#pragma once
#include <pages/CNamingPage.h>

// The export job's naming page.
class CBatExportPage3 : public CNamingPage
{
public:
    enum
    {
        IDD = CNamingPageRules::IDD_EXPORT
    };

    CBatExportPage3() : CNamingPage(CNamingPageRules::Export) {}
};
