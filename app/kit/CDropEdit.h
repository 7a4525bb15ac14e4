#pragma once
#include <base/BaseTypes.h>

#include <wx/textctrl.h>

#include <functional>

// The edit box of an output folder: one folder dropped on it, or pasted
// after it was copied in a file manager, replaces its text. Anything else
// dropped (several items, a file, a name holding a control character) is
// ignored; pasted text is pasted as in any edit.
class CDropEdit : public wxTextCtrl
{
public:
    CDropEdit();

    bool Create(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    // While FALSE the control takes no drops and no pasted files; set it
    // before Create.
    void SetAcceptDrop(BOOL accept) { m_bAcceptDrop = accept; }

    // Told when a dropped folder is longer than the profile keeps; the
    // folder is not taken.
    void SetTooLongHandler(std::function<void()> handler) { m_onTooLong = std::move(handler); }
    // A drop of files: TRUE when it was exactly one folder, now the text.
    BOOL OnDropFiles(const wxArrayString& files);
    // A paste: TRUE when the clipboard offered files, handled as a drop
    // (the paste itself is swallowed); FALSE lets the edit paste text.
    BOOL PasteFiles();
    // Whether path names an existing folder.
    static BOOL IsFolder(const wxString& path);

private:
    void OnPaste(wxClipboardTextEvent& event);

    BOOL m_bAcceptDrop;
    std::function<void()> m_onTooLong;
};
