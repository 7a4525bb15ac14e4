/*
 * Turns a DXF drawing, read from a file or given as bytes, into a CDxfDocument. Read and ReadBytes
 * fill a CDxfScan with the bytes, and Run has a CDxfReader parse it before the document adopts it.
 * Parse rejects DWG files, reserves the tag store, picks the binary or the ASCII scanner and ends
 * with FinishScan. Each tag records offsets and lengths into the bytes and passes through AddTag,
 * which closes an object at every code-0 tag and gives it a role while tracking the current
 * section. Any error is thrown through Fail as a CDxfError, located by line in ASCII and by byte
 * offset in binary, and Run turns it into an empty document and a false result.
 */
#include <dxf/CDxfReader.h>

#include <dxf/CDxfDocument.h>
#include <dxf/CDxfValue.h>
#include <base/CFilePath.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <new>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The explicit length of 22 keeps the embedded zero byte as part of the sentinel; a constructor
// from a plain literal would stop at that zero.
const std::string_view kBinarySentinel("AutoCAD Binary DXF\r\n\x1a\0", 22);
const std::string_view kUtf8Bom("\xEF\xBB\xBF");
// Tags hold 32-bit offsets into the file's bytes.
const size_t kMaxFileSize = std::numeric_limits<uint32_t>::max() - 1;

std::wstring Num(long long n)
{
    return std::to_wstring(n);
}

// CR counts as a blank so that padding in a code line is skipped; LF never reaches here because
// every line ends at LF.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}
}

CDxfReader::CDxfReader(CDxfScan& scan) : m_scan(scan)
{
}

// The document is cleared first, so it is empty on every failure; LoadFile's errors are caught
// here because LoadFile runs outside Run's try block.
bool CDxfReader::Read(const std::wstring& path, CDxfDocument& doc, CDxfError& error)
{
    doc.Clear();
    CDxfScan scan;
    try
    {
        LoadFile(path, scan.m_strData);
    }
    catch (CDxfError& e)
    {
        error = e;
        error.SetFile(path);
        return false;
    }
    catch (const std::bad_alloc&)
    {
        error = CDxfError(CDxfError::None, 0, L"there is not enough memory to read the file");
        error.SetFile(path);
        return false;
    }
    return Run(scan, path, doc, error);
}

// The bytes are taken by value and moved into the scan, so a caller that moves its buffer in pays
// for no copy.
bool CDxfReader::ReadBytes(std::string bytes, const std::wstring& name, CDxfDocument& doc, CDxfError& error)
{
    doc.Clear();
    CDxfScan scan;
    scan.m_strData = std::move(bytes);
    return Run(scan, name, doc, error);
}

// A std::length_error comes from AddTag when the reserved tag store is full; every failure leaves
// the document empty and names the file in the error.
bool CDxfReader::Run(CDxfScan& scan, const std::wstring& name, CDxfDocument& doc, CDxfError& error)
{
    try
    {
        CDxfReader reader(scan);
        reader.Parse();
        // The scan is moved into the document only after the whole parse has succeeded.
        doc.Adopt(std::move(scan), name);
        return true;
    }
    catch (CDxfError& e)
    {
        error = e;
    }
    catch (const std::bad_alloc&)
    {
        error = CDxfError(CDxfError::None, 0, L"there is not enough memory to read the file");
    }
    catch (const std::length_error&)
    {
        error = CDxfError(CDxfError::None, 0, L"the drawing is too large to be read");
    }
    doc.Clear();
    error.SetFile(name);
    return false;
}

// The size is checked before any memory is reserved, and the loop reads until exactly st_size
// bytes are in.
void CDxfReader::LoadFile(const std::wstring& path, std::string& bytes)
{
    std::wstring why;
    CFileDescriptor fd = CFilePath::OpenRegular(path, O_RDONLY, why);
    if (!fd.IsOpen())
        throw CDxfError(CDxfError::None, 0, L"the file cannot be opened: " + why);
    struct stat st;
    if (fstat(fd.Get(), &st) != 0)
        throw CDxfError(CDxfError::None, 0, L"the file cannot be opened: " + CFilePath::ErrnoText(errno));
    if (static_cast<unsigned long long>(st.st_size) > kMaxFileSize)
        throw CDxfError(CDxfError::None, 0, L"the file is larger than 4 GB");
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < bytes.size())
    {
        ssize_t n = read(fd.Get(), bytes.data() + done, bytes.size() - done);
        // A read interrupted by a signal is retried without counting as a failure.
        if (n < 0 && errno == EINTR)
            continue;
        // A result of 0 before all bytes are in means the file ended early: it shrank after fstat.
        if (n <= 0)
        {
            int err = n < 0 ? errno : 0;
            throw CDxfError(CDxfError::None, 0,
                            err ? L"the file cannot be read: " + CFilePath::ErrnoText(err)
                                : L"the file became shorter while it was read");
        }
        done += static_cast<size_t>(n);
    }
}

