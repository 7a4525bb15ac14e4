#include <kit/CQEXIconFileDlg.h>

#include <kit/CResImage.h>

#include <wx/tokenzr.h>

namespace
{
bool IsDrawingPatterns(const wxArrayString& patterns)
{
    for (const wxString& pattern : patterns)
        if (pattern.Lower() == wxS("*.dwg"))
            return true;
    return false;
}
}

CQEXIconFileDlg::Answer& CQEXIconFileDlg::TestAnswer()
{
    static Answer answer;
    return answer;
}

void CQEXIconFileDlg::SetTestAnswer(Answer answer)
{
    TestAnswer() = std::move(answer);
}

CQEXIconFileDlg::CQEXIconFileDlg(UINT icon, BOOL open, const wxString& defaultExt, const wxString& fileName,
                                 long style, const wxString& filter, wxWindow* parent)
    : wxFileDialog(parent, open ? wxS("打开") : wxS("另存为"), wxEmptyString, fileName, CaseTwinFilter(filter),
                   style | (open ? wxFD_OPEN : wxFD_SAVE))
{
    (void)defaultExt;   // wxGTK takes the extension from the filter's first pattern
    if (icon != 0)
    {
        const wxIcon loaded = CResImage::LoadIcon(icon);
        if (loaded.IsOk())
            SetIcon(loaded);
    }
}

wxString CQEXIconFileDlg::CaseTwin(const wxString& pattern)
{
    wxString twin;
    bool letters = false;
    for (wxUniChar c : pattern)
    {
        const wxString lower = wxString(c).Lower();
        const wxString upper = wxString(c).Upper();
        if (c.IsAscii() && lower != upper)
        {
            twin << wxS("[") << lower << upper << wxS("]");
            letters = true;
        }
        else
            twin << c;
    }
    return letters ? twin : wxString();
}

wxString CQEXIconFileDlg::CaseTwinFilter(const wxString& filter)
{
    wxString trimmed = filter;
    while (trimmed.EndsWith(wxS("|")))
        trimmed.RemoveLast();
    const wxArrayString parts = wxStringTokenize(trimmed, wxS("|"), wxTOKEN_RET_EMPTY_ALL);
    wxString out;
    for (size_t i = 0; i < parts.size(); ++i)
    {
        if (i > 0)
            out << wxS("|");
        if (i % 2 == 0)
        {
            out << parts[i];
            continue;
        }
        wxArrayString patterns = wxStringTokenize(parts[i], wxS(";"), wxTOKEN_STRTOK);
        if (IsDrawingPatterns(patterns) && patterns.Index(wxS("*.dxf"), false) == wxNOT_FOUND)
            patterns.Add(wxS("*.dxf"));
        wxString list;
        for (const wxString& pattern : patterns)
        {
            if (!list.empty())
                list << wxS(";");
            list << pattern;
            const wxString twin = CaseTwin(pattern);
            if (!twin.empty())
                list << wxS(";") << twin;
        }
        out << list;
    }
    return out;
}

int CQEXIconFileDlg::ShowModal()
{
    if (!TestAnswer())
        return wxFileDialog::ShowModal();
    m_answerPaths.clear();
    const int code = TestAnswer()(*this, m_answerPaths);
    m_bAnswered = true;
    SetReturnCode(code);
    return code;
}

wxString CQEXIconFileDlg::GetPath() const
{
    if (!m_bAnswered)
        return wxFileDialog::GetPath();
    return m_answerPaths.empty() ? wxString() : m_answerPaths[0];
}

void CQEXIconFileDlg::GetPaths(wxArrayString& paths) const
{
    if (!m_bAnswered)
    {
        wxFileDialog::GetPaths(paths);
        return;
    }
    paths = m_answerPaths;
}
