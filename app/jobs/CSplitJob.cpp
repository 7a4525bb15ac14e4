#include <jobs/CSplitJob.h>

namespace
{
const CExportJob::Texts kSplitTexts = {L"批量拆分文件", L"QUT_CFTXWJ ",
                                       L"执行拆分文件有%d个，共%d页"};
}

CSplitJob::CSplitJob() : CExportJob(L"QUT_CFTXWJ", kSplitTexts)
{
}

std::vector<CJobSheet::Value> CSplitJob::NamingValues()
{
    return {{L"IndexType", &IndexType}, {L"FileTitle", nullptr, &FileTitle}, {L"FilePath", nullptr, &FilePath}};
}
