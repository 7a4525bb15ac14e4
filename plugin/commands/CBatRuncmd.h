#pragma once
#include <framework/CMOTCmdBase.h>
#include <shared/RunCmdProfile.h>

#include <span>
#include <string>

// QUT_YXZDML: loads the user's support file when asked, then hands the
// user's command line to the drawing's command line, to run once this
// command has ended. What the line does there is the user's; nothing comes
// back, so the command writes no result.
class CBatRuncmd : public CMOTCmdBase
{
public:
    CBatRuncmd();
    ~CBatRuncmd() override = default;

    // 0 for a blank command line ("空命令"), else 1.
    int DoCommand();

    static std::span<const CProfileBinding<CBatRuncmd>> Bindings();

private:
    int m_nLoadFile = 0;
    std::wstring m_strFileName;
    std::wstring m_strCommand;
    int m_nSaveFile = 0;   // the job's: it decides whether drawings are saved
};
