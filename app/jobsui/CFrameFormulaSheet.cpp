/*
 * Shows the frame, formula and text pages through one CPageJobSheet, with the text page's options
 * tied to the formula page.
 */
#include <jobsui/CFrameFormulaSheet.h>

CFrameFormulaSheet::CFrameFormulaSheet(wxWindow* parent) : m_sheet({&m_frame, &m_info, &m_text}, parent)
{
    // The text page reads the formula type field from the formula page, so its options follow that
    // page's mode.
    m_text.SetTextTypeSource(&m_info, &CFrameInfoPageRules::kFormulaType);
}

BOOL CFrameFormulaSheet::DoUI(const std::wstring& caption, const std::vector<Value>& values)
{
    return m_sheet.DoUI(caption, values);
}
