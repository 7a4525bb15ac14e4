#include <kit/CFolderBrowser.h>

#include <wx/dirdlg.h>
#include <wx/filename.h>

CFolderBrowser::Answer& CFolderBrowser::TestAnswer()
{
    static Answer answer;
    return answer;
}

void CFolderBrowser::SetTestAnswer(Answer answer)
{
    TestAnswer() = std::move(answer);
}

wxString CFolderBrowser::ShownTitle() const
{
    return m_strTitle.empty() ? wxString(wxS("Open")) : m_strTitle;
}

BOOL CFolderBrowser::Browse(wxString& folder)
{
    wxString chosen = folder;
    bool ok = false;
    if (TestAnswer())
        ok = TestAnswer()(ShownTitle(), chosen);
    else
    {
        wxDirDialog dialog(m_pOwner, ShownTitle(), folder, wxDD_DEFAULT_STYLE);
        ok = dialog.ShowModal() == wxID_OK;
        if (ok)
            chosen = dialog.GetPath();
    }
    // Only a folder on disk is a choice.
    if (!ok || chosen.empty() || !wxFileName::DirExists(chosen))
        return FALSE;
    m_strChosen = chosen;
    folder = chosen;
    return TRUE;
}
