#pragma once
#include <jobs/CFrameJob.h>
#include <shared/FrameTextProfile.h>

#include <string>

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

protected:
    // The job's kind: the symbol job's template options, the formula job's
    // error result.
    struct Kind
    {
        const wchar_t* caption;           // the sheet's
        const CProfileSchema& profile;    // also the command sent
        const CProfileField& textType;    // the handling mode of that profile
        bool symbols;
    };

    explicit CFrameInfoJob(const Kind& kind);

private:
    const std::wstring& Text(const CProfileField& field) const { return m_values.Text(field); }
    void JudgeRow(Row& row, int before);
    // The formula command's failure: the row ends with its text, unsaved,
    // and the run with it.
    BOOL ReadCommandError(Row& row);

    Kind m_kind;
    int m_nFiles = 0;
    int m_nFrames = 0;
    int m_nDone = 0;
};
