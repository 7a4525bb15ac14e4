#pragma once
#include <string>

class CPageRules;

// What the run-command dialog enables and refuses. The support file is
// loaded as (load "<path>"), in which a double quote, a backslash or a
// control character cannot stand; the command line is sent as one line.
class CRunCommandRules
{
public:
    enum
    {
        IDC_LOADFILE = 1004,
        IDC_FILENAME = 1005,
        IDC_CHOOSE = 1006,
        IDC_COMMAND = 1007,
        IDC_SAVEFILE = 1100,
    };

    virtual ~CRunCommandRules() = default;

    // The file edit and its choose button follow the load tick; on OK the
    // command is trimmed and must be one non-empty line, and a file to load
    // must be one the load can name.
    static void AddRules(CPageRules& rules);

    // Why a chosen support file is refused; empty when it is taken.
    static std::wstring ChosenFileProblem(const std::wstring& path);

    // A character no line of the command or path can carry: C0, DEL, C1.
    static bool IsControl(wchar_t c);
    static bool HasControl(const std::wstring& text);
    // A path (load "...") names as it stands.
    static bool IsLoadablePath(const std::wstring& path);
};
