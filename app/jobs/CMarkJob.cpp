/*
 * Sends the mark profile's command to each listed drawing. A row fails on command error only when
 * MarkError is 1; otherwise it reports signed frames and deleted references and blocks. Drawings
 * and frames are totalled across the run with counters that stop at INT_MAX.
 */
#include <jobs/CMarkJob.h>

#include <jobs/CJobRowSink.h>
#include <base/CStrUtil.h>

#include <algorithm>
#include <climits>

CMarkJob::CMarkJob() : CFrameJob(kMarkProfile)
{
    SetCaption(L"批量处理签名");
}

BOOL CMarkJob::DoUI()
{
    return ShowSheet(m_values.Values());
}

void CMarkJob::Judge(Row& row)
{
    int deletedRefs = 0;
    int deletedBlocks = 0;
    // This is reset before reading so that a drawing without the value reports zero, and afterDone
    // adds what Judge left here into the run's frame total.
    m_nFrameCount = 0;
    ReadInt(kMarkProfile.Field(L"FrameCount").Name(), m_nFrameCount, 0);
    ReadInt(kMarkProfile.Field(L"DelRefCount").Name(), deletedRefs, 0);
    ReadInt(kMarkProfile.Field(L"DelBlkCount").Name(), deletedBlocks, 0);
    row.text = CStrUtil::Format(L"签名%d页（删除引用%d个，删除块%d个）", m_nFrameCount, deletedRefs, deletedBlocks);
    row.status = m_nFrameCount >= 1 ? JOB_ROW_DONE : JOB_ROW_FAILED;
}

// A drawing where no frame was signed is saved too: what the clearing
// removed is part of the run.
BOOL CMarkJob::Run()
{
    if (!DoUI())
        return FALSE;
    m_nDrawings = m_nFrames = 0;
    Rules rules(kMarkProfile);
    // This job has always typed its command in capitals.
    rules.saves = TRUE;
    rules.commandFailed = [this](Row& row) {
        int error = 0;
        ReadInt(kMarkProfile.Field(L"MarkError").Name(), error, 0);
        // Only error 1 is a failure; other codes fall through to Judge.
        if (error != 1)
            return FALSE;
        row.text = L"某个或全部签名文件无法打开";
        return TRUE;
    };
    rules.judge = [this](Row& row) { Judge(row); };
    rules.afterDone = [this](Row&) {
        // Both totals stop at INT_MAX instead of wrapping.
        m_nDrawings += m_nDrawings < INT_MAX ? 1 : 0;
        m_nFrames = static_cast<int>(std::min<long long>(static_cast<long long>(m_nFrames) + m_nFrameCount, INT_MAX));
    };
    if (!RunLoop(rules))
        return FALSE;
    // The signed frame total fills both the total and the processed slots.
    m_strSummary = CStrUtil::Format(L"执行批量签名文件有%d个，共%d页幅图，处理%d页", m_nDrawings, m_nFrames, m_nFrames);
    return TRUE;
}
