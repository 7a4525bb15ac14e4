#include <jobs/CEditStyleJob.h>

#include <jobs/CJobRowSink.h>
#include <base/CStrUtil.h>

CEditStyleJob::CEditStyleJob()
{
    SetCommandName(L"QUT_XGWBYS");
    ReadValues(Values());
}

std::vector<CJobSheet::Value> CEditStyleJob::Values()
{
    return {
        {L"HasStyleName", &m_nHasStyleName},
        {L"StyleNameOperate", &m_nStyleNameOperate},
        {L"StyleNameValue", nullptr, &m_strStyleNameValue},
        {L"HasStyleFont", &m_nHasStyleFont},
        {L"StyleFontOperate", &m_nStyleFontOperate},
        {L"StyleFontValue", nullptr, &m_strStyleFontValue},
        {L"HasStyleBigFont", &m_nHasStyleBigFont},
        {L"StyleBigFontOperate", &m_nStyleBigFontOperate},
        {L"StyleBigFontValue", nullptr, &m_strStyleBigFontValue},
        {L"HasTextHeigh", &m_nHasTextHeigh},
        {L"TextHeighOperate", &m_nTextHeighOperate},
        {L"TextHeighValue", nullptr, &m_strTextHeighValue},
        {L"MinTextHeigh", nullptr, &m_strMinTextHeigh},
        {L"MaxTextHeigh", nullptr, &m_strMaxTextHeigh},
        {L"HasTextFactor", &m_nHasTextFactor},
        {L"TextFactorOperate", &m_nTextFactorOperate},
        {L"TextFactorValue", nullptr, &m_strTextFactorValue},
        {L"MinTextFactor", nullptr, &m_strMinTextFactor},
        {L"MaxTextFactor", nullptr, &m_strMaxTextFactor},
        {L"HasTextOblique", &m_nHasTextOblique},
        {L"TextObliqueOperate", &m_nTextObliqueOperate},
        {L"TextObliqueValue", nullptr, &m_strTextObliqueValue},
        {L"MinTextOblique", nullptr, &m_strMinTextOblique},
        {L"MaxTextOblique", nullptr, &m_strMaxTextOblique},
        {L"EditStyleFont", &m_nEditStyleFont},
        {L"NewStyleFont", nullptr, &m_strNewStyleFont},
        {L"EditStyleBigFont", &m_nEditStyleBigFont},
        {L"NewStyleBigFont", nullptr, &m_strNewStyleBigFont},
        {L"EditTextHeigh", &m_nEditTextHeigh},
        {L"NewTextHeigh", nullptr, &m_strNewTextHeigh},
        {L"EditTextFactor", &m_nEditTextFactor},
        {L"NewTextFactor", nullptr, &m_strNewTextFactor},
        {L"EditTextOblique", &m_nEditTextOblique},
        {L"NewTextOblique", nullptr, &m_strNewTextOblique},
    };
}

BOOL CEditStyleJob::DoUI()
{
    return RunSheet(L"修改文本样式", Values());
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
    Rules rules;
    rules.title = L"修改文本样式";
    rules.command = L"qut_xgwbys ";
    rules.results = {L"TotalStyleCount", L"RefStyleCount", L"EditStyleCount"};
    rules.saves = TRUE;
    rules.judge = [&](Row& row) {
        ReadInt(L"TotalStyleCount", total, 0);
        ReadInt(L"RefStyleCount", fromReferences, 0);
        ReadInt(L"EditStyleCount", edited, 0);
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
