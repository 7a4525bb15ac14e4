/*
 * Lets the user pick which AutoCAD release to start, or take over a host already running, with a
 * countdown that confirms the dialog by itself. Create builds the controls and binds the handlers.
 * OnInitDialog builds the install list, looks for a running host, disables releases that cannot be
 * chosen and starts a one-second timer. UpdateData moves the public members to and from the
 * controls. Every handler reads the controls before it acts, so the members always hold what is on
 * screen when the dialog ends.
 */
#include <autocad/CSelectPlatformDlg.h>

#include <autocad/CAcadInstallList.h>
#include <autocad/CAcadOptions.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace
{
const wchar_t* const kRadioCaptions[7] = {
    L"AutoCAD2002/2000（R15.0）", L"AutoCAD2004（R16.0）", L"AutoCAD2005（R16.1）", L"AutoCAD2006（R16.2）",
    L"AutoCAD2007（R17.0）",      L"AutoCAD2008（R17.1）", L"AutoCAD2009（R17.2）",
};
// The running host's year as the take-over check shows it.
const wchar_t* const kRunningYears[7] = {L"2002", L"2004", L"2005", L"2006", L"2007", L"2008", L"2009"};
}

CSelectPlatformDlg::CSelectPlatformDlg(wxWindow* parent, CAcadOptions& options)
    : m_nSecondsLeft(options.GetCADSelTime()), m_pParent(parent), m_timer(this, kTimerId)
{
    // Set before Create so the seconds label starts out showing the configured value.
    m_strCountdown = std::to_wstring(m_nSecondsLeft);
}

CSelectPlatformDlg::~CSelectPlatformDlg()
{
    // The install list belongs to the dialog; OnInitDialog replaces it on every init.
    delete m_pInstalled;
}

