#pragma once
#include <jobs/CBatchJob.h>
#include <jobs/CProfileStore.h>
#include <shared/ReplaceProfile.h>

#include <string>

// Replaces up to three texts, pair after pair, in the texts, multiline
// texts, dimension texts and attributes of every listed drawing, and reports
// how many texts each drawing had changed.
class CTextReplaceJob : public CBatchJob
{
public:
    CTextReplaceJob();
    ~CTextReplaceJob() override = default;

    BOOL DoUI() override;
    BOOL Run() override;

    CProfileStore m_values{kReplaceProfile};

private:
    int m_nFiles = 0;
    int m_nReplaced = 0;
};
