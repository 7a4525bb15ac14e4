#pragma once
#include <jobs/CBatchJob.h>
#include <jobs/CProfileStore.h>
#include <shared/TextProfile.h>

// Finds the single-line texts of every listed drawing that meet the user's
// conditions and changes their layer, colour, content, style, height, width
// factor, oblique angle, rotation or thickness; reports per drawing how many
// texts were found and changed.
class CEditTextJob : public CBatchJob
{
public:
    CEditTextJob();
    ~CEditTextJob() override = default;

    BOOL DoUI() override;
    BOOL Run() override;

    CProfileStore m_values{kTextProfile};

private:
    int m_nFiles = 0;
    int m_nEdited = 0;
};
