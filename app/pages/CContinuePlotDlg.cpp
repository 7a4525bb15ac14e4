/*
 * Asks whether to continue a plot run and counts down to continuing by itself. The count starts
 * from the system's plot wait when the object is constructed. Dialog initialisation copies the
 * members into the controls and starts a one-second timer. Each tick reads the tick box back,
 * decrements the count, and then either ends the dialog with OK or shows the new count in the
 * label and title. Unticking the box pauses the count without closing the dialog.
 */
#include <pages/CContinuePlotDlg.h>

#include <kit/CSystemParam.h>

#include <wx/artprov.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

CContinuePlotDlg::CContinuePlotDlg(wxWindow* parent)
    : m_nSecondsLeft(CSystemParam().GetPlotWait()), m_pParent(parent), m_timer(this, kTimerId)
{
}

bool CContinuePlotDlg::Create()
{
    if (!CreateIconDialog(m_pParent, wxS("继续批量打印")))
        return false;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* note = new wxStaticText(
        this, wxID_ANY, wxS("系统已经将第一页图纸发送到打印机（或文件），请先检查打印区域设置及打印页面设置是否正确。"));
    note->Wrap(FromDIP(380));
    sizer->Add(note, 0, wxALL, 8);
    auto* question = new wxBoxSizer(wxHORIZONTAL);
    question->Add(new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(wxART_QUESTION, wxART_MESSAGE_BOX)), 0,
                  wxRIGHT, 8);
    auto* ask = new wxStaticText(
        this, wxID_ANY, wxS("是否需要继续打印？（倒计时结束后系统将自动继续打印，如果不需要倒计时，请取消下面选项）"));
    ask->Wrap(FromDIP(330));
    question->Add(ask, 1);
    sizer->Add(question, 0, wxLEFT | wxRIGHT, 8);
    auto* countdown = new wxBoxSizer(wxHORIZONTAL);
    m_pCountdown = new wxCheckBox(this, IDC_COUNTDOWN, wxS("自动倒计时"));
    m_pSeconds = new wxStaticText(this, IDC_SECONDS, wxS("180"));
    countdown->Add(m_pCountdown, 0, wxRIGHT, 8);
    countdown->Add(m_pSeconds, 0);
    sizer->Add(countdown, 0, wxALL, 8);
    sizer->Add(MakeOkCancel(wxS("继续打印"), wxS("取消打印")), 0, wxALIGN_CENTER | wxALL, 8);
    SetSizerAndFit(sizer);
    Bind(wxEVT_INIT_DIALOG, &CContinuePlotDlg::OnInitDialog, this);
    // The handler is bound to kTimerId, the id m_timer was constructed with.
    Bind(wxEVT_TIMER, &CContinuePlotDlg::OnTimer, this, kTimerId);
    return true;
}

void CContinuePlotDlg::UpdateData(bool fromControls)
{
    if (fromControls)
    {
        // Reading the controls back on each tick picks up an untick at once. Reticking resumes
        // from where the count stopped, because m_nSecondsLeft is not reset.
        m_bCountdown = m_pCountdown->GetValue() ? TRUE : FALSE;
        m_strSeconds = m_pSeconds->GetLabel().ToStdWstring();
        return;
    }
    m_pCountdown->SetValue(m_bCountdown != FALSE);
    m_pSeconds->SetLabel(m_strSeconds);
}

void CContinuePlotDlg::OnInitDialog(wxInitDialogEvent&)
{
    UpdateData(false);
    m_timer.Start(1000);
    Raise();
}

// The count ends at 0 or below, so a wait of 0 or less, which only a
// hand-edited option can give, does not leave the dialog waiting for ever.
void CContinuePlotDlg::OnTimer(wxTimerEvent&)
{
    UpdateData(true);
    if (!m_bCountdown)
        return;
    // With a wait of 3, the first two ticks show 2 and 1, and the third reaches 0 and ends with
    // OK.
    if (--m_nSecondsLeft <= 0)
    {
        // The timer is stopped before ending the dialog, so no further tick reaches it.
        m_timer.Stop();
        EndWith(wxID_OK);
        return;
    }
    m_strSeconds = std::to_wstring(m_nSecondsLeft);
    UpdateData(false);
    SetTitle(wxString::Format(wxS("继续批量打印（%d）"), m_nSecondsLeft));
}
