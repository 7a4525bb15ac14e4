#include "CFileChooserUser.h"
#include "CScreenShot.h"

#include <wx/filedlg.h>
#include <wx/uiaction.h>

CFileChooserUser::CFileChooserUser(const std::string& name) : m_strName(name)
{
    Register();
    Start(50);
}

CFileChooserUser::~CFileChooserUser()
{
    Unregister();
}

int CFileChooserUser::Enter(wxDialog* dialog)
{
    if (!m_bAnswered)
        if (auto* chooser = dynamic_cast<wxFileDialog*>(dialog))
            m_pDialog = chooser;
    return wxID_NONE;
}

void CFileChooserUser::Exit(wxDialog* dialog)
{
    if (dialog == m_pDialog)
        m_pDialog = nullptr;
}

void CFileChooserUser::Notify()
{
    if (!m_pDialog || !m_pDialog->IsShown())
        return;
    Stop();
    CScreenShot::Settle(10);
    // The name field has the focus in a save dialog, its text selected.
    wxUIActionSimulator keys;
    keys.Char('a', wxMOD_CONTROL);
    CScreenShot::Settle(3);
    keys.Text(m_strName.c_str());
    CScreenShot::Settle(5);
    m_bAnswered = true;
    // GTK lets its button take Enter only once it has looked at the name.
    wxFileDialog* dialog = m_pDialog;
    for (int tries = 0; tries < 20 && dialog->IsShown(); ++tries)
    {
        keys.Char(WXK_RETURN);
        CScreenShot::WaitFor([dialog] { return !dialog->IsShown(); }, 500);
    }
}
