#include <list/CListFile.h>

#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <base/CSafeFile.h>
#include <base/CStrUtil.h>
#include <base/CTextFileReader.h>
#include <list/CPathHelper.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

namespace
{
const wchar_t kLineEnd[] = L"\r\n";
// Why a list is not written under a symbolic link's name.
const wchar_t kLinkRefused[] = L"是符号链接，不能写入";
const wchar_t kReadOnlyRefused[] = L"是只读文件，不能写入";

// A regular file whose mode lets nobody write it was made read-only on
// purpose: root, whom the open would let through, does not replace it either.
bool IsReadOnlyFile(const std::wstring& path)
{
    struct stat st = {};
    return ::stat(CFilePath::Native(path).c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
}

std::wstring CurrentFolder()
{
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) ? CFilePath::FromNative(buffer) : std::wstring();
}

std::wstring Absolute(const std::wstring& path)
{
    if (path.empty() || path[0] == L'/')
        return path;
    std::wstring rest = path;
    while (rest.starts_with(L"./"))
        rest.erase(0, 2);
    const std::wstring folder = CurrentFolder();
    return folder.empty() ? path : CPathHelper::NormalizeFolder(folder, true) + rest;
}

std::wstring Trimmed(std::wstring line)
{
    return CStrUtil::Trim(line);
}
}

CListFile::CListFile(const std::wstring& path) : m_strPath(Absolute(path))
{
}

BOOL CListFile::Fail(const std::wstring& what, const std::wstring& reason)
{
    m_strError = what + L"“" + ShownPath(m_strPath) + L"”：" + reason;
    return FALSE;
}

std::wstring CListFile::BaseFolder() const
{
    return CPathHelper::GetFileFolder(m_strPath, true);
}

// A list written by Linux tools is UTF-8 (a byte order mark dropped), any
// other is GBK.
BOOL CListFile::ReadLines(std::vector<std::wstring>& lines)
{
    m_strError.clear();
    m_skipped.clear();
    m_tooLong.clear();
    const auto readsUtf8 = [this](const std::vector<std::string>& raw) {
        const CCodePage::TextReading reading = CCodePage::ReadingOf(raw);
        m_bReadUtf8 = reading == CCodePage::ReadsUtf8 || (reading == CCodePage::ReadsEither && NamesMoreAsUtf8(raw));
        return m_bReadUtf8;
    };
    std::wstring why;
    if (!CTextFileReader::ReadText(m_strPath, readsUtf8, lines, why, L"列表文件"))
        return Fail(L"无法读取列表文件", why);
    return TRUE;
}

// Bytes that are text both as GBK and as UTF-8 name other drawings in each:
// the reading under which more of them are there is taken. Where that leaves
// a doubt the list stays GBK, its own encoding, so a conversion writes every
// line's bytes back as they were and the view shows what it would write.
bool CListFile::NamesMoreAsUtf8(const std::vector<std::string>& raw) const
{
    const std::wstring folder = CPathHelper::NormalizeFolder(BaseFolder(), false);
    const auto there = [&folder](const std::wstring& line) {
        return IsThere(CPathHelper::MakeAbsoluteInFolder(Trimmed(line), folder));
    };
    long balance = 0;
    for (const std::string& line : raw)
    {
        std::wstring asGbk;
        std::wstring asUtf8;
        if (CCodePage::FromGbk(line, asGbk) && CCodePage::FromUtf8(line, asUtf8) && asGbk != asUtf8)
            balance += static_cast<long>(there(asUtf8)) - static_cast<long>(there(asGbk));
    }
    return balance > 0;
}

std::wstring CListFile::AsNameBytes(const std::wstring& line, const std::wstring& folder)
{
    std::string bytes;
    if (!CCodePage::ToGbk(line, bytes))
        return L"";
    const std::wstring path = CPathHelper::MakeAbsoluteInFolder(CFilePath::FromNative(bytes), folder);
    return IsThere(path) ? path : L"";
}

bool CListFile::IsThere(const std::wstring& path)
{
    return !path.empty() && !IsTooLong(path) && CFilePath::Exists(path);
}

// Whether the line is to be skipped: it would split its line or column, or
// no file can have so long a path. Noted for the message when it is.
bool CListFile::Skip(const std::wstring& path)
{
    if (HasControlChar(path))
        m_skipped.push_back(path);
    else if (IsTooLong(path))
        m_tooLong.push_back(ShownPath(path));
    else
        return false;
    return true;
}

