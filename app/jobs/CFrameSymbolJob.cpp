#include <jobs/CFrameSymbolJob.h>

#include <shared/FrameSymbolProfile.h>

// Sets up the shared information job on the symbol profile in symbol mode, which skips the error
// fields.
CFrameSymbolJob::CFrameSymbolJob()
    : CFrameInfoJob({L"批量处理信息（符号）", kFrameSymbolProfile, kFrameSymbolProfile.Field(L"TextType"), true})
{
}
