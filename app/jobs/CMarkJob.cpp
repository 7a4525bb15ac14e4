#include <jobs/CMarkJob.h>

#include <jobs/CJobRowSink.h>
#include <base/CStrUtil.h>

#include <algorithm>
#include <climits>

CMarkJob::CMarkJob()
{
    SetCommandName(L"QUT_PLCLQM");
}

std::vector<CJobSheet::Value> CMarkJob::MarkValues()
{
    std::vector<CJobSheet::Value> values = FrameValues();
    const std::vector<CJobSheet::Value> marks = {
        {L"PosType", &PosType},
        {L"TextHeigh", nullptr, &TextHeigh},
        {L"SX", nullptr, &SX},
        {L"SY", nullptr, &SY},
        {L"SA", nullptr, &SA},
        {L"FX", nullptr, &FX},
        {L"FY", nullptr, &FY},
        {L"FA", nullptr, &FA},
        {L"HA", nullptr, &HA},
        {L"HX", nullptr, &HX},
        {L"HY", nullptr, &HY},
        {L"FFileName", nullptr, &FFileName},
        {L"HFileName", nullptr, &HFileName},
        {L"SFileName", nullptr, &SFileName},
        {L"MarkLayer", nullptr, &MarkLayer},
        {L"HasMarkColor", &HasMarkColor},
        {L"HasMarkLayer", &HasMarkLayer},
        {L"MarkColor", &MarkColor},
        {L"EditBlockColor", &EditBlockColor},
        {L"ClearBlock", &ClearBlock},
        {L"ClearRef", &ClearRef},
    };
    values.insert(values.end(), marks.begin(), marks.end());
    return values;
}

BOOL CMarkJob::DoUI()
{
    return ShowSheet(L"批量处理签名", MarkValues());
}

void CMarkJob::Judge(Row& row)
{
    int deletedRefs = 0;
    int deletedBlocks = 0;
    m_nFrameCount = 0;
    ReadInt(L"FrameCount", m_nFrameCount, 0);
    ReadInt(L"DelRefCount", deletedRefs, 0);
    ReadInt(L"DelBlkCount", deletedBlocks, 0);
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
    Rules rules;
    rules.title = L"批量处理签名";
    rules.command = L"QUT_PLCLQM ";
    rules.results = {L"MarkError", L"FrameCount", L"DelRefCount", L"DelBlkCount"};
    rules.saves = TRUE;
    rules.commandFailed = [this](Row& row) {
        int error = 0;
        ReadInt(L"MarkError", error, 0);
        if (error != 1)
            return FALSE;
        row.text = L"某个或全部签名文件无法打开";
        return TRUE;
    };
    rules.judge = [this](Row& row) { Judge(row); };
    rules.afterDone = [this](Row&) {
        m_nDrawings += m_nDrawings < INT_MAX ? 1 : 0;
        m_nFrames = static_cast<int>(std::min<long long>(static_cast<long long>(m_nFrames) + m_nFrameCount, INT_MAX));
    };
    if (!RunLoop(rules))
        return FALSE;
    m_strSummary = CStrUtil::Format(L"执行批量签名文件有%d个，共%d页幅图，处理%d页", m_nDrawings, m_nFrames, m_nFrames);
    return TRUE;
}
