/*
 * Wraps wxFileDialog's GTK chooser with a Chinese title, an optional icon, and filters widened to
 * both letter cases and to names whose bytes are no UTF-8. ShowModal repeats ShowOnce until the
 * answer stands. ShowOnce shows the chooser, or calls the test answer instead, converts the chosen
 * names once into m_answerPaths and sets m_bAnswered. For a save, TakeChosen adds the default
 * extension and asks before an existing file is replaced. GetPath and GetPaths return the
 * converted names once an answer exists.
 */
#include <kit/CQEXIconFileDlg.h>

#include <base/CFilePath.h>
#include <kit/CMessageBox.h>
#include <kit/CResImage.h>
#include <kit/CToolkitFileName.h>

#include <wx/filefn.h>
#include <wx/msgdlg.h>
#include <wx/tokenzr.h>

#include <gtk/gtk.h>

#include <fnmatch.h>

#include <cstring>

#include <string>
#include <vector>

namespace
{
using Patterns = std::vector<std::string>;

// GTK matches a filter's patterns against a name as it shows it, and shows
// a name whose bytes are no UTF-8 with a note behind it, so no pattern of
// an extension matches it: the name's bytes, their broken sequences made
// readable, are matched instead.
gboolean MatchesRawName(const GtkFileFilterInfo* info, gpointer data)
{
    if (!info->filename)
        return FALSE;
    const char* slash = std::strrchr(info->filename, '/');
    const char* name = slash ? slash + 1 : info->filename;
    // Valid UTF-8 names are left to the filter's ordinary patterns. A GTK filter passes a file
    // when any of its rules matches, so this rule only adds matches.
    if (g_utf8_validate(name, -1, nullptr))
        return FALSE;
    gchar* readable = g_utf8_make_valid(name, -1);
    bool matched = false;
    for (const std::string& pattern : *static_cast<const Patterns*>(data))
        matched = matched || ::fnmatch(pattern.c_str(), readable, 0) == 0;
    g_free(readable);
    return matched ? TRUE : FALSE;
}

// GTK calls this when the filter drops the custom rule, releasing the pattern list that
// MatchRawNames gave it.
void FreePatterns(gpointer data)
{
    delete static_cast<Patterns*>(data);
}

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
                   (style & ~wxFD_OVERWRITE_PROMPT) | (open ? wxFD_OPEN : wxFD_SAVE)),
      m_bSave(!open), m_bAskReplace(!open && (style & wxFD_OVERWRITE_PROMPT)), m_strDefaultExt(defaultExt)
{
    if (icon != 0)
    {
        const wxIcon loaded = CResImage::LoadIcon(icon);
        if (loaded.IsOk())
            SetIcon(loaded);
    }
    MatchRawNames();
}

void CQEXIconFileDlg::MatchRawNames()
{
    wxArrayString descriptions;
    wxArrayString filters;
    // GetWildcard already holds the case-twinned patterns. Each shown filter is paired by position
    // with the parsed patterns, and pairing stops at the shorter of the two lists.
    wxParseCommonDialogsFilter(GetWildcard(), descriptions, filters);
    GSList* shown = gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(m_widget));
    size_t index = 0;
    for (GSList* item = shown; item && index < filters.size(); item = item->next, ++index)
    {
        auto* patterns = new Patterns;
        for (const wxString& pattern : wxStringTokenize(filters[index], wxS(";"), wxTOKEN_STRTOK))
            patterns->push_back(pattern.utf8_string());
        gtk_file_filter_add_custom(GTK_FILE_FILTER(item->data), GTK_FILE_FILTER_FILENAME, &MatchesRawName, patterns,
                                   &FreePatterns);
    }
    g_slist_free(shown);
}

wxString CQEXIconFileDlg::CaseTwin(const wxString& pattern)
{
    wxString twin;
    bool letters = false;
    for (wxUniChar c : pattern)
    {
        const wxString lower = wxString(c).Lower();
        const wxString upper = wxString(c).Upper();
        // Only ASCII letters are twinned. For example, "*.dwg" becomes "*.[dD][wW][gG]"; digits,
        // symbols and other scripts are copied unchanged.
        if (c.IsAscii() && lower != upper)
        {
            twin << wxS("[") << lower << upper << wxS("]");
            letters = true;
        }
        else
            twin << c;
    }
    // An empty result means a pattern such as "*" gets no twin added.
    return letters ? twin : wxString();
}

