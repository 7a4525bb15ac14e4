#pragma once
#include <jobsui/CJobCatalog.h>

#include <functional>
#include <string>

class CJobLaunchView;
class CJobOpener;

// Starts a batch operation from its catalogue row: the checks before the
// job, the job lent what it works with, its run, its summary shown. What
// the caller lends wins; a sheet, progress dialog or opener it lends none
// of is made for the run from the row, over m_pParent.
class CJobLauncher
{
public:
    // FALSE when the checks stopped it or no operation has that id; the
    // job's own result is not the launcher's.
    BOOL Launch(int menuId);
    BOOL Launch(const CJobCatalog::Entry& entry);
    // A job its caller made (an add-in's command): the checks of an
    // operation on the host, without a backup question, then lent, run and
    // its summary shown as a catalogue operation is.
    BOOL Launch(CBatchJob& job);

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
    CJobOpener* m_pOpener = nullptr;
    wxWindow* m_pParent = nullptr;
    std::function<void(const std::wstring&, const std::wstring&)> m_onHostGivenUp;   // lent to the job as it is

private:
    // What the run is lent beyond the caller's own, living as long as the run.
    struct Made
    {
        std::unique_ptr<CJobSheet> sheet;
        std::unique_ptr<CJobProgress> progress;
        std::unique_ptr<CJobOpener> opener;
    };
    Made MakeMissing(const CJobCatalog::Entry& entry, CBatchJob& job) const;

    BOOL MayStart(const CJobCatalog::Entry& entry);
    BOOL MayStartOnFiles();
    void Lend(const CJobCatalog::Entry& entry, CBatchJob& job, const Made& made) const;
};
