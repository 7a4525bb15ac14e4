#pragma once
#include <base/BaseTypes.h>

#include <wx/string.h>

#include <functional>

class wxWindow;

// The folder chooser with a title and flags.
class CFolderBrowser
{
public:
    // Stands in for the user in tests: true with the chosen folder, false
    // for Cancel; given the title shown.
    using Answer = std::function<bool(const wxString& title, wxString& folder)>;
    static void SetTestAnswer(Answer answer);

    static constexpr UINT DefaultFlags = 0x50;

    virtual ~CFolderBrowser() = default;

    void SetTitle(const wxString& title) { m_strTitle = title; }
    void SetFlags(UINT flags) { m_nFlags = flags; }
    void SetOwner(wxWindow* owner) { m_pOwner = owner; }
    UINT GetFlags() const { return m_nFlags; }
    // The title as the chooser shows it: "Open" for an empty one.
    wxString ShownTitle() const;
    const wxString& GetChosenPath() const { return m_strChosen; }

    // TRUE with folder set to the chosen one; FALSE on Cancel or for a
    // choice that is no folder, folder left alone.
    BOOL Browse(wxString& folder);

private:
    static Answer& TestAnswer();

    UINT m_nFlags = DefaultFlags;
    wxString m_strTitle = wxS("选择文件夹");
    wxString m_strChosen;
    wxWindow* m_pOwner = nullptr;
};
