#include <jobs/CTextReplaceJob.h>

#include <jobs/CJobRowSink.h>
#include <base/CStrUtil.h>

CTextReplaceJob::CTextReplaceJob()
{
    SetCommandName(kReplaceProfile.Key());
    SetCaption(L"批量替换文本");
}

BOOL CTextReplaceJob::DoUI()
{
    return ShowSheet(m_values.Values());
}

// A drawing without a replacement is still saved, as a drawing with one is;
// only the counters tell them apart.
BOOL CTextReplaceJob::Run()
{
    if (!DoUI())
        return FALSE;
    m_nFiles = 0;
    m_nReplaced = 0;
    int count = 0;
    Rules rules(kReplaceProfile);
    rules.saves = TRUE;
    rules.judge = [&](Row& row) {
        ReadInt(kReplaceProfile.Field(L"Count").Name(), count, 0);
        row.text = CStrUtil::Format(L"替换%d个", count);
        row.status = count != 0 ? JOB_ROW_DONE : JOB_ROW_FAILED;
    };
    rules.afterDone = [&](Row&) {
        ++m_nFiles;
        m_nReplaced += count;
    };
    if (!RunLoop(rules))
        return FALSE;
    m_strSummary = CStrUtil::Format(L"执行替换操作的文件有%d个，共完成%d次替换", m_nFiles, m_nReplaced);
    return TRUE;
}