wxString CQEXIconFileDlg::CaseTwinFilter(const wxString& filter)
{
    wxString trimmed = filter;
    while (trimmed.EndsWith(wxS("|")))
        trimmed.RemoveLast();
    // After trailing bars are trimmed, even positions are descriptions, copied as they are, and
    // odd positions are pattern lists. For example, "Drawings|*.dwg" becomes
    // "Drawings|*.dwg;*.[dD][wW][gG];*.dxf;*.[dD][xX][fF]".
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
        // The false argument makes the search case-insensitive, so an existing "*.DXF" also
        // prevents "*.dxf" from being added.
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

wxString CQEXIconFileDlg::WithExtension(const wxString& name, const wxString& ext)
{
    // The extension is checked on the file name alone, so a dot in a folder name does not count as
    // one. "plan" with "dwg" gives "plan.dwg", while "plan.txt" stays as it is.
    if (ext.empty() || name.empty() || !CFilePath::GetExtension(CFilePath::GetFileName(name.ToStdWstring())).empty())
        return name;
    return name + wxS(".") + ext;
}

int CQEXIconFileDlg::ShowModal()
{
    for (;;)
    {
        const int code = ShowOnce();
        if (code != wxID_OK)
            return code;
        wxArrayString chosen = m_answerPaths;
        if (!m_bSave || TakeChosen(chosen))
        {
            // What the caller reads is the name the file gets.
            m_answerPaths = chosen;
            return code;
        }
        // Not to be replaced: the user chooses again, from the name typed.
        if (!chosen.empty())
            SetPath(chosen[0]);
    }
}

int CQEXIconFileDlg::ShowOnce()
{
    // While the chooser or test answer runs, GetPath and GetPaths fall through to wxFileDialog's
    // own values.
    m_bAnswered = false;
    wxArrayString chosen;
    int code = wxID_CANCEL;
    std::vector<std::string> bytes;
    if (!TestAnswer())
    {
        code = wxFileDialog::ShowModal();
        wxFileDialog::GetPaths(chosen);
        bytes = ChosenBytes();
    }
    else
        code = TestAnswer()(*this, chosen);
    // Converted once, here: no caller sees the toolkit's escapes. wx gives
    // a name whose bytes are no UTF-8 as an empty text: the toolkit's own
    // bytes name the files chosen.
    m_answerPaths.clear();
    // If GTK reported filenames, its raw bytes are used; otherwise, as with a test answer, the wx
    // paths are used.
    if (!bytes.empty())
        for (const std::string& path : bytes)
            m_answerPaths.push_back(CFilePath::FromNative(path));
    else
        for (const wxString& path : chosen)
            m_answerPaths.push_back(CToolkitFileName::FileNameOf(path));
    m_bAnswered = true;
    // SetReturnCode makes GetReturnCode agree with the answer, including one given by the test
    // answer.
    SetReturnCode(code);
    return code;
}

std::vector<std::string> CQEXIconFileDlg::ChosenBytes() const
{
    std::vector<std::string> bytes;
    GSList* names = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(m_widget));
    for (GSList* item = names; item; item = item->next)
        bytes.emplace_back(static_cast<const char*>(item->data));
    g_slist_free_full(names, g_free);
    return bytes;
}

bool CQEXIconFileDlg::TakeChosen(wxArrayString& paths)
{
    for (wxString& path : paths)
    {
        path = WithExtension(path, m_strDefaultExt);
        // A folder is no file to replace: the save that follows names why it fails.
        const std::wstring name = path.ToStdWstring();
        // The default extension is added before the existence check, so the question concerns the
        // name that will actually be written. The constructor removed wxFD_OVERWRITE_PROMPT, so
        // GTK never asks itself and the question comes only from here.
        if (m_bAskReplace && CFilePath::ExistsNoFollow(name) && !CFilePath::IsFolder(name) && !AskReplace(path))
            return false;
    }
    return true;
}

bool CQEXIconFileDlg::AskReplace(const wxString& path)
{
    return ConfirmReplace(path.ToStdWstring(), GetMessage(), GetParent());
}

bool CQEXIconFileDlg::ConfirmReplace(const std::wstring& path, const wxString& caption, wxWindow* parent)
{
    const wxString question = CFilePath::GetFileName(path) + wxS(" 已存在。\n要替换它吗？");
    // wxNO_DEFAULT makes No the default, so pressing Enter keeps the existing file.
    return CMessageBox::ShowCaptionWhole(question, caption, wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, parent) ==
           wxYES;
}

wxString CQEXIconFileDlg::GetPath() const
{
    if (!m_bAnswered)
        return wxFileDialog::GetPath();
    // Once an answer exists, an empty list, as after a cancel with no selection, gives an empty
    // path rather than wxFileDialog's value.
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
