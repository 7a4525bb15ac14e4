#pragma once
#include <jobsui/CProgressDlg.h>

// The progress of the installer's download: titled "在线升级", one line of
// text, a bar that pulses while the size is unknown, and a Cancel button that
// asks before it stops the download.
class CDownloadProgressDlg : public CProgressDlg
{
public:
    explicit CDownloadProgressDlg(wxWindow* parent);

    // An empty range (upper not above lower) makes the bar pulse.
    void SetRange(int lower, int upper) override;
    void SetPos(int pos) override;
    void SetFileText(const std::wstring& text) override;

protected:
    void OnCreated() override;

private:
    void OnStop(wxCommandEvent& event);

    bool m_bPulse = false;
};
