/*
 * Reads an update-information file: after Open and ReadHeader, a file version above 1.0 is
 * refused. ParseSections scans for "[version]" lines and reads each section newer than the running
 * version: lines Len:, Not: and Can:, an optional Sha256 line, then description lines up to "###".
 * Length, texts and checksum come from the newest such section, whatever its place in the file,
 * while the description lines of all newer sections are collected in file order. Versions compare
 * numerically, part by part.
 */
#include <shell/CVersionInfoFile.h>

#include <base/CNumText.h>
#include <base/CStrUtil.h>

#include <algorithm>

namespace
{
// The text without its leading characters that belong to set.
std::wstring AfterLeading(const std::wstring& line, const wchar_t* set)
{
    // Strips any run of the set's characters, not the set as a word: "Len:42" gives "42".
    const size_t start = line.find_first_not_of(set);
    return start == std::wstring::npos ? std::wstring() : line.substr(start);
}

// The next dot-separated number of version from pos on; 0 past its end or
// for a part without digits.
unsigned long long NextPart(const std::wstring& version, size_t& pos)
{
    unsigned long long value = 0;
    for (; pos < version.size() && version[pos] != L'.'; ++pos)
        if (version[pos] >= L'0' && version[pos] <= L'9' && value < 100000000000ULL)
            value = value * 10 + (version[pos] - L'0');
    // Steps over the dot; past the end, pos stays beyond the size and later calls return 0.
    ++pos;
    return value;
}

bool IsSha256(const std::wstring& text)
{
    if (text.size() != 64)
        return false;
    for (const wchar_t c : text)
        if (!((c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f')))
            return false;
    return true;
}
}

CVersionInfoFile::CVersionInfoFile(CJobPrompter* prompter, const std::wstring& running)
    : CVersionedTextFile(prompter), m_strRunning(running)
{
}

int CVersionInfoFile::CompareVersions(const std::wstring& a, const std::wstring& b)
{
    size_t i = 0;
    size_t j = 0;
    // A shorter version's missing parts count as 0, so "1.2" equals "1.2.0", and "1.10" is newer
    // than "1.9" because 10 > 9.
    while (i < a.size() || j < b.size())
    {
        const unsigned long long left = NextPart(a, i);
        const unsigned long long right = NextPart(b, j);
        if (left != right)
            return left < right ? -1 : 1;
    }
    return 0;
}

bool CVersionInfoFile::IsSection(const std::wstring& line, std::wstring& version)
{
    // Both brackets are needed; "[ 2.1 ]" yields "2.1".
    if (line.size() < 2 || line.front() != L'[' || line.back() != L']')
        return false;
    version = line.substr(1, line.size() - 2);
    CStrUtil::Trim(version);
    return true;
}

BOOL CVersionInfoFile::Read()
{
    if (!Open())
    {
        ShowError(L"获取新版本信息时出现异常，重试请稍后！", L"");
        return FALSE;
    }
    if (!ReadHeader())
    {
        Close();
        return FALSE;
    }
    if (m_dFileVersion > 1.0)
    {
        Close();
        ShowError(L"版本信息文件版本高于当前系统能够读取版本，无法读取文件！", L"");
        return FALSE;
    }
    return ParseSections();
}

BOOL CVersionInfoFile::ParseSections()
{
    // Every section newer than the running version counts, also when the
    // running version's own section is missing.
    std::wstring line;
    std::wstring version;
    while (ReadNextLine(line))
    {
        // Only sections newer than m_strRunning are read; lines of older sections are passed over.
        // A newer section lacking its three lines ends the parse with FALSE.
        if (IsSection(line, version) && CompareVersions(version, m_strRunning) > 0 && !ReadSection(version))
            return FALSE;
    }
    // Once the lines run out, the result depends only on IsDamaged.
    return !IsDamaged();
}

BOOL CVersionInfoFile::ReadSection(const std::wstring& version)
{
    std::wstring len, notText, can, line;
    if (!ReadNextLine(len) || !ReadNextLine(notText) || !ReadNextLine(can))
        return FALSE;
    // Only a section newer than all kept so far replaces the fields; an older one adds just its
    // description lines.
    const bool newest = m_strNewest.empty() || CompareVersions(version, m_strNewest) > 0;
    if (newest)
    {
        m_strNewest = version;
        // A negative length becomes 0.
        m_nLength = std::max(0, CNumText::ParseInt(AfterLeading(len, L"Len:")));
        m_strNot = AfterLeading(notText, L"Not:");
        m_strCan = AfterLeading(can, L"Can:");
        // Cleared so an older section's checksum never stays with a newer version.
        m_strSha256.clear();
    }
    bool first = true;
    while (ReadNextLine(line))
    {
        // "###" ends the section; the end of the file ends it too, still with TRUE.
        if (line.compare(0, 3, L"###") == 0)
            return TRUE;
        // Only the first line after the three may be the checksum. Upper-case hex is lowered, and
        // the sum is kept only for the newest section when it is 64 hex digits; any other Sha256
        // line is dropped, not added to the description.
        if (first && line.compare(0, 7, L"Sha256:") == 0)
        {
            std::wstring sum = line.substr(7);
            CStrUtil::Trim(sum);
            for (wchar_t& c : sum)
                if (c >= L'A' && c <= L'F')
                    c = c - L'A' + L'a';
            if (newest && IsSha256(sum))
                m_strSha256 = sum;
        }
        else
            m_arrDescription.push_back(line);
        first = false;
    }
    return TRUE;
}
