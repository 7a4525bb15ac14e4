#pragma once
#include <jobs/CBatchJob.h>

#include <string>
#include <vector>

// Finds the single-line texts of every listed drawing that meet the user's
// conditions and changes their layer, colour, content, style, height, width
// factor, oblique angle, rotation or thickness; reports per drawing how many
// texts were found and changed.
class CEditTextJob : public CBatchJob
{
public:
    CEditTextJob();
    ~CEditTextJob() override = default;

    BOOL DoUI() override;
    BOOL Run() override;

    // Colours are integers; other numbers are kept as the user typed them,
    // for the plug-in to read.
    int m_nHasModel = 1;
    int m_nHasPaper = 0;
    int m_nHasBlock = 1;
    int m_nHasTextLayer = 0;
    int m_nTextLayerOperate = 1;
    std::wstring m_strTextLayerValue = L"0";
    int m_nHasTextColor = 0;
    int m_nTextColorOperate = 1;
    int m_nTextColorValue = 256;
    int m_nMinTextColor = 256;
    int m_nMaxTextColor = 256;
    int m_nHasTextContent = 1;
    int m_nTextContentOperate = 1;
    std::wstring m_strTextContentValue = L"";
    int m_nHasTextStyle = 0;
    int m_nTextStyleOperate = 1;
    std::wstring m_strTextStyleValue = L"standard";
    int m_nHasTextFont = 0;
    int m_nTextFontOperate = 1;
    std::wstring m_strTextFontValue = L"宋体";
    int m_nHasTextBigFont = 0;
    int m_nTextBigFontOperate = 1;
    std::wstring m_strTextBigFontValue = L"fsdb.shx";
    int m_nHasTextHeigh = 0;
    int m_nTextHeighOperate = 1;
    std::wstring m_strTextHeighValue = L"5.0";
    std::wstring m_strMinTextHeigh = L"0.0";
    std::wstring m_strMaxTextHeigh = L"3.5";
    int m_nHasTextFactor = 0;
    int m_nTextFactorOperate = 1;
    std::wstring m_strTextFactorValue = L"0.85";
    std::wstring m_strMinTextFactor = L"0.01";
    std::wstring m_strMaxTextFactor = L"1.0";
    int m_nHasTextOblique = 0;
    int m_nTextObliqueOperate = 1;
    std::wstring m_strTextObliqueValue = L"0";
    std::wstring m_strMinTextOblique = L"-85";
    std::wstring m_strMaxTextOblique = L"85";
    int m_nHasTextRoate = 0;
    int m_nTextRoateOperate = 1;
    std::wstring m_strTextRoateValue = L"0.0";
    std::wstring m_strMinTextRoate = L"0.0";
    std::wstring m_strMaxTextRoate = L"180.0";
    int m_nHasTextThickness = 0;
    int m_nTextThicknessOperate = 1;
    std::wstring m_strTextThicknessValue = L"0.0";
    std::wstring m_strMinTextThickness = L"0.0";
    std::wstring m_strMaxTextThickness = L"2.0";
    int m_nEditTextLayer = 0;
    std::wstring m_strNewTextLayer = L"0";
    int m_nAutoCreateLayer = 0;
    int m_nNewLayerColor = 1;
    int m_nEditTextColor = 0;
    int m_nNewTextColor = 256;
    int m_nEditTextContent = 0;
    std::wstring m_strNewTextContent = L"";
    int m_nEditTextStyle = 0;
    std::wstring m_strNewTextStyle = L"standard";
    int m_nAutoCreateStyle = 0;
    std::wstring m_strAutoStyleHeigh = L"0.0";
    std::wstring m_strAutoStyleFactor = L"0.85";
    std::wstring m_strAutoStyleFont = L"宋体";
    int m_nEditTextHeigh = 0;
    std::wstring m_strNewTextHeigh = L"3.5";
    int m_nEditTextFactor = 0;
    std::wstring m_strNewTextFactor = L"0.85";
    int m_nEditTextOblique = 0;
    std::wstring m_strNewTextOblique = L"0.0";
    int m_nEditTextRoate = 0;
    std::wstring m_strNewTextRoate = L"0.0";
    int m_nEditTextThickness = 0;
    std::wstring m_strNewTextThickness = L"0.0";

private:
    // The seventy-two values in the order they are read and written.
    std::vector<CJobSheet::Value> Values();

    int m_nFiles = 0;
    int m_nEdited = 0;
};
