#pragma once
#include <jobs/CFrameJob.h>

// Counts the sheets of every listed drawing and shows, per drawing, a text
// made from a template: its number of sheets and the first and last sheet
// numbers it takes when the list's sheets are numbered through.
class CFrameCountJob : public CFrameJob
{
public:
    CFrameCountJob();
    ~CFrameCountJob() override = default;

    BOOL DoUI() override;
    BOOL Run() override;

    // The template's fields filled for a drawing of n sheets whose last
    // sheet is number total.
    static std::wstring FillTemplate(std::wstring text, int n, int total);

private:
    void Judge(Row& row);

    int m_nTotal = 0;      // sheets of the drawings done so far
    int m_nDrawings = 0;   // drawings with at least one sheet
};
