#pragma once
#include <jobs/CBatchJob.h>

#include <string>
#include <vector>

// Gives the text styles of every listed drawing that meet the user's
// conditions a new font, big font, height, width factor or oblique angle,
// and reports per drawing how many styles there were, came from external
// references and were changed.
class CEditStyleJob : public CBatchJob
{
public:
    CEditStyleJob();
    ~CEditStyleJob() override = default;

    BOOL DoUI() override;
    BOOL Run() override;

    int m_nHasStyleName = 0;
    int m_nStyleNameOperate = 1;
    std::wstring m_strStyleNameValue = L"standard";
    int m_nHasStyleFont = 0;
    int m_nStyleFontOperate = 1;
    std::wstring m_strStyleFontValue = L"宋体";
    int m_nHasStyleBigFont = 0;
    int m_nStyleBigFontOperate = 1;
    std::wstring m_strStyleBigFontValue = L"fsdb.shx";
    int m_nHasTextHeigh = 1;
    int m_nTextHeighOperate = 1;
    // Numbers are kept as the user typed them; the plug-in reads them.
    std::wstring m_strTextHeighValue = L"3.5";
    std::wstring m_strMinTextHeigh = L"0";
    std::wstring m_strMaxTextHeigh = L"10";
    int m_nHasTextFactor = 0;
    int m_nTextFactorOperate = 1;
    std::wstring m_strTextFactorValue = L"0.85";
    std::wstring m_strMinTextFactor = L"0";
    std::wstring m_strMaxTextFactor = L"1";
    int m_nHasTextOblique = 0;
    int m_nTextObliqueOperate = 1;
    std::wstring m_strTextObliqueValue = L"0";
    std::wstring m_strMinTextOblique = L"0";
    std::wstring m_strMaxTextOblique = L"0";
    int m_nEditStyleFont = 1;
    std::wstring m_strNewStyleFont = L"仿宋_GB2312";
    int m_nEditStyleBigFont = 0;
    std::wstring m_strNewStyleBigFont = L"fsdb.shx";
    int m_nEditTextHeigh = 0;
    std::wstring m_strNewTextHeigh = L"5";
    int m_nEditTextFactor = 0;
    std::wstring m_strNewTextFactor = L"0.85";
    int m_nEditTextOblique = 0;
    std::wstring m_strNewTextOblique = L"0";

private:
    // The thirty-four values in the order they are read and written.
    std::vector<CJobSheet::Value> Values();

    int m_nFiles = 0;
    int m_nEdited = 0;
};
