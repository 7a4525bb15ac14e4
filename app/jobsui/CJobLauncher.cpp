/*
 * Runs one batch operation from its catalogue row, or a job its caller made, through one path:
 * MayStart checks the host, the list and the backup question; MakeMissing builds what the caller
 * did not lend; Lend hands the job every pointer; then the job runs and its summary goes to the
 * view. What MakeMissing builds lives in the Made value on Launch's stack, so each lent pointer
 * stays valid for the whole of job->Run().
 */
#include <jobsui/CJobLauncher.h>

#include <jobs/CCatalogJob.h>
#include <jobsui/CDesktopOpener.h>
#include <jobs/CFileNumberJob.h>
#include <jobsui/CJobLaunchView.h>
#include <jobs/CJobPrompter.h>
#include <jobsui/CPlotProgressDlg.h>

BOOL CJobLauncher::Launch(int menuId)
{
    const CJobCatalog::Entry* entry = CJobCatalog::Find(menuId);
    // An id no row has ends here: no check runs and no message is shown.
    return entry ? Launch(*entry) : FALSE;
}

BOOL CJobLauncher::Launch(const CJobCatalog::Entry& entry)
{
    if (!MayStart(entry))
        return FALSE;
    std::unique_ptr<CBatchJob> job = entry.make();
    // Made must outlive Run: Lend gives the job raw pointers into it.
    const Made made = MakeMissing(entry, *job);
    Lend(entry, *job, made);
    job->Run();
    // A files-only operation gets no step hint, though it ran.
    if (m_pLaunchView && !entry.bFilesOnly)
        m_pLaunchView->ShowStepHint(job->m_strSummary);
    return TRUE;
}

BOOL CJobLauncher::Launch(CBatchJob& job)
{
    // Built once, this one row serves every job a caller made; the checks, the making and the
    // lending below read it as they would a catalogue row.
    static const CJobCatalog::Entry kOwnJob{0, L"", nullptr, nullptr, nullptr};
    if (!MayStart(kOwnJob))
        return FALSE;
    const Made made = MakeMissing(kOwnJob, job);
    Lend(kOwnJob, job, made);
    job.Run();
    if (m_pLaunchView)
        m_pLaunchView->ShowStepHint(job.m_strSummary);
    return TRUE;
}

// Without a host nothing could run; an empty list never gets the backup
// question, and an operation that changes no drawing asks none.
BOOL CJobLauncher::MayStart(const CJobCatalog::Entry& entry)
{
    if (entry.bFilesOnly)
        return MayStartOnFiles();
    // A launcher with no view counts as having no host.
    if (!m_pLaunchView || !m_pLaunchView->IsAcadReady())
    {
        if (m_pPrompter)
            m_pPrompter->ShowError(L"没有任何可以工作的AutoCAD平台，请重新启动本程序！", L"无法继续");
        return FALSE;
    }
    // An empty list is the view's to judge, and the backup question is never reached.
    if (!m_pFiles || m_pFiles->empty())
        return m_pLaunchView->CheckEmptyList();
    // A row with no backup text changes no drawing, so nothing is asked.
    return !entry.backup || m_pLaunchView->ConfirmBackup(entry.backup);
}

// Nothing to work on is the end, whatever the empty-list option says; the
// list is the writable one the job will rename in.
BOOL CJobLauncher::MayStartOnFiles()
{
    // The writable entries are checked, not m_pFiles, since those are what the job renames.
    if (m_pEntries && !m_pEntries->empty())
        return TRUE;
    if (m_pPrompter)
        m_pPrompter->ShowError(L"当前文件列表为空，不能继续执行操作。", L"无法继续");
    return FALSE;
}

CJobLauncher::Made CJobLauncher::MakeMissing(const CJobCatalog::Entry& entry, CBatchJob& job) const
{
    Made made;
    // A lent sheet wins; a row without makeSheet leaves made.sheet empty, so the job gets a null
    // sheet.
    if (!m_pSheet && entry.makeSheet)
        made.sheet = entry.makeSheet(m_pParent, job);
    if (!m_pProgress)
    {
        // Rows marked kPlotProgress get the dialog with page bar and pause; all others get the
        // plain one.
        if (entry.progress == CJobCatalog::kPlotProgress)
            made.progress = std::make_unique<CPlotProgressDlg>(0, m_pParent);
        else
            made.progress = std::make_unique<CProgressDlg>(0, m_pParent);
    }
    if (!m_pOpener)
        made.opener = std::make_unique<CDesktopOpener>();
    return made;
}

void CJobLauncher::Lend(const CJobCatalog::Entry& entry, CBatchJob& job, const Made& made) const
{
    job.m_pFiles = m_pFiles;
    job.m_pView = m_pView;
    // For each of these, the caller's pointer wins over the one just made.
    job.m_pProgress = m_pProgress ? m_pProgress : made.progress.get();
    job.m_pPrompter = m_pPrompter;
    job.m_onHostGivenUp = m_onHostGivenUp;
    job.m_pSheet = m_pSheet ? m_pSheet : made.sheet.get();
    // Only catalogue jobs take an opener, and only numbering jobs take the writable entries.
    if (auto* catalog = dynamic_cast<CCatalogJob*>(&job))
        catalog->m_pOpener = m_pOpener ? m_pOpener : made.opener.get();
    // Files-only jobs are never attached to the host.
    if (!entry.bFilesOnly)
        job.AttachAutoCAD(m_pAcadApp);
    if (auto* numbering = dynamic_cast<CFileNumberJob*>(&job))
        numbering->m_pEntries = m_pEntries;
}
