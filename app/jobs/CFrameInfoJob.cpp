#include <jobs/CFrameInfoJob.h>

#include <jobs/CFrameAlignCheck.h>
#include <jobs/CJobRowSink.h>
#include <base/CStrUtil.h>

#include <algorithm>
#include <climits>

namespace
{
// Counts from an editable profile never wrap.
int SaturatedSum(long long a, long long b)
{
    return static_cast<int>(std::clamp(a + b, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}
}

CFrameInfoJob::CFrameInfoJob(const Kind& kind) : m_kind(kind)
{
    SetCommandName(kind.profile);
}

std::vector<CJobSheet::Value> CFrameInfoJob::InfoValues()
{
    struct Row
    {
        CJobSheet::Value value;
        bool symbolsOnly;
    };
    const Row rows[] = {
        {{L"XS", nullptr, &XS}, false},
        {{L"YS", nullptr, &YS}, false},
        {{L"XE", nullptr, &XE}, false},
        {{L"YE", nullptr, &YE}, false},
        {{L"FrameInfo", nullptr, &FrameInfo}, false},
        {{L"NumLen", &NumLen}, true},
        {{L"NumShow", &NumShow}, true},
        {{L"OrginPoint", &OrginPoint}, false},
        {{L"TextType", &TextType}, false},
        {{L"NextType", &NextType}, true},
        {{L"AX", nullptr, &AX}, false},
        {{L"AY", nullptr, &AY}, false},
        {{L"AZ", nullptr, &AZ}, false},
        {{L"Fact", nullptr, &Fact}, false},
        {{L"Font", nullptr, &Font}, false},
        {{L"High", nullptr, &High}, false},
        {{L"ELayer", nullptr, &ELayer}, false},
        {{L"Obql", nullptr, &Obql}, false},
        {{L"Roat", nullptr, &Roat}, false},
        {{L"Style", nullptr, &Style}, false},
        {{L"HasInfo", nullptr, &HasInfo}, false},
        {{L"EColor", &EColor}, false},
        {{L"Align", &Align}, false},
    };
    std::vector<CJobSheet::Value> values = FrameValues();
    for (const Row& row : rows)
        if (m_kind.symbols || !row.symbolsOnly)
            values.push_back(row.value);
    return values;
}

BOOL CFrameInfoJob::DoUI()
{
    return ShowSheet(m_kind.caption, InfoValues());
}

BOOL CFrameInfoJob::Run()
{
    if (!DoUI())
        return FALSE;
    if (!CFrameAlignCheck({XS, YS, XE, YE, AX, AY, HasInfo, TextType, Align}).Confirm(m_pPrompter))
        return FALSE;
    if (!m_pFiles || m_pFiles->empty())
        return FALSE;
    WriteInt(L"FileCount", static_cast<int>(std::min<size_t>(m_pFiles->size(), INT_MAX)));
    WriteInt(L"FrameIndex", 1);
    m_nFiles = m_nFrames = m_nDone = 0;
    int before = 1;
    Rules rules;
    rules.title = L"处理图框信息";
    rules.command = std::wstring(m_kind.profile) + L" ";
    rules.saves = TRUE;
    rules.beforeOpen = [&](Row& row) {
        WriteInt(L"FileIndex", row.index + 1);
        ReadInt(L"FrameIndex", before, 1);
    };
    rules.beforeSend = [&](Row&) {
        WriteInt(L"DoCount", 0);
        if (m_kind.symbols)
            return;
        WriteInt(L"ErrorCode", 0);
        WriteString(L"ErrorInfo", L"");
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
    ReadInt(L"ErrorCode", code, 0);
    if (code == 0)
        return FALSE;
    row.text.clear();
    ReadString(L"ErrorInfo", row.text, L"");
    row.stop = TRUE;
    return TRUE;
}

void CFrameInfoJob::JudgeRow(Row& row, int before)
{
    int after = 1;
    int done = 0;
    ReadInt(L"FrameIndex", after, 1);
    ReadInt(L"DoCount", done, 0);
    const int frames = SaturatedSum(after, -static_cast<long long>(before));
    row.text = CStrUtil::Format(L"共%d页，处理%d个", frames, done);
    row.status = frames >= 1 && frames == done ? JOB_ROW_DONE : JOB_ROW_FAILED;
    if (frames == 0)
        return;
    ++m_nFiles;
    m_nFrames = SaturatedSum(m_nFrames, frames);
    m_nDone = SaturatedSum(m_nDone, done);
}
