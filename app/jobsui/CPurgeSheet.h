#pragma once
#include <jobsui/CPageJobSheet.h>
#include <pages/CBatPurgePage1.h>

// The purge job's sheet: its one page alone, under the job's caption, with
// OK and Cancel.
class CPurgeSheet : public CJobSheet
{
public:
    explicit CPurgeSheet(wxWindow* parent = nullptr);

    BOOL DoUI(const std::wstring& caption, const std::vector<Value>& values) override;

    CBatPurgePage1& GetPage() { return m_page; }

private:
    CBatPurgePage1 m_page;
    CPageJobSheet m_sheet;
};
