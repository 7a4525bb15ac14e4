#include <jobsui/CPlotProgressDlg.h>

#include <shared/CMultThreadRegedit.h>
#include <jobsui/CPlotPauseDlg.h>

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

void CPlotProgressDlg::BuildControls()
{
    SetTitle(wxS("批量打印"));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_pFileName = AddStatic(sizer, IDC_FILE_NAME, wxEmptyString);
    m_pFilePath = AddStatic(sizer, IDC_FILE_PATH, wxEmptyString);
    AddStatic(sizer, wxID_ANY, wxS("当前文件打印进度："));
    AddBar(sizer, IDC_PAGE_PROGRESS, IDC_PAGE_PERCENT, m_pPageBar, m_pPagePercent);
    AddStatic(sizer, wxID_ANY, wxS("所有文件打印进度："));
    AddBar(sizer, IDC_FILE_PROGRESS, IDC_FILE_PERCENT, m_pBar, m_pPercent);
    m_pOperation = AddStatic(sizer, IDC_OPERATION, wxEmptyString);
    m_pPages = AddStatic(sizer, IDC_PAGES, wxEmptyString);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, IDC_CONTINUE, wxS("执行")), 0, wxALL, 4);
    buttons->Add(new wxButton(this, IDC_PAUSE, wxS("暂停")), 0, wxALL, 4);
    buttons->Add(new wxButton(this, IDC_STOP, wxS("停止（Esc）")), 0, wxALL, 4);
    buttons->Add(new wxButton(this, wxID_CANCEL, wxS("取消")), 0, wxALL, 4);
    sizer->Add(buttons, 0, wxALIGN_CENTER | wxALL, 4);
    SetSizerAndFit(sizer);
    Bind(wxEVT_BUTTON, &CPlotProgressDlg::OnContinue, this, IDC_CONTINUE);
    Bind(wxEVT_BUTTON, &CPlotProgressDlg::OnPause, this, IDC_PAUSE);
    Bind(wxEVT_BUTTON, &CPlotProgressDlg::OnStop, this, IDC_STOP);
}

void CPlotProgressDlg::OnCreated()
{
    m_pPageBar->SetRange(m_nPageUpper - m_nPageLower);
    // The page percentage is never wider than "100%": given its width now,
    // the dialog need not grow once shown. A dialog grown while the run is
    // inside its calls to the host stays one pixel wide for the whole run,
    // its buttons out of reach.
    FitPercent(m_pPagePercent, m_nPageLower, m_nPageUpper, false);
    SetState(STATE_RUNNING);
}

void CPlotProgressDlg::SetPageRange(int lower, int upper)
{
    m_nPageLower = lower;
    m_nPageUpper = upper;
    // A drawing with no pages still gets a bar of one step, empty.
    if (!m_pPageBar)
        return;
    m_pPageBar->SetRange(upper > lower ? upper - lower : 1);
    FitPercent(m_pPagePercent, lower, upper, false);
}

void CPlotProgressDlg::SetPagePos(int pos)
{
    PumpMessages();
    MoveBar(m_pPageBar, m_pPagePercent, pos, m_nPageLower, m_nPageUpper, false);
}

void CPlotProgressDlg::SetOperationText(const std::wstring& operation, int pages)
{
    m_pOperation->SetLabelText(wxS("当前操作：") + wxString(operation));
    m_pPages->SetLabel(pages < 0 ? wxString(wxS("页面总数：正分析..."))
                                 : wxString::Format(wxS("页面总数：%d"), pages));
}

void CPlotProgressDlg::OnContinue(wxCommandEvent&)
{
    SetState(STATE_RUNNING);
}

void CPlotProgressDlg::OnPause(wxCommandEvent& event)
{
    // The run is held while the pause dialog is open: it waits inside this
    // dialog's event handling.
    CPlotPauseDlg pause;
    pause.Create(nullptr);
    if (pause.ShowModal() != wxID_OK)
        OnStop(event);
}

void CPlotProgressDlg::OnStop(wxCommandEvent&)
{
    if (!Ask(wxS("打印停止后无法从原位置继续，确实需要停止当前批量打印作业吗？"), wxS("确认停止")))
        return;
    SetState(STATE_STOPPED);
    m_bCancel = TRUE;
}

void CPlotProgressDlg::SetState(int state)
{
    m_nState = state;
    bool running = state == STATE_RUNNING;
    FindWindow(IDC_CONTINUE)->Enable(!running);
    FindWindow(IDC_PAUSE)->Enable(running);
    FindWindow(IDC_STOP)->Enable(running);
    CMultThreadRegedit::SetDoStatic(state);
}
