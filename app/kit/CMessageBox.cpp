#include <kit/CMessageBox.h>

#include <base/CFilePath.h>
#include <base/CStrUtil.h>
#include <kit/CInfoBar.h>

#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>

#include <algorithm>

int CMessageBox::Show(const wxString& text, const wxString& caption, long style, wxWindow* parent)
{
    const int shown = parent ? wxDisplay::GetFromWindow(parent) : wxNOT_FOUND;
    const wxDisplay display(shown == wxNOT_FOUND ? 0u : static_cast<unsigned>(shown));
    // Measured in the bold face, the wider one a box may use for its text.
    wxBitmap bitmap(1, 1);
    wxMemoryDC dc(bitmap);
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold());
    const wxSize area = display.GetClientArea().GetSize();
    return wxMessageBox(Fitted(text, dc, wxSize(area.x / 2, area.y / 2)), caption, style, parent);
}

wxString CMessageBox::Fitted(const wxString& text, wxDC& dc, const wxSize& room)
{
    wxString rest = text;
    rest.Replace(wxS("\r\n"), wxS("\n"));
    wxArrayString lines;
    for (size_t start = 0; start <= rest.length();)
    {
        size_t end = rest.find('\n', start);
        if (end == wxString::npos)
            end = rest.length();
        const std::wstring line = rest.Mid(start, end - start).ToStdWstring();
        const wxString shown = CStrUtil::Shown(CFilePath::Readable(line), CStrUtil::MaxShown);
        WX_APPEND_ARRAY(lines, CInfoBar::WrapText(dc, shown, std::max(1, room.x)));
        start = end + 1;
    }
    // The buttons below the text stay on the screen too.
    const size_t most = static_cast<size_t>(std::max(2, room.y / std::max(1, dc.GetCharHeight())));
    if (lines.size() > most)
    {
        lines.resize(most - 1);
        lines.Add(wxString::FromUTF8("\xE2\x80\xA6\xE2\x80\xA6"));
    }
    return wxJoin(lines, '\n', 0);
}
