/*
 * Runs the purge profile's command over the listed drawings, saving each, and measures each file's
 * size before opening and after completion to report per-row and total kilobytes saved.
 */
#include <jobs/CPurgeJob.h>

#include <base/CFilePath.h>
#include <jobs/CJobRowSink.h>
#include <base/CStrUtil.h>

#include <filesystem>

CPurgeJob::CPurgeJob()
{
    SetCommandName(kPurgeProfile.Key());
    SetCaption(L"批量清理文件");
}

BOOL CPurgeJob::DoUI()
{
    return ShowSheet(m_values.Values());
}

BOOL CPurgeJob::Run()
{
    if (!DoUI())
        return FALSE;
    m_nFiles = 0;
    m_nSavedKB = 0;
    int beforeKB = 0;
    Rules rules(kPurgeProfile);
    rules.saves = TRUE;
    rules.saveFirst = TRUE;
    // beforeKB is shared by reference with afterDone, so each row's difference uses the size
    // recorded for that row; an unreadable file counts as 0 KB.
    rules.beforeOpen = [&](Row& row) { beforeKB = SizeInKB(row.path); };
    rules.judge = [](Row& row) { row.status = JOB_ROW_DONE; };
    rules.afterDone = [&](Row& row) {
        int afterKB = SizeInKB(row.path);
        row.text = CStrUtil::Format(L"%dKB->%dKB", beforeKB, afterKB);
        ++m_nFiles;
        m_nSavedKB += beforeKB - afterKB;
    };
    if (!RunLoop(rules))
        return FALSE;
    // Integer division truncates: 2047 KB saved reports 1 MB.
    m_strSummary = CStrUtil::Format(L"执行清理的文件有%d个，约节省空间%dMB", m_nFiles, m_nSavedKB / 1024);
    return TRUE;
}

int CPurgeJob::SizeInKB(const std::wstring& path)
{
    std::error_code ec;
    auto bytes = std::filesystem::file_size(CFilePath::Native(path), ec);
    // Sizes are truncated to whole kilobytes, so a file under 1024 bytes gives 0.
    return ec ? 0 : static_cast<int>(bytes / 1024);
}
