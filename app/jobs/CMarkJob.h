#pragma once
#include <jobs/CFrameJob.h>
#include <shared/MarkProfile.h>

// Puts up to three signatures (design, check, approval) into every title
// block frame of every listed drawing, optionally after removing the
// signatures of earlier runs, and reports the frames each drawing had signed.
class CMarkJob : public CFrameJob
{
public:
    CMarkJob();
    ~CMarkJob() override = default;

    BOOL DoUI() override;
    BOOL Run() override;

private:
    void Judge(Row& row);

    int m_nDrawings = 0;
    int m_nFrames = 0;
    int m_nFrameCount = 0;   // of the drawing just judged
};
