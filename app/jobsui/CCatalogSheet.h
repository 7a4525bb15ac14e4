#pragma once
#include <jobsui/CPageJobSheet.h>
#include <pages/BatCatPage1.h>
#include <pages/CBatExportPage1.h>

// The catalog job's sheet: the frame page, then "目录信息", under the job's
// caption. PlotArea is on neither page and goes back as the job read it.
class CCatalogSheet : public CJobSheet
{
public:
    explicit CCatalogSheet(wxWindow* parent = nullptr);

    BOOL DoUI(const std::wstring& caption, const std::vector<Value>& values) override;

    CPageJobSheet& GetSheet() { return m_sheet; }
    CBatExportPage1& GetFramePage() { return m_frame; }
    BatCatPage1& GetPage() { return m_page; }

private:
    CBatExportPage1 m_frame;
    BatCatPage1 m_page;
    CPageJobSheet m_sheet;
};
