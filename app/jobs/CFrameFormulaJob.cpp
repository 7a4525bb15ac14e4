#include <jobs/CFrameFormulaJob.h>

CFrameFormulaJob::CFrameFormulaJob() : CFrameInfoJob({L"批量处理信息（表达式）", L"QUT_CJTFXX", false})
{
}
