/*
 * Runs the reference-management profile over the listed drawings, saving each, reads three counts
 * the command leaves per drawing, and totals the changed references for the summary.
 */
#include <jobs/CXrefJob.h>

#include <jobs/CJobRowSink.h>
#include <base/CStrUtil.h>

#include <climits>

CXrefJob::CXrefJob()
{
    SetCommandName(kXrefProfile.Key());
    SetCaption(L"外部参照管理");
}

BOOL CXrefJob::DoUI()
{
    return ShowSheet(m_values.Values());
}

// A drawing where nothing changed is saved all the same; its row says
// failed, as the counters tell.
BOOL CXrefJob::Run()
{
    if (!DoUI())
        return FALSE;
    m_nFiles = 0;
    m_nChanged = 0;
    // count is declared outside judge so that afterDone can add the value judge has just read.
    int count = 0;
    Rules rules(kXrefProfile);
    rules.title = L"批量管理参照";
    rules.saves = TRUE;
    rules.judge = [&](Row& row) {
        int total = 0;
        int references = 0;
        ReadInt(kXrefProfile.Field(L"Count").Name(), count, 0);
        ReadInt(kXrefProfile.Field(L"Total").Name(), total, 0);
        ReadInt(kXrefProfile.Field(L"ReferenceCount").Name(), references, 0);
        row.text = CStrUtil::Format(L"找到参照%d个，修改参照%d个；修改参照引用%d个", total, count, references);
        row.status = count != 0 ? JOB_ROW_DONE : JOB_ROW_FAILED;
    };
    rules.afterDone = [&](Row&) {
        ++m_nFiles;
        // Saturating add: once the total would pass INT_MAX it stays there, e.g. a total of
        // INT_MAX-5 plus 10 gives INT_MAX.
        m_nChanged = count > INT_MAX - m_nChanged ? INT_MAX : m_nChanged + count;
    };
    if (!RunLoop(rules))
        return FALSE;
    m_strSummary = CStrUtil::Format(L"执行外部参照操作的文件有%d个，共完成%d次操作", m_nFiles, m_nChanged);
    return TRUE;
}
