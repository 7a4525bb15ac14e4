#pragma once
#include <string>

// Finds a file as the system's formulas name it: a folder and a name pattern
// with '*' (any run of characters) and '?' (one character), matched without
// regard to ASCII letter case, because the formulas were written for a file
// system that matched names that way. Of several matches the first by sorted
// name wins, so the answer never depends on the order in which the folder
// happens to list its entries.
class CFileFinder
{
public:
    virtual ~CFileFinder() = default;

    // The path of the first entry of the pattern's folder whose name matches
    // the pattern's last part; false when none does or the folder cannot be
    // read. Wildcards count in the last part only; a pattern without a folder
    // looks in the current folder. "." and ".." are never found.
    static bool FindFirst(const std::wstring& pattern, std::wstring& path);

    // Whether a name matches a pattern. A trailing ".*" also matches a name
    // without a point, so "*.*" finds every file, as users of those patterns
    // expect.
    static bool MatchName(const std::wstring& name, const std::wstring& pattern);
    // The same without the ".*" rule: '*' and '?' alone, case aside.
    static bool MatchGlob(const std::wstring& name, const std::wstring& pattern);
};
