#pragma once
#include <jobsui/CPageJobSheet.h>
#include <pages/CBatPlotPage1.h>
#include <pages/CBatPlotPage2.h>
#include <pages/CBatPlotPage3.h>

class CBatchJob;

// The plot job's sheet: the plot range, the page setup and the naming of
// plot files. The page setup page asks the job for the host's devices,
// styles, papers and page setups.
class CPlotSheet : public CJobSheet
{
public:
    explicit CPlotSheet(CBatchJob* job, wxWindow* parent = nullptr);

    BOOL DoUI(const std::wstring& caption, const std::vector<Value>& values) override;

    CBatPlotPage1& GetRangePage() { return m_rangePage; }
    CBatPlotPage2& GetSetupPage() { return m_setupPage; }
    CBatPlotPage3& GetNamingPage() { return m_namingPage; }
    // The sheet, open and shown, to a test in place of the user.
    void SetDriver(CPageJobSheet::Driver driver) { m_sheet.SetDriver(std::move(driver)); }

private:
    CBatPlotPage1 m_rangePage;
    CBatPlotPage2 m_setupPage;
    CBatPlotPage3 m_namingPage;
    CPageJobSheet m_sheet;
};
