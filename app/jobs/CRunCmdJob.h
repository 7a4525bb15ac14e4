#pragma once
#include <jobs/CBatchJob.h>
#include <jobs/CProfileStore.h>
#include <shared/RunCmdProfile.h>

// Runs the user's command line in every listed drawing, after loading one
// support file when asked, and saves the drawings only when told to. What
// the command did cannot be seen from here, so every row that ran is done
// with an unknown effect.
class CRunCmdJob : public CBatchJob
{
public:
    CRunCmdJob();
    ~CRunCmdJob() override = default;

    BOOL DoUI() override;
    BOOL Run() override;

    CProfileStore m_values{kRunCmdProfile};
};