void CDxfReader::Parse()
{
    const std::string& data = m_scan.m_strData;
    // These checks are repeated here because bytes given to ReadBytes never pass through LoadFile.
    if (data.empty())
        throw CDxfError(CDxfError::None, 0, L"the file is empty");
    if (data.size() > kMaxFileSize)
        throw CDxfError(CDxfError::None, 0, L"the file is larger than 4 GB");
    CheckNotDwg();
    ReserveTags();
    // Whichever format is found, the prefix length (sentinel, UTF-8 BOM or 0) is kept in the scan.
    if (std::string_view(data).starts_with(kBinarySentinel))
    {
        m_scan.m_bBinary = true;
        m_scan.m_nPrefixLen = kBinarySentinel.size();
        m_scan.m_bTwoByteCodes = DetectTwoByteCodes();
        ScanBinary(kBinarySentinel.size());
    }
    else
    {
        m_scan.m_nPrefixLen = std::string_view(data).starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0;
        ScanAscii(m_scan.m_nPrefixLen);
    }
    FinishScan();
}

// The tag store is never copied while it grows: room for as many tags as the
// file could hold at most (3 bytes per ASCII tag, 2 per binary one). Room
// that no tag takes is never touched, so it costs address space, not memory.
void CDxfReader::ReserveTags()
{
    const std::string& data = m_scan.m_strData;
    bool binary = std::string_view(data).starts_with(kBinarySentinel);
    // For example, a 3000-byte ASCII file reserves 3000 / 3 + 1 = 1001 tags, and a 1022-byte
    // binary file reserves (1022 - 22) / 2 + 1 = 501.
    m_scan.m_tags.reserve(binary ? (data.size() - kBinarySentinel.size()) / 2 + 1 : data.size() / 3 + 1);
}

void CDxfReader::CheckNotDwg() const
{
    std::string_view data(m_scan.m_strData);
    long long n = 0;
    // "AC" followed by four digits that make a number of 1000 or more, e.g. "AC1032" read as 1032,
    // is taken for a DWG header.
    if (data.size() >= 6 && data.starts_with("AC") && CDxfValue::IsIntText(data.substr(2, 4)) &&
        CDxfValue::ParseInt(data.substr(2, 4), n) && n >= 1000)
        throw CDxfError(CDxfError::None, 0,
                        L"this is a DWG drawing (" + std::wstring(data.begin(), data.begin() + 6) +
                            L"), not a DXF file; only DXF drawings can be opened");
}

// Each tag takes two lines; m_nWhere is the 1-based line of the code line, and the scan stops once
// AddTag has seen EOF. The tail position is where any bytes after EOF begin.
void CDxfReader::ScanAscii(size_t start)
{
    const size_t size = m_scan.m_strData.size();
    size_t pos = start;
    size_t line = 0;
    while (pos < size && !m_bDone)
    {
        size_t tagStart = pos;
        m_nWhere = ++line;
        size_t codeEnd, valueEnd;
        uint32_t codeEol, valueEol;
        size_t valueStart = ReadAsciiLine(pos, codeEnd, codeEol);
        // A code line with no LF after it counts as truncated even when it has content, since no
        // value line can follow.
        if (codeEol == 0)
            Fail(line, L"the file ends inside a group code line (is the file truncated?)");
        int code = ParseAsciiCode(pos, codeEnd);
        if (valueStart >= size)
            Fail(line, L"the file ends after group code " + Num(code) +
                           L" without its value (is the file truncated?)");
        ++line;
        pos = ReadAsciiLine(valueStart, valueEnd, valueEol);
        CheckAsciiValue(code, valueStart, valueEnd);
        // The head, which is the code line with its line ending, must fit in 255 bytes.
        if (valueStart - tagStart > 255)
            Fail(m_nWhere, L"the group code line is too long");
        AddTag(CDxfTag(code, static_cast<uint32_t>(tagStart), static_cast<uint32_t>(valueStart - tagStart),
                       static_cast<uint32_t>(valueEnd - valueStart), valueEol, false),
               m_nWhere);
    }
    m_scan.m_nTailPos = pos;
}

