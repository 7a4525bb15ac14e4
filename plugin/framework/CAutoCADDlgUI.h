#pragma once
#include <framework/CAutoCADVar.h>

// Switches the host's file dialogs off (FILEDIA 0) for its lifetime, so
// commands run from the plug-in ask for file names on the command line, and
// puts FILEDIA back as it was found.
class CAutoCADDlgUI : public CAutoCADVar
{
public:
    CAutoCADDlgUI();
    CAutoCADDlgUI(const CAutoCADDlgUI&) = delete;
    CAutoCADDlgUI& operator=(const CAutoCADDlgUI&) = delete;
    ~CAutoCADDlgUI() override;

private:
    short m_nFileDia;
};
