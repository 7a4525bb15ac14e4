#pragma once
#include <jobs/CBatchJob.h>
#include <jobs/CProfileStore.h>
#include <shared/PurgeProfile.h>

// Purges the unreferenced named objects of every listed drawing and reports
// how the file's size changed.
class CPurgeJob : public CBatchJob
{
public:
    CPurgeJob();
    ~CPurgeJob() override = default;

    BOOL DoUI() override;
    BOOL Run() override;

    CProfileStore m_values{kPurgeProfile};

private:
    static int SizeInKB(const std::wstring& path);

    int m_nFiles = 0;
    int m_nSavedKB = 0;
};
