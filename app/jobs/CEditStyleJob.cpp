#include <jobs/CEditStyleJob.h>

#include <jobs/CJobRowSink.h>
#include <base/CStrUtil.h>

CEditStyleJob::CEditStyleJob()
{
    SetCommandName(kStyleProfile.Key());
    SetCaption(L"修改文本样式");
    ReadValues(m_values.Values());
}

BOOL CEditStyleJob::DoUI()
{
    return RunSheet(m_values.Values());
}

// A drawing without a changed style is still saved; only the counts tell it
// from one with changes.
BOOL CEditStyleJob::Run()
{
    if (!DoUI())
        return FALSE;
    m_nFiles = 0;
    m_nEdited = 0;
    int total = 0, fromReferences = 0, edited = 0;
    Rules rules(kStyleProfile);
    rules.saves = TRUE;
    rules.judge = [&](Row& row) {
        ReadInt(kStyleProfile.Field(L"TotalStyleCount").Name(), total, 0);
        ReadInt(kStyleProfile.Field(L"RefStyleCount").Name(), fromReferences, 0);
        ReadInt(kStyleProfile.Field(L"EditStyleCount").Name(), edited, 0);
        row.text = CStrUtil::Format(L"文本样式共%d个(外部参照中%d个)，修改%d个", total, fromReferences, edited);
        row.status = edited != 0 ? JOB_ROW_DONE : JOB_ROW_FAILED;
    };
    rules.afterDone = [&](Row&) {
        ++m_nFiles;
        m_nEdited += edited;
    };
    if (!RunLoop(rules))
        return FALSE;
    m_strSummary = CStrUtil::Format(L"执行样式修改的文件有%d个，共完成%d次修改", m_nFiles, m_nEdited);
    return TRUE;
}
