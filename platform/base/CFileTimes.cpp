/*
 * Reads one file's times with a single statx call, following symbolic links; the modification time
 * stands in for a birth time that is not reported.
 */
#include <base/CFileTimes.h>

#include <base/CFilePath.h>

#include <fcntl.h>
#include <sys/stat.h>

bool CFileTimes::Get(const std::wstring& path, CFileTimes& times)
{
    struct statx st = {};
    if (statx(AT_FDCWD, CFilePath::Native(path).c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &st) != 0)
        return false;
    times.m_nModified = st.stx_mtime.tv_sec;
    times.m_nAccessed = st.stx_atime.tv_sec;
    // stx_mask shows which fields statx filled.
    times.m_bCreatedKnown = (st.stx_mask & STATX_BTIME) != 0;
    times.m_nCreated = times.m_bCreatedKnown ? st.stx_btime.tv_sec : st.stx_mtime.tv_sec;
    return true;
}
