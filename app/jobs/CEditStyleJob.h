#pragma once
#include <jobs/CBatchJob.h>
#include <jobs/CProfileStore.h>
#include <shared/StyleProfile.h>

// Gives the text styles of every listed drawing that meet the user's
// conditions a new font, big font, height, width factor or oblique angle,
// and reports per drawing how many styles there were, came from external
// references and were changed.
class CEditStyleJob : public CBatchJob
{
public:
    CEditStyleJob();
    ~CEditStyleJob() override = default;

    BOOL DoUI() override;
    BOOL Run() override;

    CProfileStore m_values{kStyleProfile};

private:
    int m_nFiles = 0;
    int m_nEdited = 0;
};
