#include <jobs/CRunCmdJob.h>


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
    // Unsaved drawings are no failure: the user chose not to keep changes.
    return RunUnknownEffect(L"qut_yxzdml ", m_nSaveFile ? TRUE : FALSE);
}
