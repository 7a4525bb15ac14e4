#pragma once
#include <base/BaseTypes.h>

#include <wx/filedlg.h>

#include <functional>

// The file open and save dialog with the program's icon. GTK's filters
// match case, so each pattern of the filter gets its case-insensitive twin,
// second ("*.mop;*.[mM][oO][pP]"), keeping the first for the extension
// wxGTK appends to a typed name; a drawing filter also offers "*.dxf".
class CQEXIconFileDlg : public wxFileDialog
{
public:
    // Stands in for the user in tests (wx's modal expectations give an
    // empty path for a file dialog on wxGTK): the return code, and the
    // chosen paths in paths.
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

    int ShowModal() override;
    wxString GetPath() const override;
    void GetPaths(wxArrayString& paths) const override;

private:
    static Answer& TestAnswer();

    bool m_bAnswered = false;
    wxArrayString m_answerPaths;
};
