#pragma once
#include <jobs/CBatchJob.h>
#include <jobs/CProfileStore.h>
#include <shared/DefCmdProfile.h>

// Runs one of the user's AutoLISP commands in every listed drawing: the
// chosen body becomes the user script Runvale.lsp, which the plug-in loads
// and runs in each drawing. Drawings are never saved here; a script that
// wants its changes kept saves the drawing itself.
class CDefCmdJob : public CBatchJob
{
public:
    CDefCmdJob();
    ~CDefCmdJob() override = default;

    // The sheet chooses the command's body ("Body"); on OK the script is
    // written and its path left in the profile. A script that cannot be
    // written is reported and nothing runs.
    BOOL DoUI() override;
    BOOL Run() override;

    // Writes the script of body to path, in GBK with CR LF line ends and
    // none after the closing parenthesis; FALSE with why when a character
    // has no GBK code or the file cannot be written (the old file stays).
    static BOOL WriteUserScript(const std::wstring& path, const std::wstring& body, std::wstring& why);

    // Only the script's path, written once the script is.
    CProfileStore m_values{kDefCmdProfile};

private:
    BOOL Refuse(const std::wstring& why);
};