// A line ends at LF; a CR right before it belongs to the ending. Returns where
// the next line starts.
size_t CDxfReader::ReadAsciiLine(size_t pos, size_t& contentEnd, uint32_t& eolLen)
{
    const char* data = m_scan.m_strData.data();
    const size_t size = m_scan.m_strData.size();
    // With no LF left, the line runs to the end of the data, and eolLen 0 signals that it has no
    // ending.
    const void* nl = std::memchr(data + pos, '\n', size - pos);
    if (!nl)
    {
        contentEnd = size;
        eolLen = 0;
        return size;
    }
    size_t n = static_cast<size_t>(static_cast<const char*>(nl) - data);
    // The pos bound keeps a CR that belongs to the previous line out of this one; the LF and CRLF
    // counts decide the ending that FinishScan chooses.
    if (n > pos && data[n - 1] == '\r')
    {
        contentEnd = n - 1;
        eolLen = 2;
        ++m_nCrlf;
    }
    else
    {
        contentEnd = n;
        eolLen = 1;
        ++m_nLf;
    }
    return n + 1;
}

int CDxfReader::ParseAsciiCode(size_t begin, size_t end) const
{
    const char* data = m_scan.m_strData.data();
    size_t p = begin;
    while (p < end && IsBlank(data[p]))
        ++p;
    int code = 0;
    size_t digits = 0;
    // Only the first 6 digits are accumulated, so a long digit run cannot overflow code. For
    // example, "001071" has 6 digits and is rejected as out of range even though its value is
    // 1071, while "  10 " gives 10.
    for (; p < end && data[p] >= '0' && data[p] <= '9'; ++p, ++digits)
        if (digits < 6)
            code = code * 10 + (data[p] - '0');
    while (p < end && IsBlank(data[p]))
        ++p;
    std::string_view text(data + begin, end - begin);
    if (digits == 0 || p != end)
        Fail(m_nWhere, CDxfError::Quote(text) + L" is not a group code");
    if (digits > 5 || !CDxfGroupType::IsValidCode(code))
        Fail(m_nWhere, L"the group code " + CDxfError::Quote(CDxfValue::TrimBlanks(text)) + L" is outside 0 to 1071");
    return code;
}

void CDxfReader::CheckAsciiValue(int code, size_t begin, size_t end) const
{
    CDxfGroupType::Kind kind = CDxfGroupType::Of(code);
    // Texts, handles and chunks are not checked; every other kind must read as a real or an
    // integer, and the error points to the value line, m_nWhere + 1.
    if (kind == CDxfGroupType::String || kind == CDxfGroupType::Handle || kind == CDxfGroupType::Binary)
        return;
    std::string_view value(m_scan.m_strData.data() + begin, end - begin);
    if (kind == CDxfGroupType::Real && !CDxfValue::IsRealText(value))
        Fail(m_nWhere + 1, L"the value " + CDxfError::Quote(value) + L" of group code " + Num(code) + L" is not a number");
    if (kind != CDxfGroupType::Real && !CDxfValue::IsIntText(value))
        Fail(m_nWhere + 1, L"the value " + CDxfError::Quote(value) + L" of group code " + Num(code) + L" is not an integer");
}

// R12 writes group codes in one byte, later versions in two. The version
// decides, read from $ACADVER near the start; without it, the first tag
// (0, SECTION) shows the width by its second byte.
bool CDxfReader::DetectTwoByteCodes() const
{
    std::string_view data(m_scan.m_strData);
    std::string_view start = data.substr(0, std::min<size_t>(data.size(), 2048));
    // Only the first 2048 bytes are searched. After the name's zero comes the value's code 1: the
    // bytes 1,'A' mean one-byte codes, and the bytes 1,0,'A' mean two-byte codes. The at + 12
    // bound keeps p + 2 inside the data.
    size_t at = start.find(std::string_view("$ACADVER\0", 9));
    if (at != std::string_view::npos && at + 12 < data.size())
    {
        size_t p = at + 9;
        if (data[p] == 1 && data[p + 1] == 'A')
            return false;
        if (data[p] == 1 && data[p + 1] == 0 && data[p + 2] == 'A')
            return true;
    }
    size_t first = kBinarySentinel.size();
    // A leading 0xFF is the one-byte form's escape for a wide code; otherwise a zero second byte
    // is the high byte of code 0 in the two-byte form.
    if (data.size() > first + 1 && static_cast<unsigned char>(data[first]) == 0xFF)
        return false;
    return data.size() > first + 1 && data[first + 1] == 0;
}

