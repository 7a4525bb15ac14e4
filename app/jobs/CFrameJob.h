#pragma once
#include <jobs/CBatchJob.h>
#include <jobs/CProfileStore.h>
#include <shared/FrameProfile.h>

#include <string>
#include <vector>

// A job whose command works frame by frame: its profile composes the frame
// parameter block that every frame command reads, with what the job adds.
class CFrameJob : public CBatchJob
{
public:
    ~CFrameJob() override = default;

    // The frame block as the sheet shows it, for a job that adds its own
    // values by hand; a job built on its profile shows m_values.Values().
    std::vector<CJobSheet::Value> FrameValues() const;

    // Every parameter of the job's profile.
    CProfileStore m_values;

protected:
    // The job's profile, which the job names its command by.
    explicit CFrameJob(const CProfileSchema& profile);
    // A job that still keeps its own values beside the block: the store
    // holds the block alone, and the job names its command itself.
    CFrameJob();
};
