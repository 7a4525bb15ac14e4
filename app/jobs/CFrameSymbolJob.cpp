#include <jobs/CFrameSymbolJob.h>

CFrameSymbolJob::CFrameSymbolJob() : CFrameInfoJob({L"批量处理信息（符号）", L"QUT_CLTFXX", true})
{
}
