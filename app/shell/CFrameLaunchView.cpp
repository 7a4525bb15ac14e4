/*
 * Answers a batch start's questions from the system parameters: the host is ready only with a
 * connection that says so, and the empty-list and backup settings choose whether to ask.
 */
#include <shell/CFrameLaunchView.h>

#include <autocad/CAcadConnection.h>
#include <jobs/CJobPrompter.h>
#include <shell/CMainFrame.h>
#include <shell/CSystemParam.h>

#include <wx/msgdlg.h>

BOOL CFrameLaunchView::IsAcadReady() const
{
    return m_pConnection && m_pConnection->IsAcadReady();
}

BOOL CFrameLaunchView::ConfirmBackup(const std::wstring& operation)
{
    // Backup 0 lets the run go on unasked; any other value asks.
    if (CSystemParam().GetBackUp() == 0)
        return TRUE;
    return m_prompter.AskYesNo(
        operation + L"命令将对列表中的图形文件进行不可逆的操作，强烈建议处理前备份\n现在是否继续运行命令？", L"确认继续");
}

// The question takes Yes as its default, unlike the backup question.
BOOL CFrameLaunchView::CheckEmptyList()
{
    switch (CSystemParam().GetEmptyRun())
    {
    case 0:
        m_prompter.ShowError(L"文件列表为空时不允许执行任何批处理操作（可以通过系统参数设置调整本设置）", L"文件列表为空");
        return FALSE;
    case 1:
        return TRUE;
    default:
        // The box sits over the frame; only Yes goes on.
        return wxMessageBox(L"当前文件列表为空，是否需要继续执行批处理操作（可以通过系统参数设置调整本设置）？", L"确认继续",
                            wxYES_NO | wxICON_QUESTION, &m_frame) == wxYES;
    }
}

void CFrameLaunchView::ShowStepHint(const std::wstring& summary)
{
    m_frame.ShowStepHint(summary);
}
