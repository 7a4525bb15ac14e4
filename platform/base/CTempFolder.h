#pragma once
#include <string>

// The private temporary folder that the program, the host and the plug-in
// share: $RUNVALE_TMPDIR, else $XDG_RUNTIME_DIR/runvale, else
// ($TMPDIR or /tmp)/runvale-<uid>. Made with mode 0700; refused when it is a
// symbolic link, not a folder, not ours, or open to others. There is no
// fallback: a refused folder is a reported failure.
class CTempFolder
{
public:
    virtual ~CTempFolder() = default;

    // The folder without a trailing '/', created when missing.
    static bool Get(std::wstring& folder, std::wstring& error);
    // Where the folder would be, without creating or checking it.
    static std::wstring Location();
    // A fixed file name of the system inside the folder.
    static bool File(const std::wstring& name, std::wstring& path, std::wstring& error);
};
