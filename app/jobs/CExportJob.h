#pragma once
#include <jobs/CFrameJob.h>

// Writes every sheet of every listed drawing to a file of its own through
// the plug-in's export command; the drawings stay unchanged. The split job
// runs the same way with its own command.
class CExportJob : public CFrameJob
{
public:
    CExportJob();
    ~CExportJob() override = default;

    BOOL DoUI() override;
    BOOL Run() override;

    int IndexType = 0;   // 1: beside each drawing, numbered from 0 in each
    std::wstring FileTitle = L"QEX_*";
    std::wstring FilePath;
    int FileType = 0;    // 0 wmf, 1 sat, 2 stl, 3 eps, 4 dxx, 5 bmp, 6 3ds, other dwg

    // What the job says and sends; the split job has its own.
    struct Texts
    {
        const wchar_t* caption;   // of the sheet and the progress dialog
        const wchar_t* command;
        const wchar_t* summary;
    };

protected:
    CExportJob(const std::wstring& profile, const Texts& texts);

    // The naming values after the frame block, in the order they are written.
    virtual std::vector<CJobSheet::Value> NamingValues();
    // Refused names and a folder that cannot be made end the run before any
    // drawing is opened, with a message saying why.
    BOOL CheckOutput();
    // The counters start at 0; the rules number the sheets on from drawing
    // to drawing, or from 0 in each beside its drawing, and judge a row by
    // the sheets its drawing gave.
    Rules SheetRules();
    // unwritten: sheets the command counted that were not made after all.
    void Judge(Row& row, int unwritten = 0);
    const Texts& GetTexts() const { return m_texts; }
    // The drawings that gave files and the files, in the job's words.
    std::wstring Summary() const;

private:
    // Judge with the sheets the command could not write: the row names
    // how many and fails.
    void JudgeFiles(Row& row);

    Texts m_texts;
    int m_nLastIndex = 0;   // PageIndex after the drawing before
    int m_nDrawings = 0;    // drawings that gave at least one file
    int m_nFiles = 0;
};
