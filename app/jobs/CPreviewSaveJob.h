#pragma once
#include <jobs/CBatchJob.h>

// Saves every listed drawing after the plug-in has zoomed it to its extents,
// so that its stored view shows the whole drawing.
class CPreviewSaveJob : public CBatchJob
{
public:
    CPreviewSaveJob();
    ~CPreviewSaveJob() override = default;

    // No parameters: nothing to show.
    BOOL DoUI() override { return TRUE; }
    BOOL Run() override;

private:
    int m_nSaved = 0;
};
