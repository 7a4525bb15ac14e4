/*
 * Holds the file-name and file functions as table rows that read their first argument as a path or
 * pattern. The name functions only cut the text at '/' and '.', and never touch the disk. The time
 * functions take the first match of CFileFinder. The size, line count and line index functions
 * open the file through CTextFileReader and turn its status into a value, a fallback (-1 or
 * empty), or a refusal when the text is not GBK.
 */
#include <text/CQEXFileFunctions.h>

#include <base/CFileFinder.h>
#include <base/CFileTimes.h>
#include <base/CNumText.h>
#include <text/CQEXFunctionCall.h>
#include <text/CQEXTimeFunctions.h>
#include <base/CStrUtil.h>
#include <base/CTextFileReader.h>

namespace
{
// Position of the last '/' of a path, or npos.
size_t LastSeparator(const std::wstring& path)
{
    return path.rfind(L'/');
}

// field points to a CFileTimes member, so the three time functions share one lookup. A pattern
// that matches nothing, or times that cannot be read, give 0.
long long FileTime(const std::wstring& pattern, long long CFileTimes::*field)
{
    std::wstring path;
    CFileTimes times;
    if (!CFileFinder::FindFirst(pattern, path) || !CFileTimes::Get(path, times))
        return 0;
    return times.*field;
}

// 0 when the functions give their values: for a file that was read, and
// for one that is not read at all (missing, a folder, FIFO or device, or
// beyond the reading bound), which gives the value of an unreadable file.
// The refusal code for a file whose text is not GBK.
int Refusal(CQEXFunctionCall& call, const std::wstring& path, int status)
{
    if (status != CTextFileReader::BadText)
        return 0;
    return call.Refuse(CStrUtil::Format(L"%s函数不能读取%s: 不是GBK文本", call.GetName(), path));
}

template <std::wstring (*F)(const std::wstring&)>
int RunName(CQEXFunctionCall& call)
{
    return call.SetSValue(F(call.GetSValue(0)));
}

template <long long (*F)(const std::wstring&)>
int RunTime(CQEXFunctionCall& call)
{
    // The raw seconds, including 0 for no match, go through CQEXTimeFunctions::ToTimeValue before
    // they are stored as an integer.
    return call.SetIValue(CQEXTimeFunctions::ToTimeValue(F(call.GetSValue(0))));
}

// Files of 2 GiB and more keep the largest size the integer type holds.
int RunFileSize(CQEXFunctionCall& call)
{
    const std::wstring path = call.GetSValue(0);
    long long size = 0;
    const int status = CQEXFileFunctions::Base_GetFileSize(path, size);
    // Refusal comes first: a non-zero result ends the call with the refusal code before any value
    // is stored.
    if (int refused = Refusal(call, path, status))
        return refused;
    // Any status that is neither Ok nor refused gives -1.
    return call.SetIValue(status == CTextFileReader::Ok ? CNumText::ToInt(static_cast<double>(size)) : -1);
}

int RunFileLineCount(CQEXFunctionCall& call)
{
    const std::wstring path = call.GetSValue(0);
    int count = -1;
    const int status = CQEXFileFunctions::Base_GetFileLineCount(path, count);
    if (int refused = Refusal(call, path, status))
        return refused;
    return call.SetIValue(status == CTextFileReader::Ok ? count : -1);
}

int RunFileLineIndex(CQEXFunctionCall& call)
{
    const std::wstring path = call.GetSValue(0);
    const int n = call.GetIValue(1);
    std::wstring line;
    // An n below 1 gives an empty text without opening the file, so no refusal can come from it.
    if (n < 1)
        return call.SetSValue(line);
    const int status = CQEXFileFunctions::Base_GetFileLineString(path, n, line);
    if (int refused = Refusal(call, path, status))
        return refused;
    return call.SetSValue(status == CTextFileReader::Ok ? line : std::wstring());
}

// The lines are read only to count them, and a failing read also ends the loop, so the callers
// check GetStatus before they trust the count.
int CountLines(CTextFileReader& reader)
{
    int count = 0;
    std::string line;
    while (reader.ReadLine(line))
        ++count;
    return count;
}

const CQEXFunctionEntry kFileFunctions[] = {
    {L"filename", 1, RunName<CQEXFileFunctions::Base_GetFileName>},
    {L"filepath", 1, RunName<CQEXFileFunctions::Base_GetFilePath>},
    {L"pathname", 1, RunName<CQEXFileFunctions::Base_GetPathName>},
    {L"filetitle", 1, RunName<CQEXFileFunctions::Base_GetFileTitle>},
    {L"fileext", 1, RunName<CQEXFileFunctions::Base_GetFileExt>},
    {L"filetimec", 1, RunTime<CQEXFileFunctions::Base_GetFileTimeC>},
    {L"filetimem", 1, RunTime<CQEXFileFunctions::Base_GetFileTimeM>},
    {L"filetimea", 1, RunTime<CQEXFileFunctions::Base_GetFileTimeA>},
    {L"filesize", 1, RunFileSize},
    {L"filelinecount", 1, RunFileLineCount},
    {L"filelineindex", 2, RunFileLineIndex},
};
}

