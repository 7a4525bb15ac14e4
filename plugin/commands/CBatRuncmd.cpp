/*
 * Reads the run-command settings from the profile; DoCommand may load the support file, then
 * queues the command line unless it is blank once trimmed.
 */
#include <commands/CBatRuncmd.h>

#include <base/CStrUtil.h>
#include <cadhost/AcEdApi.h>

CBatRuncmd::CBatRuncmd()
{
    SetCommandKey(kRunCmdProfile);
    ReadProfileBindings(*this, Bindings());
}

std::span<const CProfileBinding<CBatRuncmd>> CBatRuncmd::Bindings()
{
    static constexpr CProfileBinding<CBatRuncmd> bindings[] = {
        {kRunCmdProfile.Field(L"LoadFile"), &CBatRuncmd::m_nLoadFile},
        {kRunCmdProfile.Field(L"FileName"), &CBatRuncmd::m_strFileName},
        {kRunCmdProfile.Field(L"Command"), &CBatRuncmd::m_strCommand},
        {kRunCmdProfile.Field(L"SaveFile"), &CBatRuncmd::m_nSaveFile},
    };
    static_assert(CProfileBinding<CBatRuncmd>::Covers(kRunCmdProfile, bindings));
    return bindings;
}

int CBatRuncmd::DoCommand()
{
    // The file is loaded before the blank check, so it is loaded even when nothing is queued.
    if (m_nLoadFile && !m_strFileName.empty())
        LoadSupportFile(m_strFileName);
    std::wstring command = m_strCommand;
    if (CStrUtil::Trim(command).empty())
    {
        acutPrintf(L"空命令");
        return 0;
    }
    // The newline ends the queued line as Enter would.
    QueueText(command + L"\n");
    return 1;
}
