/*
 * Gives an output-folder edit a drop target and a paste hook, and both lead into OnDropFiles. That
 * method takes the single path as the text only when it names an existing folder, holds no control
 * character and fits the exchange limit.
 */
#include <kit/CDropEdit.h>

#include <base/COutputFileName.h>
#include <ui/CDataExchange.h>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dnd.h>

#include <sys/stat.h>

namespace
{
// Hands each file drop straight to the edit, which alone decides whether it is taken.
class CDropEditTarget : public wxFileDropTarget
{
public:
    explicit CDropEditTarget(CDropEdit& edit) : m_edit(edit) {}

    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) override
    {
        return m_edit.OnDropFiles(files);
    }

private:
    CDropEdit& m_edit;
};
}

CDropEdit::CDropEdit() : m_bAcceptDrop(TRUE)
{
}

bool CDropEdit::Create(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                       const wxSize& size, long style)
{
    if (!wxTextCtrl::Create(parent, id, value, pos, size, style))
        return false;
    // The flag is read once here, so a later SetAcceptDrop(FALSE) leaves the target attached, and
    // OnDropFiles checks the flag again.
    if (m_bAcceptDrop)
        SetDropTarget(new CDropEditTarget(*this));
    Bind(wxEVT_TEXT_PASTE, &CDropEdit::OnPaste, this);
    return true;
}

BOOL CDropEdit::OnDropFiles(const wxArrayString& files)
{
    if (!m_bAcceptDrop || files.size() != 1)
        return FALSE;
    // A folder whose name holds a control character is no output folder
    // anyone meant; it is ignored as any bad drop is.
    const wxString& path = files[0];
    if (COutputFileName::HasControl(path.ToStdWstring()) || !IsFolder(path))
        return FALSE;
    // Cut short it would name another folder.
    if (path.ToStdWstring().size() > CDataExchange::MaxText)
    {
        // Reported through CallAfter, so the handler runs after the drop has returned rather than
        // inside it.
        if (m_onTooLong)
            CallAfter(m_onTooLong);
        return FALSE;
    }
    SetValue(path);
    return TRUE;
}

BOOL CDropEdit::PasteFiles()
{
    if (!m_bAcceptDrop)
        return FALSE;
    wxClipboardLocker locker;
    if (!locker || !wxTheClipboard->IsSupported(wxDF_FILENAME))
        return FALSE;
    wxFileDataObject files;
    if (!wxTheClipboard->GetData(files))
        return FALSE;
    // The drop's own answer is ignored: once the clipboard offered file names, the paste is
    // swallowed even when the folder is refused.
    OnDropFiles(files.GetFilenames());
    return TRUE;
}

BOOL CDropEdit::IsFolder(const wxString& path)
{
    struct stat info;
    // An empty path is refused before stat is asked, and stat follows links, so a link to a folder
    // counts as one.
    return !path.empty() && stat(path.utf8_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void CDropEdit::OnPaste(wxClipboardTextEvent& event)
{
    // Skipping lets the edit's ordinary text paste go ahead.
    if (!PasteFiles())
        event.Skip();
}
