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

    // What the job says; the split and plot jobs have their own.
    struct Texts
    {
        const wchar_t* caption;   // of the sheet and the progress dialog
        const wchar_t* summary;
    };

protected:
    // profile composes the frame and naming blocks.
    CExportJob(const CProfileSchema& profile, const Texts& texts);

    // 1: beside each drawing, numbered from 0 in each.
    int IndexType() const;
    const std::wstring& FileTitle() const;
    const std::wstring& FilePath() const;
    // Refused names and a folder that cannot be made end the run before any
    // drawing is opened, with a message saying why.
    BOOL CheckOutput();
    // The counters start at 0; the rules number the sheets on from drawing
    // to drawing, or from 0 in each beside its drawing, and judge a row by
    // the sheets its drawing gave.
    Rules SheetRules();
    // unwritten: sheets the command counted that were not made after all.
    void Judge(Row& row, int unwritten = 0);
    // A row of count sheets made: the status and "共%d页", and the counters.
    void Count(Row& row, int count);
    // The drawings that gave files and the files, in the job's words.
    std::wstring Summary() const;

private:
    // Judge with the sheets the command could not write: the row names
    // how many and fails.
    void JudgeFiles(Row& row);
    // One of the command's counts of unwritten sheets; none read as 0.
    int ReadCount(const CProfileField& field);
    // The folder the sheets' files go to: the drawing's or the one named.
    std::wstring OutputFolder(const Row& row) const override;

    Texts m_texts;
    int m_nLastIndex = 0;   // PageIndex after the drawing before
    int m_nDrawings = 0;    // drawings that gave at least one file
    int m_nFiles = 0;
};
