#pragma once
#include <jobsui/CProgressDlg.h>

class wxButton;

// The plot run's progress: a bar for the drawings and one for the pages of
// the current drawing, the current operation, and buttons to pause, stop and
// continue. Its state is mirrored in the MultThread value DoStatic.
class CPlotProgressDlg : public CProgressDlg
{
public:
    enum
    {
        IDC_FILE_PROGRESS = 1148,
        IDC_FILE_NAME = 1149,
        IDC_FILE_PATH = 1150,
        IDC_FILE_PERCENT = 1151,
        IDC_PAGE_PROGRESS = 1152,
        IDC_PAGE_PERCENT = 1153,
        IDC_OPERATION = 1154,
        IDC_PAGES = 1155,
        IDC_CONTINUE = 1156,
        IDC_PAUSE = 1157,
        IDC_STOP = 1158,
    };
    enum
    {
        STATE_RUNNING = 0,
        STATE_STOPPED = 2,
    };

    using CProgressDlg::CProgressDlg;
    ~CPlotProgressDlg() override = default;

    void SetFileRange(int lower, int upper) { SetRange(lower, upper); }
    void SetPageRange(int lower, int upper) override;
    void SetFilePos(int pos) { SetPos(pos); }
    void SetPagePos(int pos) override;
    // A negative count: the pages are still being counted.
    void SetOperationText(const std::wstring& operation, int pages) override;

    void OnContinue(wxCommandEvent& event);
    void OnPause(wxCommandEvent& event);
    void OnStop(wxCommandEvent& event);

    int GetState() const { return m_nState; }

protected:
    void BuildControls() override;
    void OnCreated() override;

private:
    void SetState(int state);

    wxGauge* m_pPageBar = nullptr;
    wxStaticText* m_pPagePercent = nullptr;
    wxStaticText* m_pOperation = nullptr;
    wxStaticText* m_pPages = nullptr;
    int m_nPageLower = 0;
    int m_nPageUpper = 100;
    int m_nState = STATE_RUNNING;
};
