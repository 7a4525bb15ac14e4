#pragma once
#include <jobs/CBatchJob.h>
#include <jobs/CProfileStore.h>
#include <shared/FrameProfile.h>

// A job whose command works frame by frame: its profile composes the frame
// parameter block that every frame command reads, with what the job adds.
class CFrameJob : public CBatchJob
{
public:
    ~CFrameJob() override = default;

    // Every parameter of the job's profile.
    CProfileStore m_values;

protected:
    // The job's profile, which the job names its command by.
    explicit CFrameJob(const CProfileSchema& profile);
};
