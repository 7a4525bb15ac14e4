#pragma once
#include <jobs/CJobCatalog.h>

class CJobLaunchView;

// Starts a batch operation from its catalogue row: the checks before the
// job, the job lent what it works with, its run, its summary shown.
class CJobLauncher
{
public:
    // FALSE when the checks stopped it or no operation has that id; the
    // job's own result is not the launcher's.
    BOOL Launch(int menuId);
    BOOL Launch(const CJobCatalog::Entry& entry);

    CJobLaunchView* m_pLaunchView = nullptr;
    AcadApplication* m_pAcadApp = nullptr;
    const CFileEntryArray* m_pFiles = nullptr;
    // The same array writable, for the jobs that rename listed files and
    // put the new names into their entries.
    CFileEntryArray* m_pEntries = nullptr;
    CJobRowSink* m_pView = nullptr;
    CJobProgress* m_pProgress = nullptr;
    CJobPrompter* m_pPrompter = nullptr;
    CJobSheet* m_pSheet = nullptr;

private:
    BOOL MayStart(const CJobCatalog::Entry& entry);
    BOOL MayStartOnFiles();
    void Lend(const CJobCatalog::Entry& entry, CBatchJob& job) const;
};
