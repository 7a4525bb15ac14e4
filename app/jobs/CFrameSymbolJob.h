#pragma once
#include <jobs/CFrameInfoJob.h>

// Writes, changes or deletes one text in the information region of every
// frame of every listed drawing, made from a template whose codes the
// plug-in expands per frame (QUT_CLTFXX).
class CFrameSymbolJob : public CFrameInfoJob
{
public:
    CFrameSymbolJob();
    ~CFrameSymbolJob() override = default;
};
