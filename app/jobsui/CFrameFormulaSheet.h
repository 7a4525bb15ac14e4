#pragma once
#include <jobsui/CPageJobSheet.h>
#include <pages/CBatEditPage3.h>
#include <pages/CBatEditPage9.h>
#include <pages/CBatExportPage1.h>

// The sheet-information-by-formula job's sheet: the frame page, the formula
// page and "文本参数", whose options follow the formula page's mode.
class CFrameFormulaSheet : public CJobSheet
{
public:
    explicit CFrameFormulaSheet(wxWindow* parent = nullptr);

    BOOL DoUI(const std::wstring& caption, const std::vector<Value>& values) override;

    CPageJobSheet& GetSheet() { return m_sheet; }
    CBatExportPage1& GetFramePage() { return m_frame; }
    CBatEditPage9& GetInfoPage() { return m_info; }
    CBatEditPage3& GetTextPage() { return m_text; }

private:
    CBatExportPage1 m_frame;
    CBatEditPage9 m_info;
    CBatEditPage3 m_text;
    CPageJobSheet m_sheet;
};
