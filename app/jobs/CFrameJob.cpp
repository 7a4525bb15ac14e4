/*
 * Binds the job's parameter store to its profile and names the command after the profile's key.
 */
#include <jobs/CFrameJob.h>

CFrameJob::CFrameJob(const CProfileSchema& profile) : m_values(profile)
{
    SetCommandName(profile.Key());
}
