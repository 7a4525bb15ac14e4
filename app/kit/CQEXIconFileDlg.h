#pragma once
#include <base/BaseTypes.h>

#include <wx/filedlg.h>

#include <functional>
#include <string>
#include <vector>

// The file open and save dialog with the program's icon. GTK's filters
// match case, so each pattern of the filter gets its case-insensitive twin,
// second ("*.mop;*.[mM][oO][pP]"); a drawing filter also offers "*.dxf".
// GTK adds no extension to a typed name: a save dialog adds its own to a
// name typed without one. A save dialog that asks before overwriting asks
// itself, once, about the name the file gets, so a name typed with its
// extension and one typed without meet the same question; GTK's own
// question, which sees only the name typed, is never shown. A name whose
// bytes are no UTF-8 (a GBK name) is offered by the filter its extension
// matches, as any other name.
class CQEXIconFileDlg : public wxFileDialog
{
public:
    // Stands in for the user in tests (wx's modal expectations give an
    // empty path for a file dialog on wxGTK): the return code, and the
    // chosen paths in paths, as the toolkit hands them over.
    using Answer = std::function<int(CQEXIconFileDlg& dialog, wxArrayString& paths)>;
    static void SetTestAnswer(Answer answer);

    // filter as the system writes it: "text|patterns|text|patterns", an
    // optional "||" at its end.
    CQEXIconFileDlg(UINT icon, BOOL open, const wxString& defaultExt, const wxString& fileName, long style,
                    const wxString& filter, wxWindow* parent);

    // The filter as GTK is given it.
    static wxString CaseTwinFilter(const wxString& filter);
    // "*.mop" -> "*.[mM][oO][pP]"; a pattern without letters has no twin.
    static wxString CaseTwin(const wxString& pattern);

    // name, with "." and ext added when its file name has no extension
    // (and ext is not empty).
    static wxString WithExtension(const wxString& name, const wxString& ext);
    // Asks, as the chooser does, before the file at path is replaced;
    // whether the person said yes.
    static bool ConfirmReplace(const std::wstring& path, const wxString& caption, wxWindow* parent);

    // Whether a save dialog asks before a file there is replaced.
    bool AsksBeforeReplacing() const { return m_bAskReplace; }

    int ShowModal() override;
    wxString GetPath() const override;
    void GetPaths(wxArrayString& paths) const override;

protected:
    // Whether the existing file path may be replaced; a test answers it.
    virtual bool AskReplace(const wxString& path);

private:
    static Answer& TestAnswer();
    // Each filter of the toolkit also matches the bytes of a name it
    // cannot show as text.
    void MatchRawNames();
    int ShowOnce();
    // The files chosen as the toolkit names them, in bytes.
    std::vector<std::string> ChosenBytes() const;
    // The chosen paths with the extension; whether the user keeps them.
    bool TakeChosen(wxArrayString& paths);

    bool m_bSave;
    bool m_bAskReplace;
    wxString m_strDefaultExt;
    bool m_bAnswered = false;
    wxArrayString m_answerPaths;
};
