#pragma once
#include <jobs/CBatchJob.h>

#include <string>

// Replaces up to three texts, pair after pair, in the texts, multiline
// texts, dimension texts and attributes of every listed drawing, and reports
// how many texts each drawing had changed.
class CTextReplaceJob : public CBatchJob
{
public:
    CTextReplaceJob();
    ~CTextReplaceJob() override = default;

    BOOL DoUI();
    BOOL Run();

    int m_nHasText = 1;
    int m_nHasMText = 1;
    int m_nHasDims = 1;
    int m_nHasAttribute = 1;
    std::wstring m_strOld1;
    std::wstring m_strNew1;
    std::wstring m_strOld2;
    std::wstring m_strNew2;
    std::wstring m_strOld3;
    std::wstring m_strNew3;
    int m_nAlpha = 1;
    int m_nCase = 1;
    int m_nBlock = 1;
    int m_nHasColor = 0;
    int m_nHasLayer = 0;
    int m_nColorIndex = 256;
    std::wstring m_strLayer = L"0";
    int m_nHasTextHeigh = 0;
    int m_nHasTextStyle = 0;
    std::wstring m_strTextStyle = L"standard";
    std::wstring m_strTextHeigh = L"3.5";   // a decimal number, kept as the user typed it
    int m_nModeSpace = 1;

private:
    int m_nFiles = 0;
    int m_nReplaced = 0;
};