bool CSelectPlatformDlg::Create()
{
    // If the dialog window cannot be made, no control exists and no handler is bound.
    if (!CreateIconDialog(m_pParent, wxS("选择图形平台")))
        return false;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* releases = new wxStaticBoxSizer(wxVERTICAL, this, wxS("图形平台："));
    for (int i = 0; i < 7; ++i)
    {
        m_pRadios[i] = new wxRadioButton(releases->GetStaticBox(), kRadioIds[i], kRadioCaptions[i],
                                         wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        releases->Add(m_pRadios[i], 0, wxALL, 3);
    }
    m_pNone = new wxRadioButton(releases->GetStaticBox(), IDC_RELEASE_NONE, wxS("无"));
    m_pNone->Hide();
    // The frame's foot is drawn inside the group: without room the last
    // choice would touch it.
    releases->AddSpacer(6);
    sizer->Add(releases, 0, wxEXPAND | wxALL, 8);
    auto* options = new wxStaticBoxSizer(wxVERTICAL, this, wxS("选项设置："));
    wxWindow* box = options->GetStaticBox();
    m_pUseRunning = new wxCheckBox(box, IDC_USE_RUNNING, wxS("使用已经启动的AutoCAD平台"));
    m_pCountdown = new wxCheckBox(box, IDC_COUNTDOWN, wxS("自动倒计时"));
    m_pShowAtStart = new wxCheckBox(box, IDC_SHOW_AT_START, wxS("启动时显示"));
    m_pSeconds = new wxStaticText(box, IDC_SECONDS, m_strCountdown);
    // The seconds left stand beside the countdown they count, not alone in
    // a corner.
    auto* countdown = new wxBoxSizer(wxHORIZONTAL);
    countdown->Add(m_pCountdown, 0, wxALIGN_CENTER_VERTICAL);
    countdown->Add(m_pSeconds, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
    options->Add(m_pUseRunning, 0, wxALL, 2);
    options->Add(countdown, 0, wxALL, 2);
    options->Add(m_pShowAtStart, 0, wxALL, 2);
    options->AddSpacer(6);
    sizer->Add(options, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    sizer->Add(MakeOkCancel(), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(sizer);
    // The handlers use the control pointers, so they are bound only after every control exists.
    Bind(wxEVT_INIT_DIALOG, &CSelectPlatformDlg::OnInitDialog, this);
    Bind(wxEVT_TIMER, &CSelectPlatformDlg::OnTimer, this, kTimerId);
    Bind(wxEVT_CHECKBOX, &CSelectPlatformDlg::OnUseRunning, this, IDC_USE_RUNNING);
    Bind(wxEVT_CHECKBOX, &CSelectPlatformDlg::OnCountdown, this, IDC_COUNTDOWN);
    Bind(wxEVT_BUTTON, &CSelectPlatformDlg::OnOK, this, wxID_OK);
    return true;
}

void CSelectPlatformDlg::OnInitDialog(wxInitDialogEvent&)
{
    // Pushes the caller's member values into the controls first, so EnableReleases reads them back
    // unchanged.
    UpdateData(false);
    for (int i = 0; i < 7; ++i)
        AddItemTip(kRadioIds[i], wxS("$1AutoCAD") + wxString(CAcadInstallList::GetYear(i)) +
                                     wxS("$2启动该AutoCAD版本，即") + wxString(CAcadInstallList::GetReleaseKey(i)));
    AddItemTip(IDC_USE_RUNNING, wxS("$1使用已经启动的CAD$2已经启动AutoCAD的版本如括号内所示，请确认该AutoCAD空闲"));
    AddItemTip(IDC_COUNTDOWN, wxS("$1是否自动倒计时$2倒计时结束后，系统将按默认情况启动或使用已有AutoCAD"));
    AddItemTip(IDC_SHOW_AT_START, wxS("$1启动时是否显示本对话框$2如果选择本项，每次启动批量处理系统时都会显示本对话框"));
    AddItemTip(wxID_OK, wxS("$1启动批量处理系统$2按当前设置，启动或使用已有AutoCAD进程"));
    AddItemTip(wxID_CANCEL, wxS("$1放弃批量处理系统$2不启动批量处理系统并关闭本对话框"));

    delete m_pInstalled;
    m_pInstalled = new CAcadInstallList();
    m_timer.Start(1000);
    SetTitle(wxString::Format(wxS("选择图形平台（%d）"), m_nSecondsLeft));

    // The running host is looked for only when the caller set m_bProbeRunning. A result of n
    // counts releases from 1, so 3 gives index 2, the 2005 entry.
    int running = m_bProbeRunning ? CAcadInstallList::GetRunningVersion(nullptr) : 0;
    if (running > 0)
    {
        m_nRunningRelease = running - 1;
        m_pUseRunning->SetLabel(wxS("使用已经启动的AutoCAD平台（AutoCAD") + wxString(kRunningYears[running - 1]) +
                                wxS("）"));
    }
    else
        m_pUseRunning->Disable();
    EnableReleases();
    // A saved choice that is not installed is dropped for the first installed release. If none is
    // installed, m_nRelease stays -1 and UpdateData checks the hidden radio.
    if (!IsInstalled(m_nRelease))
    {
        m_nRelease = -1;
        for (int i = 0; i < 7 && m_nRelease < 0; ++i)
            if (IsInstalled(i))
                m_nRelease = i;
    }
    UpdateData(false);
}

BOOL CSelectPlatformDlg::IsInstalled(int index) const
{
    // Returns false before the list is built and for any index outside 0 to 6, including -1 for
    // none.
    return m_pInstalled && index >= 0 && index < 7 &&
           m_pInstalled->HasRelease(CAcadInstallList::GetReleaseKey(index));
}

void CSelectPlatformDlg::OnUseRunning(wxCommandEvent&)
{
    EnableReleases();
}

void CSelectPlatformDlg::EnableReleases()
{
    // Reads the controls first so m_bUseRunning matches the checkbox that was just toggled. While
    // the running host is used, every release radio is disabled.
    UpdateData(true);
    for (int i = 0; i < 7; ++i)
        m_pRadios[i]->Enable(!m_bUseRunning && IsInstalled(i));
}

void CSelectPlatformDlg::OnCountdown(wxCommandEvent&)
{
    UpdateData(true);
}

void CSelectPlatformDlg::OnTimer(wxTimerEvent&)
{
    // With the countdown unchecked, a tick returns before the decrement, so the count pauses and
    // resumes from the same value.
    UpdateData(true);
    if (!m_bCountdown)
        return;
    ShowCountdown();
    // From a start of 5, the ticks show 5, 4, 3, 2, 1 and then 0, and that sixth tick ends the
    // dialog as if OK were pressed.
    if (m_nSecondsLeft < 1)
    {
        UpdateData(true);
        m_timer.Stop();
        EndWith(wxID_OK);
        return;
    }
    --m_nSecondsLeft;
}

void CSelectPlatformDlg::ShowCountdown()
{
    m_strCountdown = std::to_wstring(m_nSecondsLeft);
    UpdateData(false);
    SetTitle(wxString::Format(wxS("选择图形平台（%d）"), m_nSecondsLeft));
}

void CSelectPlatformDlg::OnOK(wxCommandEvent&)
{
    UpdateData(true);
    // Stopping the timer keeps a late tick from ending the dialog a second time.
    m_timer.Stop();
    EndWith(wxID_OK);
}

void CSelectPlatformDlg::UpdateData(bool fromControls)
{
    if (fromControls)
    {
        m_nRelease = -1;
        for (int i = 0; i < 7; ++i)
            if (m_pRadios[i]->GetValue())
                m_nRelease = i;
        m_bCountdown = m_pCountdown->GetValue();
        m_bShowAtStart = m_pShowAtStart->GetValue();
        m_bUseRunning = m_pUseRunning->GetValue();
        return;
    }
    // Setting a radio clears the others of its group; clearing one alone
    // would leave it checked.
    if (m_nRelease >= 0 && m_nRelease < 7)
        m_pRadios[m_nRelease]->SetValue(true);
    else
        m_pNone->SetValue(true);
    m_pCountdown->SetValue(m_bCountdown);
    m_pShowAtStart->SetValue(m_bShowAtStart);
    m_pUseRunning->SetValue(m_bUseRunning);
    m_pSeconds->SetLabel(m_strCountdown);
}
