/*
 * Finds one linetype definition by name in a text file and reads its simple pattern. find() reads
 * the file line by line, counting lines in m_nLine, and compares each "*" header with the wanted
 * name. The first non-comment line after the matching header must be its pattern, which
 * ParsePattern splits on commas and ParseDash converts field by field. Each failure goes through
 * Fail(), which keeps the file, the current line and the reason in m_strError and passes the
 * status back.
 */
#include <acdb/AcDbLinetypeFile.h>

#include <base/CStrUtil.h>
#include <base/CTextFileReader.h>

#include <cmath>
#include <cwchar>

namespace
{
std::wstring Trim(const std::wstring& s)
{
    const wchar_t* const space = L" \t\r";
    size_t first = s.find_first_not_of(space);
    if (first == std::wstring::npos)
        return L"";
    // find_last_not_of cannot return npos once a non-blank exists; for "  ab \r" first is 2, last
    // is 3, so the length is 2.
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

std::vector<std::wstring> SplitFields(const std::wstring& line)
{
    std::vector<std::wstring> fields;
    size_t start = 0;
    // A line with n commas gives n + 1 fields, so "A,,1" or a trailing comma yields an empty
    // field, which ParseDash rejects.
    for (size_t comma = line.find(L','); comma != std::wstring::npos; comma = line.find(L',', start))
    {
        fields.push_back(Trim(line.substr(start, comma - start)));
        start = comma + 1;
    }
    fields.push_back(Trim(line.substr(start)));
    return fields;
}
}   // namespace

Acad::ErrorStatus AcDbLinetypeFile::Fail(Acad::ErrorStatus es, const std::wstring& why)
{
    // A line count of 0 leaves the line number out of the message.
    m_strError = m_strFile + (m_nLine > 0 ? L"(" + std::to_wstring(m_nLine) + L"): " : L": ") + why;
    return es;
}

bool AcDbLinetypeFile::IsComment(const std::wstring& line)
{
    std::wstring text = Trim(line);
    // Blank lines count as comments too; a single ";" does not.
    return text.empty() || text.starts_with(L";;");
}

void AcDbLinetypeFile::ParseHeader(const std::wstring& line, std::wstring& name, std::wstring& description)
{
    // The caller passes only lines whose trimmed text starts with "*", which substr(1) drops; with
    // no comma the whole rest is the name and the description is empty.
    std::wstring text = Trim(line).substr(1);
    size_t comma = text.find(L',');
    name = Trim(text.substr(0, comma));
    description = comma == std::wstring::npos ? L"" : Trim(text.substr(comma + 1));
}

Acad::ErrorStatus AcDbLinetypeFile::ParseDash(const std::wstring& field, double& value)
{
    if (field.starts_with(L'['))
        return Fail(Acad::eNotImplemented, L"complex linetype elements are not supported: " + field);
    const wchar_t* begin = field.c_str();
    wchar_t* end = nullptr;
    value = std::wcstod(begin, &end);
    // wcstod leaves end at begin for an empty field, which would pass the end test, hence the
    // empty() check; "1.5x" fails the end test, and "inf" or "nan" fail isfinite.
    if (field.empty() || end != begin + field.size() || !std::isfinite(value))
        return Fail(Acad::eInvalidInput, L"not a dash length: \"" + field + L"\"");
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLinetypeFile::ParsePattern(const std::wstring& line, Definition& definition)
{
    std::vector<std::wstring> fields = SplitFields(line);
    // SplitFields always returns at least one field, so front() is never called on an empty
    // vector.
    if (fields.front() != L"A" && fields.front() != L"a")
        return Fail(Acad::eInvalidInput, L"the pattern does not start with the alignment \"A\"");
    // The element count is the fields after "A": "A" alone gives 0 and a 13th element exceeds
    // kMaxDashes.
    if (fields.size() < 2 || fields.size() - 1 > kMaxDashes)
        return Fail(Acad::eInvalidInput, L"a pattern has 1 to " + std::to_wstring(kMaxDashes) + L" elements");
    // On a later failure, dashes keeps the elements read up to that point.
    definition.dashes.clear();
    for (size_t i = 1; i < fields.size(); ++i)
    {
        double value = 0.0;
        if (Acad::ErrorStatus es = ParseDash(fields[i], value); es != Acad::eOk)
            return es;
        definition.dashes.push_back(value);
    }
    // "A" alignment puts a dash (or dot) at each end of a line.
    if (definition.dashes.front() < 0.0)
        return Fail(Acad::eInvalidInput, L"an \"A\" pattern starts with a dash or a dot, not a gap");
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLinetypeFile::find(const std::wstring& fileName, const std::wstring& name,
                                         Definition& definition)
{
    m_strFile = fileName;
    m_strError.clear();
    m_nLine = 0;
    CTextFileReader reader;
    if (reader.Open(fileName, false) != CTextFileReader::Ok)
        return Fail(Acad::eFileAccessErr, L"cannot be read as a linetype file");
    std::wstring line;
    bool found = false;
    while (reader.ReadLine(line))
    {
        ++m_nLine;
        // Once the name has matched, the next non-comment line settles the result: another header
        // means an empty pattern, anything else is parsed as the pattern.
        if (found && !IsComment(line))
            return Trim(line).starts_with(L'*')
                       ? Fail(Acad::eInvalidInput, L"the linetype \"" + definition.name + L"\" has no pattern")
                       : ParsePattern(Trim(line), definition);
        // Every header before the match is parsed, so definition's name and description are
        // overwritten by each header scanned.
        if (found || !Trim(line).starts_with(L'*'))
            continue;
        ParseHeader(line, definition.name, definition.description);
        found = CStrUtil::EqualNoCase(definition.name, name);
    }
    // ReadLine ending the loop can mean end of file or a failure; the status tells them apart.
    if (reader.GetStatus() != CTextFileReader::Ok)
        return Fail(Acad::eFileAccessErr, L"reading failed or the text is not GBK");
    // The match was the last non-comment line of the file.
    if (found)
        return Fail(Acad::eInvalidInput, L"the linetype \"" + definition.name + L"\" has no pattern");
    // A missing name belongs to no line, so the message carries no line number.
    m_nLine = 0;
    return Fail(Acad::eKeyNotFound, L"no linetype named \"" + name + L"\"");
}
