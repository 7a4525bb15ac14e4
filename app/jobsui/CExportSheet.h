#pragma once
#include <jobsui/CPageJobSheet.h>
#include <pages/CBatExportPage1.h>
#include <pages/CBatExportPage3.h>

// The export job's sheet: the frame page, then the export naming page with the file format.
class CExportSheet : public CJobSheet
{
public:
    explicit CExportSheet(wxWindow* parent = nullptr);

    BOOL DoUI(const std::wstring& caption, const std::vector<Value>& values) override;

    CBatExportPage1& GetFramePage() { return m_framePage; }
    CBatExportPage3& GetNamingPage() { return m_namingPage; }
    // The sheet, open and shown, to a test in place of the user.
    void SetDriver(CPageJobSheet::Driver driver) { m_sheet.SetDriver(std::move(driver)); }

private:
    CBatExportPage1 m_framePage;
    CBatExportPage3 m_namingPage;
    CPageJobSheet m_sheet;
};
