#pragma once
#include <text/CQEXFunctionEntry.h>

#include <span>
#include <string>

// The file-name and file functions of the expression language. Paths are
// native: they are taken apart at '/', and a file name's title and extension
// at its first point.
//
// Files that are missing, not permitted or held by another process give the
// functions' fallback values (0, -1, an empty text). Formulas travel in
// shared configuration files and may name any path, so the functions read
// regular files only, of at most 64 MB, as GBK text; a folder, device, FIFO,
// larger file or text that is not GBK ends the formula with a message that
// names the file.
class CQEXFileFunctions
{
public:
    virtual ~CQEXFileFunctions() = default;

    static std::span<const CQEXFunctionEntry> GetTable();

    static std::wstring Base_GetFilePath(const std::wstring& path);
    static std::wstring Base_GetFileName(const std::wstring& path);
    static std::wstring Base_GetFileTitle(const std::wstring& path);
    static std::wstring Base_GetFileExt(const std::wstring& path);
    static std::wstring Base_GetPathName(const std::wstring& path);

    // Times of the first file that matches the pattern, in seconds since
    // 1970; 0 when none matches.
    static long long Base_GetFileTimeC(const std::wstring& pattern);
    static long long Base_GetFileTimeM(const std::wstring& pattern);
    static long long Base_GetFileTimeA(const std::wstring& pattern);

    // Each returns the CTextFileReader status of the file; the value is set
    // only when it is Ok.
    static int Base_GetFileSize(const std::wstring& path, long long& size);
    static int Base_GetFileLineCount(const std::wstring& path, int& count);
    // For n of 1 or more, file line ((n - 1) mod count) + 1; an empty text
    // for a file without lines.
    static int Base_GetFileLineString(const std::wstring& path, int n, std::wstring& line);
};
