#include <jobs/CEditTextJob.h>

#include <jobs/CJobRowSink.h>
#include <base/CStrUtil.h>

CEditTextJob::CEditTextJob()
{
    SetCommandName(L"QUT_XGDHWB");
    ReadValues(Values());
}

std::vector<CJobSheet::Value> CEditTextJob::Values()
{
    return {
        {L"HasModel", &m_nHasModel},
        {L"HasPaper", &m_nHasPaper},
        {L"HasBlock", &m_nHasBlock},
        {L"HasTextLayer", &m_nHasTextLayer},
        {L"TextLayerOperate", &m_nTextLayerOperate},
        {L"TextLayerValue", nullptr, &m_strTextLayerValue},
        {L"HasTextColor", &m_nHasTextColor},
        {L"TextColorOperate", &m_nTextColorOperate},
        {L"TextColorValue", &m_nTextColorValue},
        {L"MinTextColor", &m_nMinTextColor},
        {L"MaxTextColor", &m_nMaxTextColor},
        {L"HasTextContent", &m_nHasTextContent},
        {L"TextContentOperate", &m_nTextContentOperate},
        {L"TextContentValue", nullptr, &m_strTextContentValue},
        {L"HasTextStyle", &m_nHasTextStyle},
        {L"TextStyleOperate", &m_nTextStyleOperate},
        {L"TextStyleValue", nullptr, &m_strTextStyleValue},
        {L"HasTextFont", &m_nHasTextFont},
        {L"TextFontOperate", &m_nTextFontOperate},
        {L"TextFontValue", nullptr, &m_strTextFontValue},
        {L"HasTextBigFont", &m_nHasTextBigFont},
        {L"TextBigFontOperate", &m_nTextBigFontOperate},
        {L"TextBigFontValue", nullptr, &m_strTextBigFontValue},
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
        {L"HasTextRoate", &m_nHasTextRoate},
        {L"TextRoateOperate", &m_nTextRoateOperate},
        {L"TextRoateValue", nullptr, &m_strTextRoateValue},
        {L"MinTextRoate", nullptr, &m_strMinTextRoate},
        {L"MaxTextRoate", nullptr, &m_strMaxTextRoate},
        {L"HasTextThickness", &m_nHasTextThickness},
        {L"TextThicknessOperate", &m_nTextThicknessOperate},
        {L"TextThicknessValue", nullptr, &m_strTextThicknessValue},
        {L"MinTextThickness", nullptr, &m_strMinTextThickness},
        {L"MaxTextThickness", nullptr, &m_strMaxTextThickness},
        {L"EditTextLayer", &m_nEditTextLayer},
        {L"NewTextLayer", nullptr, &m_strNewTextLayer},
        {L"AutoCreateLayer", &m_nAutoCreateLayer},
        {L"NewLayerColor", &m_nNewLayerColor},
        {L"EditTextColor", &m_nEditTextColor},
        {L"NewTextColor", &m_nNewTextColor},
        {L"EditTextContent", &m_nEditTextContent},
        {L"NewTextContent", nullptr, &m_strNewTextContent},
        {L"EditTextStyle", &m_nEditTextStyle},
        {L"NewTextStyle", nullptr, &m_strNewTextStyle},
        {L"AutoCreateStyle", &m_nAutoCreateStyle},
        {L"AutoStyleHeigh", nullptr, &m_strAutoStyleHeigh},
        {L"AutoStyleFactor", nullptr, &m_strAutoStyleFactor},
        {L"AutoStyleFont", nullptr, &m_strAutoStyleFont},
        {L"EditTextHeigh", &m_nEditTextHeigh},
        {L"NewTextHeigh", nullptr, &m_strNewTextHeigh},
        {L"EditTextFactor", &m_nEditTextFactor},
        {L"NewTextFactor", nullptr, &m_strNewTextFactor},
        {L"EditTextOblique", &m_nEditTextOblique},
        {L"NewTextOblique", nullptr, &m_strNewTextOblique},
        {L"EditTextRoate", &m_nEditTextRoate},
        {L"NewTextRoate", nullptr, &m_strNewTextRoate},
        {L"EditTextThickness", &m_nEditTextThickness},
        {L"NewTextThickness", nullptr, &m_strNewTextThickness},
    };
}

BOOL CEditTextJob::DoUI()
{
    return RunSheet(L"修改单行文本", Values());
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
    Rules rules;
    rules.title = L"修改单行文本";
    rules.command = L"qut_xgdhwb ";
    rules.results = {L"TotalCount", L"EditCount"};
    rules.saves = TRUE;
    rules.judge = [&](Row& row) {
        ReadInt(L"TotalCount", found, 0);
        ReadInt(L"EditCount", edited, 0);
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
