#pragma once
#include <cadhost/AcRx.h>

// One row of a plug-in's command table, registered by its application
// object when the module is loaded.
struct AcRxCommandEntry
{
    const wchar_t* m_pszGroup;
    const wchar_t* m_pszGlobalName;
    const wchar_t* m_pszLocalName;
    int m_nFlags;
    AcRxFunctionPtr m_pFunction;
    void* m_pUIContext;
    int m_nLocalNameId;   // -1: the local name is the text above
};
