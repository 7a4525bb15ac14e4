/*
 * Hands the plot job's values to a CPageJobSheet of three pages; the setup page is given the job.
 */
#include <jobsui/CPlotSheet.h>

#include <jobs/CBatchJob.h>

CPlotSheet::CPlotSheet(CBatchJob* job, wxWindow* parent)
    : m_setupPage(job), m_sheet({&m_rangePage, &m_setupPage, &m_namingPage}, parent)
{
}

BOOL CPlotSheet::DoUI(const std::wstring& caption, const std::vector<Value>& values)
{
    return m_sheet.DoUI(caption, values);
}
