#pragma once
#include <base/BaseTypes.h>
#include <kit/CIconDialog.h>

#include <wx/timer.h>

#include <string>

class CAcadInstallList;
class CAcadOptions;
class wxCheckBox;
class wxRadioButton;
class wxStaticText;

// "选择图形平台": the release to start, or the running host to take over,
// with a countdown that confirms the dialog by itself.
class CSelectPlatformDlg : public CIconDialog
{
public:
    enum
    {
        IDC_RELEASE_FIRST = 1000,
        IDC_SHOW_AT_START = 1004,
        IDC_COUNTDOWN = 1005,
        IDC_SECONDS = 1006,
        IDC_USE_RUNNING = 1204,
        IDC_RELEASE_NONE = 1010,
        kTimerId = 1,
    };
    // The radios of version indexes 0 to 6.
    static constexpr int kRadioIds[7] = {1000, 1001, 1002, 1003, 1007, 1008, 1009};

    CSelectPlatformDlg(wxWindow* parent, CAcadOptions& options);
    ~CSelectPlatformDlg() override;

    bool Create();

    void OnInitDialog(wxInitDialogEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnUseRunning(wxCommandEvent& event);
    void OnCountdown(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    // Members to and from the controls, as data exchange does.
    void UpdateData(bool fromControls);

    int m_nRelease = 0;           // version index, -1 for none
    BOOL m_bCountdown = TRUE;
    BOOL m_bShowAtStart = TRUE;
    std::wstring m_strCountdown;
    BOOL m_bUseRunning = FALSE;
    BOOL m_bProbeRunning = FALSE; // set by the caller: look for a running host
    int m_nRunningRelease = -1;
    int m_nSecondsLeft;

private:
    void EnableReleases();
    void ShowCountdown();
    BOOL IsInstalled(int index) const;

    wxWindow* m_pParent;
    CAcadInstallList* m_pInstalled = nullptr;
    wxRadioButton* m_pRadios[7] = {};
    // Never shown: a radio group always keeps one radio checked, and this
    // is the one checked when no release is chosen.
    wxRadioButton* m_pNone = nullptr;
    wxCheckBox* m_pCountdown = nullptr;
    wxCheckBox* m_pShowAtStart = nullptr;
    wxCheckBox* m_pUseRunning = nullptr;
    wxStaticText* m_pSeconds = nullptr;
    wxTimer m_timer;
};
