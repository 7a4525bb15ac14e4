#pragma once
#include <base/BaseTypes.h>
#include <kit/CIconDialog.h>

#include <wx/timer.h>

class CAcadOptions;
class wxCheckBox;

// "服务器忙": the host is inside a command. A countdown retries by itself;
// Retry retries now, Cancel gives the call up.
class CServerBusyDlg : public CIconDialog
{
public:
    enum
    {
        IDC_AUTORETRY = 1164,
        kTimerId = 1,
    };

    explicit CServerBusyDlg(CAcadOptions& options);
    ~CServerBusyDlg() override = default;

    bool Create(wxWindow* parent);

    void OnInitDialog(wxInitDialogEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnAutoRetry(wxCommandEvent& event);

    BOOL m_bAutoRetry = TRUE;
    int m_nSecondsLeft;

private:
    void End(int code);

    wxCheckBox* m_pAutoRetry = nullptr;
    wxTimer m_timer;
};
