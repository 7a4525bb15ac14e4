#pragma once
#include <string>

// Path texts of list files: drawing paths kept relative to the list file's
// own folder and turned back into full paths. Pure text work: nothing here
// touches the disk, and no path needs to exist.
//
// Paths are POSIX paths with '/' between folders; the root plays the part a
// drive's root plays elsewhere, so a drawing outside the list's folder is
// reached through "../" steps. A list line with '\' and no '/' was written
// on Windows: there '\' separates, so relative lists move over; a line with a
// drive letter stays as it is (no such drawing is found here).
class CPathHelper
{
public:
    virtual ~CPathHelper() = default;

    // The path with its last character adjusted: a '/' appended (withSlash,
    // when it lacks one) or one trailing '/' removed (without). Never more
    // than one character changes; "" with withSlash becomes "/".
    static std::wstring NormalizeFolder(const std::wstring& path, bool withSlash);
    // The text before the last '/' (the whole text without one), normalized.
    static std::wstring GetFileFolder(const std::wstring& path, bool withSlash);
    // The path relative to the base folder; unchanged when the two share no
    // leading character (a relative path against an absolute base).
    static std::wstring MakeRelativePath(const std::wstring& path, const std::wstring& baseFolder);
    // A full path from a list line that may be relative to the base folder;
    // "" for a line of fewer than four characters.
    static std::wstring MakeAbsolutePath(const std::wstring& line, const std::wstring& baseFolder);
    // The same against a folder already without its trailing '/' (as
    // NormalizeFolder(base, false) gives it): a list's lines share one base,
    // prepared once rather than per line.
    static std::wstring MakeAbsoluteInFolder(const std::wstring& line, const std::wstring& folder);
    // A path with a drive letter ("C:\cad\x.dwg") or naming a network share
    // ("\\srv\share\z.dxf"), which no folder here resolves.
    static bool IsForeignPath(const std::wstring& line);
    // A line with '\' and no '/' in the form of this system: '/' for '\'.
    static std::wstring FromWindowsLine(const std::wstring& line);
    // The line a drive's or a share's path was read from ("C:\cad\x.dwg"
    // for "C:/cad/x.dwg", "\\srv\share\z.dxf" for "//srv/share/z.dxf");
    // false for any other path.
    static bool ToForeignLine(const std::wstring& path, std::wstring& line);

private:
    static bool IsWindowsLine(const std::wstring& line);
    static bool IsDriveLine(const std::wstring& line);
    static std::wstring ResolveInFolder(const std::wstring& path, const std::wstring& folder);
};
