/*
 * Shows the frame, symbol and text pages through one CPageJobSheet. After OK it copies the cycle
 * value from the symbol page, and when the format is the user-string marker it writes the user's
 * string list. A failed write is shown and gives FALSE.
 */
#include <jobsui/CFrameSymbolSheet.h>

#include <wx/msgdlg.h>

using R = CFrameInfoPageRules;

CFrameSymbolSheet::CFrameSymbolSheet(wxWindow* parent) : m_sheet({&m_frame, &m_info, &m_text}, parent)
{
    m_text.SetTextTypeSource(&m_info, &R::kSymbolType);
}

BOOL CFrameSymbolSheet::DoUI(const std::wstring& caption, const std::vector<Value>& values)
{
    if (!m_sheet.DoUI(caption, values))
        return FALSE;
    // The user string dialog sets the cycle also when the page was never
    // shown, and that page hands back nothing.
    const std::wstring* format = nullptr;
    for (const Value& value : values)
    {
        // The cycle is read straight from the symbol page's exchange, because the page hands
        // nothing back when it was never shown.
        if (value.field == &R::kNextType && value.pInt)
            *value.pInt = m_info.Exchange().IntValue(R::kNextType);
        if (value.field == &R::kInfo && value.pText)
            format = value.pText;
    }
    // Without a format value, or with a format other than the marker, there is no list to write
    // and OK stands.
    if (!format || !R::IsMarker(*format))
        return TRUE;
    std::wstring why;
    if (m_info.GetUserStrings().Write(why))
        return TRUE;
    // FALSE even though the sheet was confirmed, so the run does not start on the old list.
    ShowWriteFailure(why);
    return FALSE;
}

void CFrameSymbolSheet::ShowWriteFailure(const std::wstring& why)
{
    wxMessageBox(wxString(L"程序出现意外错误，无法继续运行，请取消该命令！\n") + why, wxS("意外错误"),
                 wxOK | wxICON_INFORMATION);
}
