#pragma once
#include <jobs/CFrameJob.h>

#include <string>
#include <vector>

// What the two sheet-information jobs share: the information region and
// text parameters, the alignment question, and the run that carries the
// sheet number from drawing to drawing through FrameIndex and judges each
// drawing by the sheets it advanced and the texts it wrote.
class CFrameInfoJob : public CFrameJob
{
public:
    ~CFrameInfoJob() override = default;

    BOOL DoUI() override;
    BOOL Run() override;

    std::wstring XS = L"0";
    std::wstring YS = L"0";
    std::wstring XE = L"0";
    std::wstring YE = L"0";
    std::wstring FrameInfo;
    int NumLen = 0;
    int NumShow = 0;
    int OrginPoint = 1;
    int TextType = 0;
    int NextType = 0;
    std::wstring AX = L"0";
    std::wstring AY = L"0";
    std::wstring AZ = L"0";
    std::wstring Fact = L"0.85";
    std::wstring Font = L"宋体";
    std::wstring High = L"5.0";
    std::wstring ELayer = L"0";
    std::wstring Obql = L"0";
    std::wstring Roat = L"0";
    std::wstring Style = L"standard";
    std::wstring HasInfo = L"100000000000";
    int EColor = 0;
    int Align = 10;

protected:
    // The job's kind: the symbol job's template options, the formula job's
    // error result.
    struct Kind
    {
        const wchar_t* caption;   // the sheet's
        const wchar_t* profile;   // also the command sent, with one blank
        bool symbols;
    };

    explicit CFrameInfoJob(const Kind& kind);

private:
    // The frame values, then the sheet-information values in profile order.
    std::vector<CJobSheet::Value> InfoValues();
    void JudgeRow(Row& row, int before);
    // The formula command's failure: the row ends with its text, unsaved,
    // and the run with it.
    BOOL ReadCommandError(Row& row);

    Kind m_kind;
    int m_nFiles = 0;
    int m_nFrames = 0;
    int m_nDone = 0;
};
