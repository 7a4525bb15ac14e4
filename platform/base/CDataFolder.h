#pragma once
#include <string>

// The folder of the user's own lasting data (the user-command store):
// $XDG_DATA_HOME/runvale, else ~/.local/share/runvale. Made with mode 0700;
// refused when it is a symbolic link, not a folder, not ours, or writable by
// others. There is no fallback: a refused folder is a reported failure.
class CDataFolder
{
public:
    virtual ~CDataFolder() = default;

    // The folder without a trailing '/', created (with its parents) when missing.
    static bool Get(std::wstring& folder, std::wstring& error);
    // Where the folder would be, without creating or checking it; empty when
    // neither $XDG_DATA_HOME nor $HOME gives an absolute path.
    static std::wstring Location();
    // A fixed file name of the system inside the folder.
    static bool File(const std::wstring& name, std::wstring& path, std::wstring& error);
};
