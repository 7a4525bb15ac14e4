#include <jobs/CFrameJob.h>

CFrameJob::CFrameJob(const CProfileSchema& profile) : m_values(profile)
{
    SetCommandName(profile.Key());
}

CFrameJob::CFrameJob() : m_values(kFrameBlock)
{
}

std::vector<CJobSheet::Value> CFrameJob::FrameValues() const
{
    std::vector<CJobSheet::Value> values;
    for (const CJobSheet::Value& value : m_values.Values())
        if (kFrameBlock.Find(value.name))
            values.push_back(value);
    return values;
}
