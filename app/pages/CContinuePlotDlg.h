#pragma once
#include <base/BaseTypes.h>
#include <kit/CIconDialog.h>

#include <wx/timer.h>

#include <string>

class wxCheckBox;
class wxStaticText;

// "继续批量打印": after the first sheet of a plot run, asks whether to go on,
// and goes on by itself when its countdown runs out unless the user unticks
// it. OK continues the run, Cancel stops it.
class CContinuePlotDlg : public CIconDialog
{
public:
    enum
    {
        IDC_COUNTDOWN = 1157,
        IDC_SECONDS = 1158,
        kTimerId = 1,
    };

    // The countdown starts from the system option PlotWait.
    explicit CContinuePlotDlg(wxWindow* parent);
    ~CContinuePlotDlg() override = default;

    bool Create();

    void OnInitDialog(wxInitDialogEvent& event);
    void OnTimer(wxTimerEvent& event);

    // Members to and from the controls, as data exchange does.
    void UpdateData(bool fromControls);

    BOOL m_bCountdown = TRUE;
    std::wstring m_strSeconds;
    int m_nSecondsLeft;

private:
    wxWindow* m_pParent;
    wxCheckBox* m_pCountdown = nullptr;
    wxStaticText* m_pSeconds = nullptr;
    wxTimer m_timer;
};
