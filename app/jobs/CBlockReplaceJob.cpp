/*
 * Runs the block replacement command over the listed drawings through RunLoop, saving each one.
 * Each drawing is judged by the counts the command leaves in the profile, and afterDone adds those
 * counts to the totals the summary reports.
 */
#include <jobs/CBlockReplaceJob.h>

#include <jobs/CJobRowSink.h>
#include <base/CStrUtil.h>

#include <algorithm>
#include <climits>

CBlockReplaceJob::CBlockReplaceJob()
{
    SetCommandName(kBlockReplaceProfile.Key());
    SetCaption(L"批量替换图块");
}

BOOL CBlockReplaceJob::DoUI()
{
    return ShowSheet(m_values.Values());
}

void CBlockReplaceJob::Judge(Row& row)
{
    int total = 0;
    std::wstring info;
    // Zeroed first so afterDone never adds an earlier drawing's count.
    m_nCount = 0;
    ReadInt(kBlockReplaceProfile.Field(L"Count").Name(), m_nCount, 0);
    ReadInt(kBlockReplaceProfile.Field(L"Total").Name(), total, 0);
    ReadString(kBlockReplaceProfile.Field(L"BatchInfo").Name(), info, L"");
    if (m_nCount > 0)
    {
        row.text = CStrUtil::Format(L"处理%d个（块引用%d个）", m_nCount, total);
        row.status = JOB_ROW_DONE;
        return;
    }
    // A drawing with no block treated fails, showing the command's own message when it left one,
    // else 处理0个.
    row.text = info.empty() ? CStrUtil::Format(L"处理%d个", 0) : info;
    row.status = JOB_ROW_FAILED;
}

BOOL CBlockReplaceJob::Run()
{
    if (!DoUI())
        return FALSE;
    m_nDrawings = m_nBlocks = 0;
    Rules rules(kBlockReplaceProfile);
    rules.saves = TRUE;
    rules.judge = [this](Row& row) { Judge(row); };
    rules.afterDone = [this](Row&) {
        // Both totals stop at INT_MAX instead of overflowing; the block total is summed in long
        // long first.
        m_nDrawings += m_nDrawings < INT_MAX ? 1 : 0;
        m_nBlocks = static_cast<int>(std::min<long long>(static_cast<long long>(m_nBlocks) + m_nCount, INT_MAX));
    };
    if (!RunLoop(rules))
        return FALSE;
    m_strSummary = CStrUtil::Format(L"执行批量替换图块的文件有%d个，共完成%d次操作", m_nDrawings, m_nBlocks);
    return TRUE;
}