void CDxfReader::ScanBinary(size_t start)
{
    const unsigned char* data = reinterpret_cast<const unsigned char*>(m_scan.m_strData.data());
    const size_t size = m_scan.m_strData.size();
    const bool two = m_scan.m_bTwoByteCodes;
    size_t pos = start;
    while (pos < size && !m_bDone)
    {
        size_t tagStart = pos;
        m_nWhere = pos;
        int code;
        // After the 0xFF escape, two bytes follow as a little-endian code. For example, FF E8 03
        // gives 0xE8 | 0x03 << 8 = 1000.
        if (two || data[pos] == 0xFF)
        {
            size_t at = two ? pos : pos + 1;
            if (at + 2 > size)
                Fail(pos, L"the file ends inside a group code (is the file truncated?)");
            code = data[at] | (data[at + 1] << 8);
            pos = at + 2;
        }
        else
            code = data[pos++];
        if (!CDxfGroupType::IsValidCode(code))
            Fail(tagStart, L"the group code " + Num(code) + L" is outside 0 to 1071");
        uint32_t headExtra, trailer;
        size_t valueEnd = BinaryValueEnd(code, pos, headExtra, trailer);
        size_t valueStart = pos + headExtra;
        AddTag(CDxfTag(code, static_cast<uint32_t>(tagStart), static_cast<uint32_t>(valueStart - tagStart),
                       static_cast<uint32_t>(valueEnd - valueStart), trailer, false),
               tagStart);
        // The next tag starts after the value and its trailer, which is the terminating zero of a
        // text.
        pos = valueEnd + trailer;
    }
    m_scan.m_nTailPos = pos;
}

// Where the value that starts at pos ends; a chunk's length byte counts to
// the head, a text's terminating zero to the trailer.
size_t CDxfReader::BinaryValueEnd(int code, size_t pos, uint32_t& headExtra, uint32_t& trailer) const
{
    const std::string& data = m_scan.m_strData;
    const std::wstring truncated = L"the file ends inside the value of group code " + Num(code) +
                                   L" (is the file truncated?)";
    CDxfGroupType::Kind kind = CDxfGroupType::Of(code);
    headExtra = trailer = 0;
    // A chunk's first byte gives its length, so a length byte of 4 at pos ends the value at pos +
    // 5 with a head extra of 1.
    if (kind == CDxfGroupType::Binary)
    {
        if (pos >= data.size())
            Fail(m_nWhere, truncated);
        headExtra = 1;
        size_t end = pos + 1 + static_cast<unsigned char>(data[pos]);
        if (end > data.size())
            Fail(m_nWhere, truncated);
        return end;
    }
    // Kinds with a fixed binary size take exactly that many bytes; any other kind is a text that
    // is ended by a zero byte.
    if (size_t n = static_cast<size_t>(CDxfGroupType::BinarySize(kind)))
    {
        if (pos + n > data.size())
            Fail(m_nWhere, truncated);
        return pos + n;
    }
    // pos may equal the size at the end of the data, so memchr is called only while bytes remain.
    const void* zero = pos < data.size() ? std::memchr(data.data() + pos, 0, data.size() - pos) : nullptr;
    if (!zero)
        Fail(m_nWhere, truncated);
    trailer = 1;
    return static_cast<size_t>(static_cast<const char*>(zero) - data.data());
}

std::string_view CDxfReader::ValueOf(const CDxfTag& tag) const
{
    return std::string_view(m_scan.m_strData).substr(tag.GetPos() + tag.GetHeadLen(), tag.GetValueLen());
}

void CDxfReader::AddTag(const CDxfTag& tag, size_t where)
{
    std::vector<CDxfTag>& tags = m_scan.m_tags;
    // Reaching the capacity is refused rather than letting the vector grow, because growth would
    // reallocate the tag store that ReserveTags sized to be filled in place.
    if (tags.size() == tags.capacity())
        throw std::length_error("more tags than the file can hold");
    if (tag.GetCode() != 0)
    {
        tags.push_back(tag);
        return;
    }
    // Each code-0 tag starts a new object, so the object gathered so far is closed first, except
    // at a stray header end.
    if (IsStrayHeaderEnd(tag))
    {
        // The stray end's first index goes to m_strayEnds, and those tags get no role of their
        // own; the new ENDSEC starts the object that later closes the section.
        m_scan.m_strayEnds.push_back(m_nObjectFirst);
        m_nObjectFirst = tags.size();
    }
    else
        FinishObject();
    m_nObjectWhere = where;
    tags.push_back(tag);
    // EOF is recognised only outside a section; inside one, RoleOf reports the missing ENDSEC
    // instead.
    if (!m_bInSection && CDxfValue::TrimBlanks(ValueOf(tag)) == "EOF")
    {
        FinishObject();
        m_bDone = true;
    }
}

