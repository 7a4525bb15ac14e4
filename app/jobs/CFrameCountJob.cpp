#include <jobs/CFrameCountJob.h>

#include <jobs/CJobRowSink.h>
#include <base/CStrUtil.h>

CFrameCountJob::CFrameCountJob()
{
    SetCommandName(L"QUT_TJTFGS");
}

BOOL CFrameCountJob::DoUI()
{
    std::vector<CJobSheet::Value> values = FrameValues();
    values.push_back({L"F1", nullptr, &F1});
    values.push_back({L"F2", nullptr, &F2});
    values.push_back({L"F3", nullptr, &F3});
    return ShowSheet(L"统计图幅个数", values);
}

std::wstring CFrameCountJob::FillTemplate(std::wstring text, int n, int total)
{
    CStrUtil::Replace(text, L"[N]", std::to_wstring(n));
    CStrUtil::Replace(text, L"[TS]", std::to_wstring(total - n + 1));
    CStrUtil::Replace(text, L"[TE]", std::to_wstring(total));
    return text;
}

void CFrameCountJob::Judge(Row& row)
{
    int n = 0;
    ReadInt(L"PageIndex", n, 0);
    m_nTotal += n;
    row.text = FillTemplate(n == 0 ? F1 : n == 1 ? F2 : F3, n, m_nTotal);
    row.status = n >= 1 ? JOB_ROW_DONE : JOB_ROW_FAILED;
    if (n != 0)
        ++m_nDrawings;
}

BOOL CFrameCountJob::Run()
{
    if (!DoUI())
        return FALSE;
    m_nTotal = 0;
    m_nDrawings = 0;
    Rules rules;
    rules.title = L"批量统计图幅";
    rules.command = L"QUT_TJTFGS ";
    // A command that did not run must read as no sheet, not as the count
    // the drawing before left behind.
    rules.beforeOpen = [this](Row&) { WriteInt(L"PageIndex", 0); };
    rules.judge = [this](Row& row) { Judge(row); };
    if (!RunLoop(rules))
        return FALSE;
    m_strSummary = CStrUtil::Format(L"执行统计文件有%d个，共%d页", m_nDrawings, m_nTotal);
    return TRUE;
}
