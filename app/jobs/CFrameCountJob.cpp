/*
 * Sends the total profile's command to each listed drawing, reads the sheet count it left and
 * keeps a running total, so that each row's template can show where the drawing's sheets fall when
 * the whole list is numbered through.
 */
#include <jobs/CFrameCountJob.h>

#include <jobs/CJobRowSink.h>
#include <base/CStrUtil.h>
#include <shared/TotalProfile.h>

CFrameCountJob::CFrameCountJob() : CFrameJob(kTotalProfile)
{
    SetCaption(L"统计图幅个数");
}

BOOL CFrameCountJob::DoUI()
{
    return ShowSheet(m_values.Values());
}

std::wstring CFrameCountJob::FillTemplate(std::wstring text, int n, int total)
{
    CStrUtil::Replace(text, L"[N]", std::to_wstring(n));
    // The first sheet number: with n=3 and a running total of 7, the drawing takes sheets 5 to 7.
    CStrUtil::Replace(text, L"[TS]", std::to_wstring(total - n + 1));
    CStrUtil::Replace(text, L"[TE]", std::to_wstring(total));
    return text;
}

void CFrameCountJob::Judge(Row& row)
{
    int n = 0;
    // The total is raised before the text is made, so total is this drawing's last sheet. F1 is
    // used for zero sheets, F2 for one and F3 for any other count.
    ReadInt(kTotalProfile.Field(L"PageIndex").Name(), n, 0);
    m_nTotal += n;
    const CProfileField& form = n == 0 ? kTotalProfile.Field(L"F1")
                                : n == 1 ? kTotalProfile.Field(L"F2")
                                         : kTotalProfile.Field(L"F3");
    row.text = FillTemplate(m_values.Text(form), n, m_nTotal);
    // A drawing with zero sheets marks the row failed and leaves the drawing count unchanged.
    row.status = n >= 1 ? JOB_ROW_DONE : JOB_ROW_FAILED;
    if (n != 0)
        ++m_nDrawings;
}

BOOL CFrameCountJob::Run()
{
    if (!DoUI())
        return FALSE;
    // Both counters are reset per run because Judge adds into them.
    m_nTotal = 0;
    m_nDrawings = 0;
    // The count is the profile's result: a command that did not run leaves
    // none, never the count the drawing before left behind.
    Rules rules(kTotalProfile);
    rules.title = L"批量统计图幅";
    rules.judge = [this](Row& row) { Judge(row); };
    if (!RunLoop(rules))
        return FALSE;
    m_strSummary = CStrUtil::Format(L"执行统计文件有%d个，共%d页", m_nDrawings, m_nTotal);
    return TRUE;
}
