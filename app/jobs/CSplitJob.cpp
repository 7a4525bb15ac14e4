/*
 * Binds the export job to the split profile and its caption and summary texts.
 */
#include <jobs/CSplitJob.h>

#include <shared/SplitProfile.h>

namespace
{
const CExportJob::Texts kSplitTexts = {L"批量拆分文件", L"执行拆分文件有%d个，共%d页"};
}

CSplitJob::CSplitJob() : CExportJob(kSplitProfile, kSplitTexts)
{
}
