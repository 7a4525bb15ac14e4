/*
 * Runs a sheet-information command across the file list. After the sheet and the alignment
 * question, it seeds the file and frame counters in the profile. For each drawing it records
 * FrameIndex before opening, and clears DoCount (and, for the formula kind, the error fields)
 * before sending. It then judges the row by how far FrameIndex advanced and how many texts DoCount
 * reports.
 */
#include <jobs/CFrameInfoJob.h>

#include <jobs/CFrameAlignCheck.h>
#include <jobs/CJobRowSink.h>
#include <base/CStrUtil.h>
#include <shared/FrameFormulaProfile.h>

#include <algorithm>
#include <climits>

namespace
{
// Counts from an editable profile never wrap.
int SaturatedSum(long long a, long long b)
{
    // The sum is taken in 64 bits and clamped, so INT_MAX + 1 stays INT_MAX.
    return static_cast<int>(std::clamp(a + b, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}
}

CFrameInfoJob::CFrameInfoJob(const Kind& kind) : CFrameJob(kind.profile), m_kind(kind)
{
    SetCaption(kind.caption);
}

BOOL CFrameInfoJob::DoUI()
{
    return ShowSheet(m_values.Values());
}

BOOL CFrameInfoJob::Run()
{
    if (!DoUI())
        return FALSE;
    // The alignment values come from the sheet the user just confirmed, so the check sees what the
    // run will use.
    const CFrameAlignCheck::Values align = {
        Text(kSheetTextBlock.Field(L"XS")),      Text(kSheetTextBlock.Field(L"YS")),
        Text(kSheetTextBlock.Field(L"XE")),      Text(kSheetTextBlock.Field(L"YE")),
        Text(kSheetTextBlock.Field(L"AX")),      Text(kSheetTextBlock.Field(L"AY")),
        Text(kSheetTextBlock.Field(L"HasInfo")), m_values.Int(m_kind.textType),
        m_values.Int(kSheetTextBlock.Field(L"Align")),
    };
    if (!CFrameAlignCheck(align).Confirm(m_pPrompter))
        return FALSE;
    if (!m_pFiles || m_pFiles->empty())
        return FALSE;
    const std::wstring fileIndex = kSheetCounters.Field(L"FileIndex").Name();
    const std::wstring frameIndex = kSheetCounters.Field(L"FrameIndex").Name();
    const std::wstring doCount = kSheetTextBlock.Field(L"DoCount").Name();
    // FileCount is capped at INT_MAX so that a very long list cannot wrap the stored integer.
    const int files = static_cast<int>(std::min<size_t>(m_pFiles->size(), INT_MAX));
    WriteInt(kSheetCounters.Field(L"FileCount").Name(), files);
    // FrameIndex starts at 1 once per run and is then left to the command to advance, so sheet
    // numbers carry on from drawing to drawing.
    WriteInt(frameIndex, 1);
    m_nFiles = m_nFrames = m_nDone = 0;
    int before = 1;
    Rules rules(m_kind.profile);
    rules.title = L"处理图框信息";
    // These jobs have always typed their commands in capitals.
    rules.saves = TRUE;
    // before is a local shared by reference with the judge lambda. It holds the FrameIndex the
    // previous drawing left, which is this drawing's starting point.
    rules.beforeOpen = [&](Row& row) {
        WriteInt(fileIndex, row.index + 1);
        ReadInt(frameIndex, before, 1);
    };
    rules.beforeSend = [&](Row&) {
        // These values are cleared so that a drawing where the command did not run cannot report
        // the previous drawing's count or error.
        WriteInt(doCount, 0);
        if (m_kind.symbols)
            return;
        WriteInt(kFrameFormulaProfile.Field(L"ErrorCode").Name(), 0);
        WriteString(kFrameFormulaProfile.Field(L"ErrorInfo").Name(), L"");
    };
    if (!m_kind.symbols)
        rules.commandFailed = [this](Row& row) { return ReadCommandError(row); };
    rules.judge = [&](Row& row) { JudgeRow(row, before); };
    if (!RunLoop(rules))
        return FALSE;
    m_strSummary = CStrUtil::Format(L"执行图框处理文件有%d个，共%d页幅图，处理%d页", m_nFiles, m_nFrames, m_nDone);
    return TRUE;
}

BOOL CFrameInfoJob::ReadCommandError(Row& row)
{
    int code = 0;
    ReadInt(kFrameFormulaProfile.Field(L"ErrorCode").Name(), code, 0);
    // Code 0 means the formula succeeded, so the row is judged normally.
    if (code == 0)
        return FALSE;
    row.text.clear();
    ReadString(kFrameFormulaProfile.Field(L"ErrorInfo").Name(), row.text, L"");
    row.stop = TRUE;
    return TRUE;
}

void CFrameInfoJob::JudgeRow(Row& row, int before)
{
    int after = 1;
    int done = 0;
    ReadInt(kSheetCounters.Field(L"FrameIndex").Name(), after, 1);
    ReadInt(kSheetTextBlock.Field(L"DoCount").Name(), done, 0);
    // The frames this drawing added: FrameIndex 8 after and 5 before gives 3, and the row succeeds
    // only when DoCount is also 3.
    const int frames = SaturatedSum(after, -static_cast<long long>(before));
    row.text = CStrUtil::Format(L"共%d页，处理%d个", frames, done);
    row.status = frames >= 1 && frames == done ? JOB_ROW_DONE : JOB_ROW_FAILED;
    // A drawing that added no frames counts toward no total.
    if (frames == 0)
        return;
    ++m_nFiles;
    m_nFrames = SaturatedSum(m_nFrames, frames);
    m_nDone = SaturatedSum(m_nDone, done);
}
