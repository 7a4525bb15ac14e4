#include <jobs/CTextEditJob.h>

#include <jobs/CJobRowSink.h>
#include <base/CStrUtil.h>
#include <shared/StyleProfile.h>
#include <shared/TextProfile.h>

const CTextEditJob::Kind CTextEditJob::kStyle = {
    kStyleProfile,
    L"修改文本样式",
    {&kStyleProfile.Field(L"TotalStyleCount"), &kStyleProfile.Field(L"RefStyleCount"),
     &kStyleProfile.Field(L"EditStyleCount")},
    L"文本样式共%d个(外部参照中%d个)，修改%d个",
    L"执行样式修改的文件有%d个，共完成%d次修改",
};

const CTextEditJob::Kind CTextEditJob::kText = {
    kTextProfile,
    L"修改单行文本",
    {&kTextProfile.Field(L"TotalCount"), &kTextProfile.Field(L"EditCount")},
    L"找到单行文本%d个，修改%d个",
    L"执行文本修改的文件有%d个，共完成%d次修改",
};

CTextEditJob::CTextEditJob(const Kind& kind) : m_values(kind.profile), m_kind(kind)
{
    SetCommandName(kind.profile.Key());
    SetCaption(kind.caption);
    ReadValues(m_values.Values());
}

BOOL CTextEditJob::DoUI()
{
    return RunSheet(m_values.Values());
}

// A count stored with another type keeps what the drawing before gave, as
// every read of a result does.
void CTextEditJob::Judge(Row& row, Counts& counts, int& edited)
{
    for (size_t i = 0; i < counts.size() && m_kind.counts[i]; ++i)
    {
        ReadInt(m_kind.counts[i]->Name(), counts[i], 0);
        edited = counts[i];
    }
    // A format that shows fewer counts ignores the rest.
    row.text = CStrUtil::Format(m_kind.rowFormat, counts[0], counts[1], counts[2]);
    row.status = edited != 0 ? JOB_ROW_DONE : JOB_ROW_FAILED;
}

// A drawing without a change is still saved; only the counts tell it from
// one with changes.
BOOL CTextEditJob::Run()
{
    if (!DoUI())
        return FALSE;
    m_nFiles = 0;
    m_nEdited = 0;
    Counts counts{};
    int edited = 0;
    Rules rules(m_kind.profile);
    rules.saves = TRUE;
    rules.judge = [&](Row& row) { Judge(row, counts, edited); };
    rules.afterDone = [&](Row&) {
        ++m_nFiles;
        m_nEdited += edited;
    };
    if (!RunLoop(rules))
        return FALSE;
    m_strSummary = CStrUtil::Format(m_kind.summaryFormat, m_nFiles, m_nEdited);
    return TRUE;
}