std::span<const CQEXFunctionEntry> CQEXFileFunctions::GetTable()
{
    return kFileFunctions;
}

std::wstring CQEXFileFunctions::Base_GetFilePath(const std::wstring& path)
{
    const size_t sep = LastSeparator(path);
    // The path part keeps its trailing '/': "a/b.txt" gives "a/". A path without '/' comes back
    // whole.
    return sep == std::wstring::npos ? path : path.substr(0, sep + 1);
}

std::wstring CQEXFileFunctions::Base_GetFileName(const std::wstring& path)
{
    const size_t sep = LastSeparator(path);
    return sep == std::wstring::npos ? path : path.substr(sep + 1);
}

std::wstring CQEXFileFunctions::Base_GetFileTitle(const std::wstring& path)
{
    const std::wstring name = Base_GetFileName(path);
    // The name is cut at its first point, so "b.tar.gz" gives "b". A name without '.' is its own
    // title, because find gives npos and substr keeps everything.
    return name.substr(0, name.find(L'.'));
}

std::wstring CQEXFileFunctions::Base_GetFileExt(const std::wstring& path)
{
    const std::wstring name = Base_GetFileName(path);
    const size_t dot = name.find(L'.');
    // "b.tar.gz" gives "tar.gz", while a name without '.' comes back whole as its extension.
    return dot == std::wstring::npos ? name : name.substr(dot + 1);
}

std::wstring CQEXFileFunctions::Base_GetPathName(const std::wstring& path)
{
    return path;
}

long long CQEXFileFunctions::Base_GetFileTimeC(const std::wstring& pattern)
{
    return FileTime(pattern, &CFileTimes::m_nCreated);
}

long long CQEXFileFunctions::Base_GetFileTimeM(const std::wstring& pattern)
{
    return FileTime(pattern, &CFileTimes::m_nModified);
}

long long CQEXFileFunctions::Base_GetFileTimeA(const std::wstring& pattern)
{
    return FileTime(pattern, &CFileTimes::m_nAccessed);
}

// The size needs no reading, so a file beyond the reading bound has one too.
int CQEXFileFunctions::Base_GetFileSize(const std::wstring& path, long long& size)
{
    CTextFileReader reader;
    const int status = reader.Open(path, true, false);
    if (status == CTextFileReader::Ok)
        size = reader.GetSize();
    return status;
}

int CQEXFileFunctions::Base_GetFileLineCount(const std::wstring& path, int& count)
{
    CTextFileReader reader;
    // On an open failure, count keeps what the caller put there (-1 in RunFileLineCount).
    if (reader.Open(path, true) != CTextFileReader::Ok)
        return reader.GetStatus();
    const int lines = CountLines(reader);
    if (reader.GetStatus() == CTextFileReader::Ok)
        count = lines;
    return reader.GetStatus();
}

// Counts the lines first, then reads from the start to the wanted one, so
// only that line is decoded.
int CQEXFileFunctions::Base_GetFileLineString(const std::wstring& path, int n, std::wstring& line)
{
    CTextFileReader reader;
    if (reader.Open(path, true) != CTextFileReader::Ok)
        return reader.GetStatus();
    const int count = CountLines(reader);
    // A count of 0 has to stop here, because the modulo below divides by it.
    if (reader.GetStatus() != CTextFileReader::Ok || count == 0 || n < 1)
    {
        line.clear();
        return reader.GetStatus();
    }
    // Counting read to the end, so the reader must go back to the start before it can skip to the
    // wanted line.
    if (!reader.Rewind())
        return CTextFileReader::ReadFailed;
    std::string skipped;
    // With 4 lines and n = 6, (6 - 1) % 4 = 1 line is skipped, and the second line is read.
    for (int i = 0; i < (n - 1) % count; ++i)
        reader.ReadLine(skipped);
    std::wstring wanted;
    // line is written only when the read succeeds, so a failure leaves the caller's text
    // unchanged.
    if (reader.ReadLine(wanted))
        line = wanted;
    return reader.GetStatus();
}
