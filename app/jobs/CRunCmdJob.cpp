#include <jobs/CRunCmdJob.h>

#include <jobs/CJobRowSink.h>

CRunCmdJob::CRunCmdJob()
{
    SetCommandName(L"QUT_YXZDML");
}

BOOL CRunCmdJob::DoUI()
{
    return ShowSheet(L"批量运行命令", {
                                          {L"LoadFile", &m_nLoadFile},
                                          {L"FileName", nullptr, &m_strFileName},
                                          {L"Command", nullptr, &m_strCommand},
                                          {L"SaveFile", &m_nSaveFile},
                                      });
}

BOOL CRunCmdJob::Run()
{
    if (!DoUI())
        return FALSE;
    Rules rules;
    rules.title = L"批量运行命令";
    rules.command = L"qut_yxzdml ";
    // Unsaved drawings are no failure: the user chose not to keep changes.
    rules.saves = m_nSaveFile ? TRUE : FALSE;
    rules.judge = [](Row& row) {
        row.status = JOB_ROW_DONE;
        row.text = L"运行效果未知";
    };
    if (!RunLoop(rules))
        return FALSE;
    m_strSummary = L"批量运行结果未知";
    return TRUE;
}
