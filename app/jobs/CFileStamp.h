#pragma once
#include <base/BaseTypes.h>

#include <string>
#include <sys/types.h>
#include <time.h>

// What tells a file the host has just written from the one before: the host
// writes a new file and renames it over the name, so a file written is
// another file, or one where there was none.
class CFileStamp
{
public:
    static CFileStamp Of(const std::wstring& path);

    // TRUE when the file at the stamp's path is no longer the one stamped.
    BOOL RewrittenSince(const CFileStamp& before) const;

private:
    bool m_bExists = false;
    dev_t m_dev = 0;
    ino_t m_ino = 0;
    timespec m_mtime{};
};
