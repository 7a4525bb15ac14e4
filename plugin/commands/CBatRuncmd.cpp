#include <commands/CBatRuncmd.h>

#include <base/CStrUtil.h>
#include <cadhost/AcEdApi.h>

CBatRuncmd::CBatRuncmd()
{
    SetCommandKey(L"QUT_YXZDML");
    ReadProfileInt(L"LoadFile", m_nLoadFile, 0);
    ReadProfileString(L"FileName", m_strFileName, L"");
    ReadProfileString(L"Command", m_strCommand, L"");
    ReadProfileInt(L"SaveFile", m_nSaveFile, 0);
}

int CBatRuncmd::DoCommand()
{
    if (m_nLoadFile && !m_strFileName.empty())
        LoadSupportFile(m_strFileName);
    std::wstring command = m_strCommand;
    if (CStrUtil::Trim(command).empty())
    {
        acutPrintf(L"空命令");
        return 0;
    }
    QueueText(command + L"\n");
    return 1;
}
