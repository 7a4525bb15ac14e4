/*
 * Sets up the shared information job on the formula profile, not in symbol mode.
 */
#include <jobs/CFrameFormulaJob.h>

#include <shared/FrameFormulaProfile.h>

CFrameFormulaJob::CFrameFormulaJob()
    : CFrameInfoJob({L"批量处理信息（表达式）", kFrameFormulaProfile, kFrameFormulaProfile.Field(L"TextType"), false})
{
}
