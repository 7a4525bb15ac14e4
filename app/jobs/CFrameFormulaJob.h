#pragma once
#include <jobs/CFrameInfoJob.h>

// Writes, changes or deletes one text in the information region of every
// frame of every listed drawing, the value of a formula the plug-in
// evaluates per frame (QUT_CJTFXX). A drawing where the formula failed
// shows the plug-in's error, is closed unsaved and ends the run.
class CFrameFormulaJob : public CFrameInfoJob
{
public:
    CFrameFormulaJob();
    ~CFrameFormulaJob() override = default;
};