BOOL CListFile::ReadPaths(std::vector<std::wstring>& paths)
{
    std::vector<std::wstring> lines;
    if (!ReadLines(lines))
        return FALSE;
    const std::wstring folder = CPathHelper::NormalizeFolder(BaseFolder(), false);
    std::vector<std::wstring> read;
    read.reserve(lines.size());
    for (std::wstring& line : lines)
    {
        const std::wstring& text = CStrUtil::Trim(line);
        if (text.empty())
            continue;
        // Not even resolved: a line of megabytes is no path.
        if (IsTooLong(text))
        {
            m_tooLong.push_back(ShownPath(text));
            continue;
        }
        std::wstring path = CPathHelper::MakeAbsoluteInFolder(text, folder);
        // A line of ASCII alone reads the same as its bytes: the disk is not
        // asked about it, which would slow the reading of a long list.
        if (!m_bReadUtf8 && std::any_of(text.begin(), text.end(), [](wchar_t c) { return c >= 0x80; }) &&
            !IsThere(path))
        {
            std::wstring named = AsNameBytes(text, folder);
            if (!named.empty())
                path = std::move(named);
        }
        if (!Skip(path))
            read.push_back(std::move(path));
    }
    paths = std::move(read);
    return TRUE;
}

BOOL CListFile::ReadListFile(CFileEntryArray& entries)
{
    std::vector<std::wstring> paths;
    if (!ReadPaths(paths))
        return FALSE;
    CFileEntryArray read;
    read.reserve(paths.size());
    for (std::wstring& path : paths)
    {
        const size_t slash = path.rfind(L'/');
        if (slash == std::wstring::npos)
            continue;
        // The path's own text becomes the folder: only the name is copied.
        std::wstring name = path.substr(slash + 1);
        path.resize(slash);
        read.emplace_back(std::move(path), std::move(name));
    }
    entries = std::move(read);
    return TRUE;
}

BOOL CListFile::WriteListFile(const CFileEntryArray& entries, BOOL relative)
{
    const std::wstring base = BaseFolder();
    std::vector<std::wstring> lines;
    lines.reserve(entries.size());
    for (const CFileEntry& entry : entries)
    {
        const std::wstring path = entry.GetFullPath();
        // It would split its line: the list could not be read back as it is.
        if (HasControlChar(path))
            return Fail(L"无法写入列表文件", L"“" + ShownPath(path) + L"”含有控制字符");
        // Nothing here resolves a drive's or a share's path: its line stays
        // as Windows wrote it.
        std::wstring line;
        if (!CPathHelper::ToForeignLine(path, line))
            line = relative ? RelativeLine(path, base) : path;
        lines.push_back(std::move(line));
    }
    return WriteLines(lines);
}

BOOL CListFile::ConvertList(BOOL relative)
{
    std::vector<std::wstring> lines;
    if (!ReadLines(lines))
        return FALSE;
    const std::wstring base = BaseFolder();
    const std::wstring folder = CPathHelper::NormalizeFolder(base, false);
    for (std::wstring& line : lines)
    {
        std::wstring text = Trimmed(line);
        if (Skip(text))
            continue;
        // A drive's or a network share's path means nothing here: it stays
        // as written, for the system that can resolve it.
        if (text.size() >= 4 && !CPathHelper::IsForeignPath(text))
        {
            text = CPathHelper::MakeAbsoluteInFolder(text, folder);
            if (relative)
                text = RelativeLine(text, base);
        }
        line = std::move(text);
    }
    return WriteLines(lines);
}

std::wstring CListFile::RelativeLine(const std::wstring& path, const std::wstring& base)
{
    std::wstring line = CPathHelper::MakeRelativePath(path, base);
    return !line.empty() && CStrUtil::IsWhite(line.front()) ? path : line;
}

BOOL CListFile::CanWrite()
{
    m_strError.clear();
    if (!CheckTarget())
        return FALSE;
    CSafeFile probe;
    if (!probe.Open(m_strPath))
        return Fail(L"无法写入列表文件", probe.GetError());
    probe.Abort();
    return TRUE;
}

// A file made read-only is not replaced behind its owner's back, though the
// safe write's rename could. Opened without truncating, and a FIFO or a device
// refused unopened.
BOOL CListFile::CheckTarget()
{
    std::wstring error;
    if (CFilePath::IsLink(m_strPath))
        return Fail(L"无法写入列表文件", kLinkRefused);
    if (IsReadOnlyFile(m_strPath))
        return Fail(L"无法写入列表文件", kReadOnlyRefused);
    if (CFilePath::Exists(m_strPath) && !CFilePath::OpenRegular(m_strPath, O_WRONLY, error).IsOpen())
        return Fail(L"无法写入列表文件", error);
    return TRUE;
}

// The safe write replaces the file a link names and keeps the link: a list
// or its results saved under a link's name would overwrite whatever file
// the link points to, which the person never named.
std::wstring CListFile::LinkRefusal(const std::wstring& path)
{
    return CFilePath::IsLink(path) ? L"“" + ShownPath(path) + L"”" + kLinkRefused : std::wstring();
}

// A line that GBK cannot hold fails the write before anything is replaced.
BOOL CListFile::WriteLines(const std::vector<std::wstring>& lines)
{
    m_strError.clear();
    std::string bytes;
    std::string line;
    for (const std::wstring& text : lines)
    {
        std::wstring error;
        if (!ToListBytes(text + kLineEnd, line, error))
            return Fail(L"无法写入列表文件", L"“" + ShownPath(text) + L"”：" + error);
        bytes += line;
    }
    if (!CheckTarget())
        return FALSE;
    std::wstring error;
    if (!CSafeFile::WriteAll(m_strPath, bytes, error))
        return Fail(L"无法写入列表文件", error);
    return TRUE;
}

