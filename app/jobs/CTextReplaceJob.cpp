#include <jobs/CTextReplaceJob.h>

#include <jobs/CJobRowSink.h>
#include <base/CStrUtil.h>

CTextReplaceJob::CTextReplaceJob()
{
    SetCommandName(L"QUT_THWBNR");
}

BOOL CTextReplaceJob::DoUI()
{
    return ShowSheet(L"批量替换文本", {
                                          {L"HASTEXT", &m_nHasText},
                                          {L"HASMTEXT", &m_nHasMText},
                                          {L"HASDIMS", &m_nHasDims},
                                          {L"HASATTRIBUTE", &m_nHasAttribute},
                                          {L"OSTR1", nullptr, &m_strOld1},
                                          {L"NSTR1", nullptr, &m_strNew1},
                                          {L"OSTR2", nullptr, &m_strOld2},
                                          {L"NSTR2", nullptr, &m_strNew2},
                                          {L"OSTR3", nullptr, &m_strOld3},
                                          {L"NSTR3", nullptr, &m_strNew3},
                                          {L"Alpha", &m_nAlpha},
                                          {L"Case", &m_nCase},
                                          {L"Block", &m_nBlock},
                                          {L"HasColor", &m_nHasColor},
                                          {L"HasLayer", &m_nHasLayer},
                                          {L"ColorIndex", &m_nColorIndex},
                                          {L"Layer", nullptr, &m_strLayer},
                                          {L"HasTextHeigh", &m_nHasTextHeigh},
                                          {L"HasTextStyle", &m_nHasTextStyle},
                                          {L"TextStyle", nullptr, &m_strTextStyle},
                                          {L"TextHeigh", nullptr, &m_strTextHeigh},
                                          {L"ModeSpace", &m_nModeSpace},
                                      });
}

// A drawing without a replacement is still saved, as a drawing with one is;
// only the counters tell them apart.
BOOL CTextReplaceJob::Run()
{
    if (!DoUI())
        return FALSE;
    m_nFiles = 0;
    m_nReplaced = 0;
    int count = 0;
    Rules rules;
    rules.title = L"批量替换文本";
    rules.command = L"qut_thwbnr ";
    rules.results = {L"Count"};
    rules.saves = TRUE;
    rules.judge = [&](Row& row) {
        ReadInt(L"Count", count, 0);
        row.text = CStrUtil::Format(L"替换%d个", count);
        row.status = count != 0 ? JOB_ROW_DONE : JOB_ROW_FAILED;
    };
    rules.afterDone = [&](Row&) {
        ++m_nFiles;
        m_nReplaced += count;
    };
    if (!RunLoop(rules))
        return FALSE;
    m_strSummary = CStrUtil::Format(L"执行替换操作的文件有%d个，共完成%d次替换", m_nFiles, m_nReplaced);
    return TRUE;
}
