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
    const wxString fitted = Fitted(text, dc, std::max(1, display.GetClientArea().GetWidth() / 2));
    return wxMessageBox(fitted, caption, style, parent);
}

wxString CMessageBox::Fitted(const wxString& text, wxDC& dc, int width)
{
    wxString rest = text;
    rest.Replace(wxS("\r\n"), wxS("\n"));
    wxString fitted;
    for (size_t start = 0; start <= rest.length();)
    {
        size_t end = rest.find('\n', start);
        if (end == wxString::npos)
            end = rest.length();
        const std::wstring line = rest.Mid(start, end - start).ToStdWstring();
        const wxString shown = CStrUtil::Shown(CFilePath::Readable(line), CStrUtil::MaxShown);
        const wxArrayString pieces = CInfoBar::WrapText(dc, shown, width);
        for (size_t k = 0; k < pieces.size(); ++k)
            fitted += (start == 0 && k == 0 ? wxString() : wxString(wxS("\n"))) + pieces[k];
        start = end + 1;
    }
    return fitted;
}
