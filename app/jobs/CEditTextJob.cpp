#include <jobs/CEditTextJob.h>

#include <jobs/CJobRowSink.h>
#include <base/CStrUtil.h>

CEditTextJob::CEditTextJob()
{
    SetCommandName(kTextProfile.Key());
    SetCaption(L"修改单行文本");
    ReadValues(m_values.Values());
}

BOOL CEditTextJob::DoUI()
{
    return RunSheet(m_values.Values());
}

// A drawing without a changed text is still saved; only the counts tell it
// from one with changes.
BOOL CEditTextJob::Run()
{
    if (!DoUI())
        return FALSE;
    m_nFiles = 0;
    m_nEdited = 0;
    int found = 0, edited = 0;
    Rules rules(kTextProfile);
    rules.saves = TRUE;
    rules.judge = [&](Row& row) {
        ReadInt(kTextProfile.Field(L"TotalCount").Name(), found, 0);
        ReadInt(kTextProfile.Field(L"EditCount").Name(), edited, 0);
        row.text = CStrUtil::Format(L"找到单行文本%d个，修改%d个", found, edited);
        row.status = edited != 0 ? JOB_ROW_DONE : JOB_ROW_FAILED;
    };
    rules.afterDone = [&](Row&) {
        ++m_nFiles;
        m_nEdited += edited;
    };
    if (!RunLoop(rules))
        return FALSE;
    m_strSummary = CStrUtil::Format(L"执行文本修改的文件有%d个，共完成%d次修改", m_nFiles, m_nEdited);
    return TRUE;
}