// A path that holds a name that was no UTF-8 is written with the bytes its
// names have on disk, folder by folder, wherever GBK cannot write them: the
// characters such bytes happen to make where they read as UTF-8 are no
// text of GBK, nor the name.
bool CListFile::ToListBytes(const std::wstring& text, std::string& bytes, std::wstring& error)
{
    if (std::none_of(text.begin(), text.end(), CFilePath::IsEscapedByte))
        return CCodePage::ToGbk(text, bytes, &error);
    bytes.clear();
    std::string part;
    for (size_t start = 0; start <= text.size();)
    {
        size_t end = text.find(L'/', start);
        if (end == std::wstring::npos)
            end = text.size();
        const std::wstring name = text.substr(start, end - start);
        if (std::any_of(name.begin(), name.end(), CFilePath::IsEscapedByte) || !CCodePage::ToGbk(name, part))
            part = CFilePath::Native(name);
        bytes += part;
        if (end < text.size())
            bytes += '/';
        start = end + 1;
    }
    return true;
}

BOOL CListFile::WriteResults(const std::wstring& path, const CFileEntryArray& entries,
                             const std::vector<std::wstring>& results, int format, std::wstring& error)
{
    std::string bytes;
    std::string line;
    for (size_t k = 0; k < entries.size(); ++k)
    {
        const std::wstring text = FormatResultLine(entries[k], k < results.size() ? results[k] : L"", format);
        std::wstring why;
        if (!ToListBytes(text + kLineEnd, line, why))
        {
            error = L"“" + ShownPath(text) + L"”：" + why;
            return FALSE;
        }
        bytes += line;
    }
    error = LinkRefusal(path);
    if (error.empty() && IsReadOnlyFile(path))
        error = L"“" + ShownPath(path) + L"”" + kReadOnlyRefused;
    if (!error.empty())
        return FALSE;
    return CSafeFile::WriteAll(path, bytes, error) ? TRUE : FALSE;
}

std::wstring CListFile::FormatResultLine(const CFileEntry& entry, const std::wstring& result, int format)
{
    switch (format)
    {
    case 0:
        return result;
    case 1:
        return entry.m_strName + L"\t" + result;
    case 2:
        return entry.GetFullPath() + L"\t" + result;
    default:
        return L"格式没有定义";
    }
}

bool CListFile::HasControlChar(const std::wstring& path)
{
    return std::any_of(path.begin(), path.end(), CStrUtil::IsControl);
}

std::wstring CListFile::SkippedMessage(const std::vector<std::wstring>& paths)
{
    std::vector<std::wstring> shown;
    for (size_t i = 0; i < paths.size() && i < MaxMessageLines; ++i)
        shown.push_back(ShownPath(paths[i]));
    // Only the count of the rest matters, not their text.
    shown.resize(paths.size());
    return L"以下路径含有控制字符，已被跳过：\n" + ListForMessage(shown);
}

std::wstring CListFile::ShownPath(const std::wstring& path)
{
    return CStrUtil::Shown(CFilePath::Readable(path), MaxShownPath);
}

bool CListFile::IsTooLong(const std::wstring& path)
{
    // Each character takes a byte at least: no need to encode a huge line.
    if (path.size() >= PATH_MAX)
        return true;
    const std::string native = CFilePath::Native(path);
    if (native.size() >= PATH_MAX)
        return true;
    size_t start = 0;
    for (size_t slash; (slash = native.find('/', start)) != std::string::npos; start = slash + 1)
        if (slash - start > NAME_MAX)
            return true;
    return native.size() - start > NAME_MAX;
}

std::wstring CListFile::TooLongMessage(const std::vector<std::wstring>& paths)
{
    return CStrUtil::Format(L"以下路径超过系统允许的长度（路径%d字节，文件名%d字节），已被跳过：\n", PATH_MAX - 1, NAME_MAX) +
           ListForMessage(paths);
}

std::wstring CListFile::SkippedText() const
{
    return SkippedText(m_skipped, m_tooLong);
}

std::wstring CListFile::SkippedText(const std::vector<std::wstring>& skipped, const std::vector<std::wstring>& tooLong)
{
    std::wstring text;
    if (!skipped.empty())
        text = SkippedMessage(skipped);
    if (!tooLong.empty())
        text += (text.empty() ? L"" : L"\n\n") + TooLongMessage(tooLong);
    return text;
}

std::wstring CListFile::ListForMessage(const std::vector<std::wstring>& lines)
{
    std::wstring text;
    for (size_t i = 0; i < lines.size() && i < MaxMessageLines; ++i)
        text += (i ? L"\n" : L"") + lines[i];
    if (lines.size() > MaxMessageLines)
        text += CStrUtil::Format(L"\n……（共%d个）", static_cast<int>(lines.size()));
    return text;
}
