#include <framework/CAutoCADDlgUI.h>

// Reads FILEDIA before clearing it, so the destructor restores the value that was found.
CAutoCADDlgUI::CAutoCADDlgUI() : m_nFileDia(static_cast<short>(GetShortVar(L"FILEDIA")))
{
    SetShortVar(L"FILEDIA", 0);
}

CAutoCADDlgUI::~CAutoCADDlgUI()
{
    SetShortVar(L"FILEDIA", m_nFileDia);
}
