#pragma once
#include <base/CFileDescriptor.h>

#include <string>

// Native POSIX paths. Inside the programs a path is a wide text; the file
// system gets its UTF-8 bytes. Rules that take a path apart split at '/';
// paths that may come from Windows (stored in drawings) use the *AnySep forms,
// which split at '\\' and '/' alike.
class CFilePath
{
public:
    virtual ~CFilePath() = default;

    static std::string Native(const std::wstring& path);
    static std::wstring FromNative(const std::string& path);
    // Whether the character stands for a byte of a name that was no UTF-8.
    static bool IsEscapedByte(wchar_t c);
    // A path as a person reads it: bytes of its name that are no UTF-8 read
    // as GBK, as the Windows files they come from spell them, a byte GBK
    // cannot read as U+FFFD. Only for showing: it names no file.
    static std::wstring Readable(const std::wstring& path);

    // Name after the last separator; folder before it (no trailing '/').
    static std::wstring GetFileName(const std::wstring& path);
    static std::wstring GetFolder(const std::wstring& path);
    static std::wstring GetFileNameAnySep(const std::wstring& path);
    static std::wstring GetFolderAnySep(const std::wstring& path);
    // Extension with its dot ("" when none); the name without it.
    static std::wstring GetExtension(const std::wstring& path);
    static std::wstring RemoveExtension(const std::wstring& path);
    // folder + '/' + name, without doubling a separator.
    static std::wstring Join(const std::wstring& folder, const std::wstring& name);

    static bool Exists(const std::wstring& path);
    // Whether anything lies at the path, a symbolic link itself (also one
    // leading nowhere) included.
    static bool ExistsNoFollow(const std::wstring& path);
    static bool IsFolder(const std::wstring& path);
    // Whether the path itself is a symbolic link (not followed).
    static bool IsLink(const std::wstring& path);
    // Why no new file can be made under the path, empty when nothing
    // says so: a name longer than the file system takes, a folder that is
    // missing or none, or one that takes no file (also one whose mode lets
    // nobody write in it, which stops root too).
    static std::wstring WhyNoNewFile(const std::wstring& path);
    // Why no file can be made in the folder, empty when one can: missing,
    // no folder, or one that takes no file (also for root, when its mode
    // lets nobody write in it).
    static std::wstring WhyNoFileIn(const std::wstring& folder);
    // The system's description of the last errno, as a wide text.
    static std::wstring ErrnoText(int err);

    // Opens a file that must be a regular one. A FIFO or a device would block
    // the open or the reads, or take the open itself as an act, so what its
    // name shows to be anything else is refused unopened, and the open never
    // waits (O_NONBLOCK, dropped again once fstat has shown a regular file).
    // None open, with the reason, when it cannot be opened or is not a regular file.
    // An open for writing of a file whose mode lets nobody write it is
    // refused also for root.
    static CFileDescriptor OpenRegular(const std::wstring& path, int flags, std::wstring& error);
    // The whole of a regular file of at most maxSize bytes (also when it grows
    // while it is read); false with the reason otherwise. flags are added to
    // the open's (O_NOFOLLOW for a file that must not be a link).
    static bool ReadRegular(const std::wstring& path, long long maxSize, std::string& bytes, std::wstring& error,
                            int flags = 0);
    // "a FIFO", "a folder", ... for what a path that is not a regular file is.
    static std::wstring KindText(unsigned mode);
};
