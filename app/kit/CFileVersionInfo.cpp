#include <kit/CFileVersionInfo.h>

#include <base/CCodePage.h>
#include <base/CElfFile.h>

#include <elf.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace
{
constexpr char kOwner[] = "Runvale";   // the note's name with its NUL: 8 bytes
constexpr std::uint32_t kNoteType = 1;

const wchar_t* const kNames[] = {L"ProductName", L"ProductVersion", L"CompanyName", L"LegalCopyright",
                                 L"Comments", L"FileDescription", L"FileVersion", L"InternalName",
                                 L"LegalTrademarks", L"PrivateBuild", L"SpecialBuild"};

unsigned long long Padded(unsigned long long length, unsigned long long align)
{
    return (length + align - 1) / align * align;
}

// The body of our note within one segment's bytes, when it holds one. Each
// size comes from the file and is checked against the bytes left before use.
bool FindNote(const CElfFile& file, const std::string& data, unsigned long long align, std::string& body)
{
    unsigned long long pos = 0;
    while (data.size() - pos >= 12)
    {
        const unsigned long long nameSize = file.Field(data, pos, 4);
        const unsigned long long descSize = file.Field(data, pos + 4, 4);
        const unsigned long long type = file.Field(data, pos + 8, 4);
        pos += 12;
        const unsigned long long left = data.size() - pos;
        const unsigned long long namePadded = Padded(nameSize, 4);
        if (namePadded > left || descSize > left - namePadded)
            return false;
        const bool ours = nameSize == sizeof kOwner && std::memcmp(data.data() + pos, kOwner, sizeof kOwner) == 0
                          && type == kNoteType;
        pos += namePadded;
        if (ours)
        {
            body.assign(data, pos, descSize);
            return true;
        }
        pos += std::min(Padded(descSize, align), data.size() - pos);
    }
    return false;
}
}

BOOL CFileVersionInfo::Load(const std::wstring& path)
{
    m_values.clear();
    CElfFile file;
    std::wstring why;
    if (!file.Open(path, why))
        return FALSE;
    for (const CElfFile::Segment& segment : file.GetSegments())
    {
        std::string data;
        std::string body;
        if (segment.type != PT_NOTE || segment.fileSize > static_cast<unsigned long long>(MaxNoteSegment) ||
            !file.ReadAt(segment.offset, segment.fileSize, data))
            continue;
        // Notes are laid out in steps of 4 bytes, or of 8 in a segment so aligned.
        if (FindNote(file, data, segment.align == 8 ? 8 : 4, body))
        {
            TakeLines(body);
            return m_values.empty() ? FALSE : TRUE;
        }
    }
    return FALSE;
}

void CFileVersionInfo::TakeLines(const std::string& body)
{
    // The body may be padded with NULs after its last line. A line without
    // its line end was cut short, so it counts for nothing.
    const std::string text = body.substr(0, body.find('\0'));
    size_t start = 0;
    while (start < text.size())
    {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos)
            break;
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t equals = line.find('=');
        std::wstring name;
        std::wstring value;
        if (equals == std::string::npos || !CCodePage::FromUtf8(line.substr(0, equals), name)
            || !CCodePage::FromUtf8(line.substr(equals + 1), value))
            continue;
        for (const wchar_t* known : kNames)
            if (name == known)
                m_values.emplace(name, value);
    }
}

std::wstring CFileVersionInfo::GetValue(const wchar_t* name) const
{
    const auto found = m_values.find(name);
    return found == m_values.end() ? std::wstring() : found->second;
}