// Some versions of a widespread DXF library write (0, ENDSEC) after
// $HANDSEED and then go on with the header's variables up to the true
// ENDSEC. The stray end is known by the variables after it and by the end
// that follows them; its tags stay in the header.
bool CDxfReader::IsStrayHeaderEnd(const CDxfTag& next) const
{
    const std::vector<CDxfTag>& tags = m_scan.m_tags;
    const size_t first = m_nObjectFirst;
    // m_bInSection is still true here because the stray ENDSEC's object has not been closed yet,
    // so RoleOf has not ended the section.
    return m_bInSection && tags.size() > first + 1 && tags[first].GetCode() == 0 && tags[first + 1].GetCode() == 9 &&
           m_strSection == "HEADER" && CDxfValue::TrimBlanks(ValueOf(tags[first])) == "ENDSEC" &&
           CDxfValue::TrimBlanks(ValueOf(next)) == "ENDSEC";
}

void CDxfReader::FinishObject()
{
    size_t first = m_nObjectFirst;
    size_t count = m_scan.m_tags.size() - first;
    // The count is 0 for the first tag of the file and right after a stray end; no role is added
    // then.
    if (count == 0)
        return;
    m_nObjectFirst = m_scan.m_tags.size();
    m_scan.m_roles.push_back(RoleOf(first, count));
}

CDxfScan::Role CDxfReader::RoleOf(size_t first, size_t count)
{
    const CDxfTag& head = m_scan.m_tags[first];
    // Only the first object can start with a tag that is not code 0, since every later object
    // begins at a code-0 tag.
    if (head.GetCode() != 0)
        return CDxfScan::Preamble;   // comments before the first section
    std::string_view type = CDxfValue::TrimBlanks(ValueOf(head));
    if (!m_bInSection)
    {
        if (type == "SECTION")
            return OpenSection(first, count);
        if (type == "EOF")
            return CDxfScan::Eof;
        Fail(m_nObjectWhere, CDxfError::Quote(type) + L" stands outside a section, where SECTION or EOF belongs");
    }
    if (type == "ENDSEC")
    {
        m_bInSection = false;
        return CDxfScan::SectionEnd;
    }
    // SECTION or EOF inside a section means the current section lacks its ENDSEC.
    if (type == "SECTION" || type == "EOF")
        Fail(m_nObjectWhere, L"the section " + CDxfError::Quote(m_strSection) + L" has no ENDSEC");
    return CDxfScan::SectionMember;
}

CDxfScan::Role CDxfReader::OpenSection(size_t first, size_t count)
{
    // The name is kept for IsStrayHeaderEnd's HEADER test and for error messages.
    if (count < 2 || m_scan.m_tags[first + 1].GetCode() != 2)
        Fail(m_nObjectWhere, L"a SECTION without its name (group code 2)");
    m_bInSection = true;
    m_strSection = CDxfValue::TrimBlanks(ValueOf(m_scan.m_tags[first + 1]));
    return CDxfScan::SectionHead;
}

void CDxfReader::FinishScan()
{
    FinishObject();
    // Errors at the end point to the data size in binary and to the last code line in ASCII.
    size_t end = m_scan.m_bBinary ? m_scan.m_strData.size() : m_nWhere;
    if (!m_bDone && m_bInSection)
        Fail(end, L"the file ends inside the section " + CDxfError::Quote(m_strSection) +
                      L", without ENDSEC and EOF (is the file truncated?)");
    if (!m_bDone)
        Fail(end, L"the file ends without EOF (is the file truncated, or not a DXF drawing?)");
    if (!m_scan.m_bBinary)
        m_scan.m_strEol = m_nLf > m_nCrlf ? "\n" : "\r\n";
    else
        m_scan.m_strEol.clear();
}

void CDxfReader::Fail(size_t where, const std::wstring& message) const
{
    // The error's unit follows the format: byte offsets for binary, line numbers for ASCII.
    throw CDxfError(m_scan.m_bBinary ? CDxfError::Offset : CDxfError::Line, where, message);
}
