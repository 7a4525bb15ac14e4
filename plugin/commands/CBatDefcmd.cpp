/*
 * Reads the script's file name from the profile. DoCommand then loads that script and queues its
 * command, which runs after this command ends.
 */
#include <commands/CBatDefcmd.h>

CBatDefcmd::CBatDefcmd()
{
    SetCommandKey(kDefCmdProfile);
    ReadProfileBindings(*this, Bindings());
}

std::span<const CProfileBinding<CBatDefcmd>> CBatDefcmd::Bindings()
{
    static constexpr CProfileBinding<CBatDefcmd> bindings[] = {
        {kDefCmdProfile.Field(L"FileName"), &CBatDefcmd::m_strFileName},
    };
    static_assert(CProfileBinding<CBatDefcmd>::Covers(kDefCmdProfile, bindings));
    return bindings;
}

int CBatDefcmd::DoCommand()
{
    // An empty name loads nothing and queues nothing.
    if (m_strFileName.empty())
        return 0;
    LoadSupportFile(m_strFileName);
    QueueText(L"JHRUNVALE\n");
    return 1;
}
