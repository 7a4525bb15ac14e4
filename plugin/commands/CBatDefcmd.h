#pragma once
#include <framework/CMOTCmdBase.h>
#include <shared/DefCmdProfile.h>

#include <span>
#include <string>

// QUT_DZYHML: loads the user script the program wrote and runs the command
// it defines, JHRUNVALE, once this command has ended. What the script does
// is the user's; nothing comes back, so the command writes no result.
class CBatDefcmd : public CMOTCmdBase
{
public:
    CBatDefcmd();
    ~CBatDefcmd() override = default;

    // 0 when no script is named, else 1.
    int DoCommand();

    static std::span<const CProfileBinding<CBatDefcmd>> Bindings();

private:
    std::wstring m_strFileName;
};
