#pragma once
#include <base/BaseTypes.h>
#include <base/CStrUtil.h>
#include <jobs/CFileEntry.h>

#include <string>
#include <vector>

// A list file (.mop): one drawing path a line in list order, GBK text with
// CR LF line ends, no header, no count, no blank line. A path is written
// absolute or relative to the list file's folder; reading takes both forms,
// mixed, with white space around them and blank lines.
//
// Every write goes through a safe file, so a failed write (a character GBK
// cannot hold, a full disk) leaves the old file as it was; reading is bounded
// and takes regular files only. A failure leaves the caller's data alone and
// GetError() names the file and the reason.
//
// A path holding a control character would split a line of a list file or a
// column of the result output: reading skips it, GetSkipped() lists it.
class CListFile
{
public:
    // A relative path is taken against the current folder at once, so that
    // its folder is a folder and not the list's own name.
    explicit CListFile(const std::wstring& path);
    virtual ~CListFile() = default;

    const std::wstring& GetPath() const { return m_strPath; }
    const std::wstring& GetError() const { return m_strError; }
    // The paths skipped by the last read for a control character.
    const std::vector<std::wstring>& GetSkipped() const { return m_skipped; }
    // The lines skipped by the last read for being longer than any path can
    // be, as a message shows them.
    const std::vector<std::wstring>& GetTooLong() const { return m_tooLong; }
    // The message naming every line the last read skipped; "" for none.
    std::wstring SkippedText() const;
    // The same for lines skipped from several lists.
    static std::wstring SkippedText(const std::vector<std::wstring>& skipped, const std::vector<std::wstring>& tooLong);

    // The list's drawings, in list order. entries is replaced only when the
    // whole file was read.
    BOOL ReadListFile(CFileEntryArray& entries);
    // The lines as full paths for an import: trimmed, blank ones skipped;
    // a line too short to resolve gives "" (the insertion drops it). paths
    // is replaced only when the whole file was read.
    BOOL ReadPaths(std::vector<std::wstring>& paths);
    // Every entry, relative to the list's folder or absolute.
    BOOL WriteListFile(const CFileEntryArray& entries, BOOL relative);
    // Whether a write could replace the file, without touching it: the file
    // (when there is one) is regular and open for writing, and its folder
    // takes a new file.
    BOOL CanWrite();
    // Rewrites every line relative to the list's folder or absolute, in the
    // order read. A blank line stays blank; a line too short to resolve, with
    // a drive letter or naming a network share stays as read; a line
    // holding a control character or too long for a path stays as read and
    // is noted as skipped.
    BOOL ConvertList(BOOL relative);

    // The result output: one line per row in the chosen format, GBK, CR LF.
    // results[k] is row k's result text (missing ones are empty).
    static BOOL WriteResults(const std::wstring& path, const CFileEntryArray& entries,
                             const std::vector<std::wstring>& results, int format, std::wstring& error);
    // Format 0: the result; 1: name, TAB, result; 2: full path, TAB, result;
    // any other: "格式没有定义".
    static std::wstring FormatResultLine(const CFileEntry& entry, const std::wstring& result, int format);

    // Why a file cannot be written under the path: it is a symbolic link,
    // which the safe write would follow. Empty for any other path.
    static std::wstring LinkRefusal(const std::wstring& path);

    // U+0000 to U+001F or U+007F anywhere in the path.
    static bool HasControlChar(const std::wstring& path);
    // The one message that names the skipped paths, each control character
    // shown as its code (U+0009), at most MaxMessageLines of them.
    static std::wstring SkippedMessage(const std::vector<std::wstring>& paths);

    // A path as a message names it: each control character as its code
    // (U+0009), so the path stays on its one line and shows where it is, and
    // at most MaxShownPath characters of it, then "…".
    static std::wstring ShownPath(const std::wstring& path);
    static constexpr size_t MaxShownPath = CStrUtil::MaxShown;
    // Longer than the system takes a path (PATH_MAX) or a name in it
    // (NAME_MAX), counted in the bytes the file system gets.
    static bool IsTooLong(const std::wstring& path);
    // The message naming such lines (as ShownPath gives them).
    static std::wstring TooLongMessage(const std::vector<std::wstring>& paths);
    // A message box names at most this many paths, so thousands of bad names
    // still give a box that fits on the screen.
    static constexpr size_t MaxMessageLines = 20;
    // The lines one a line, at most MaxMessageLines, then the count of all.
    static std::wstring ListForMessage(const std::vector<std::wstring>& lines);

private:
    // The lines of the file as read; FALSE with the reason when the file
    // cannot be read whole.
    BOOL ReadLines(std::vector<std::wstring>& lines);
    bool NamesMoreAsUtf8(const std::vector<std::string>& raw) const;
    bool Skip(const std::wstring& path);
    // The line of a full path relative to base: the full path where the
    // relative one would begin with a blank, which reading trims off.
    static std::wstring RelativeLine(const std::wstring& path, const std::wstring& base);
    BOOL WriteLines(const std::vector<std::wstring>& lines);
    // A line in the list's GBK; a name that was no UTF-8 keeps its bytes.
    static bool ToListBytes(const std::wstring& text, std::string& bytes, std::wstring& error);
    // The path of a GBK line that names nothing there, read as the bytes it
    // holds: a name in GBK bytes written by ToListBytes.
    static std::wstring AsNameBytes(const std::wstring& line, const std::wstring& folder);
    // Whether the path can name a file and one is there.
    static bool IsThere(const std::wstring& path);
    BOOL CheckTarget();
    BOOL Fail(const std::wstring& what, const std::wstring& reason);
    std::wstring BaseFolder() const;

    std::wstring m_strPath;
    std::wstring m_strError;
    std::vector<std::wstring> m_skipped;
    std::vector<std::wstring> m_tooLong;
    bool m_bReadUtf8 = false;
};
