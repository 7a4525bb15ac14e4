#include <commands/CBatDefcmd.h>

CBatDefcmd::CBatDefcmd()
{
    SetCommandKey(L"QUT_DZYHML");
    ReadProfileString(L"FileName", m_strFileName, L"");
}

int CBatDefcmd::DoCommand()
{
    if (m_strFileName.empty())
        return 0;
    LoadSupportFile(m_strFileName);
    QueueText(L"JHRUNVALE\n");
    return 1;
}
