#include <jobs/CRunCmdJob.h>

CRunCmdJob::CRunCmdJob()
{
    SetCommandName(kRunCmdProfile.Key());
    SetCaption(L"批量运行命令");
    ReadValues(m_values.Values());
}

BOOL CRunCmdJob::DoUI()
{
    return RunSheet(m_values.Values());
}

BOOL CRunCmdJob::Run()
{
    if (!DoUI())
        return FALSE;
    // Unsaved drawings are no failure: the user chose not to keep changes.
    const BOOL saves = m_values.Int(kRunCmdProfile.Field(L"SaveFile")) ? TRUE : FALSE;
    return RunUnknownEffect(kRunCmdProfile.CommandText(), saves);
}
