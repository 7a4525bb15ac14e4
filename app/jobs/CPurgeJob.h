#pragma once
#include <jobs/CBatchJob.h>

// Purges the unreferenced named objects of every listed drawing and reports
// how the file's size changed.
class CPurgeJob : public CBatchJob
{
public:
    CPurgeJob();
    ~CPurgeJob() override = default;

    BOOL DoUI();
    BOOL Run();

    int m_nHasBlock = 1;
    int m_nHasDimStyle = 1;
    int m_nHasLineType = 1;
    int m_nHasLayer = 1;
    int m_nHasMLineType = 1;
    int m_nHasPlotType = 1;
    int m_nHasShape = 1;
    int m_nHasTextStyle = 1;
    int m_nPurgeCount = 0;   // passes minus one, used when not every kind is ticked

private:
    static int SizeInKB(const std::wstring& path);

    int m_nFiles = 0;
    int m_nSavedKB = 0;
};
