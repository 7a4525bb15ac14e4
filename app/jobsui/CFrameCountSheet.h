#pragma once
#include <jobsui/CPageJobSheet.h>
#include <pages/CBatExportPage1.h>
#include <pages/CTotalFileInfoPage.h>

// The sheet count job's sheet: the frame page, then the row formats of no, one and more sheets.
class CFrameCountSheet : public CJobSheet
{
public:
    explicit CFrameCountSheet(wxWindow* parent = nullptr);

    BOOL DoUI(const std::wstring& caption, const std::vector<Value>& values) override;

    CBatExportPage1& GetFramePage() { return m_framePage; }
    CTotalFileInfoPage& GetFormatPage() { return m_formatPage; }
    // The sheet, open and shown, to a test in place of the user.
    void SetDriver(CPageJobSheet::Driver driver) { m_sheet.SetDriver(std::move(driver)); }

private:
    CBatExportPage1 m_framePage;
    CTotalFileInfoPage m_formatPage;
    CPageJobSheet m_sheet;
};
