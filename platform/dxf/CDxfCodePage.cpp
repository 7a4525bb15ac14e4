/*
 * Converts a drawing's text values between file bytes and wide strings. Select fixes the encoding
 * from $DWGCODEPAGE and the version and empties both caches, so it comes before any Decode or
 * Encode. Decode passes plain ASCII straight through. Otherwise it tries a recent result, then
 * CCodePage on the whole text, then a byte-by-byte fallback, and finally expands \U+ and \M+
 * escapes. Encode mirrors this: when the whole text fails, it goes one character at a time and
 * writes each character the encoding lacks as a \U+ escape. Outside UTF-8, both directions keep a
 * small ring of recent conversions.
 */
#include <dxf/CDxfCodePage.h>

#include <base/CCodePage.h>
#include <base/CStrUtil.h>

#include <algorithm>
#include <cstring>

namespace
{
// Pairs a $DWGCODEPAGE spelling with the name CCodePage converts by; several spellings map to the
// same name.
struct CodePageName
{
    const char* dxf;
    const char* iconv;
};

// $DWGCODEPAGE values that AutoCAD writes, with glibc's name for each.
// "ASCII" drawings are written in plain ASCII so that anything else becomes
// an escape; reading them accepts nothing beyond ASCII without complaint.
const CodePageName kNames[] = {
    {"ANSI_874", "CP874"},       {"ANSI_932", "CP932"},       {"ANSI_936", "GBK"},
    {"ANSI_949", "CP949"},       {"ANSI_950", "CP950"},       {"ANSI_1250", "CP1250"},
    {"ANSI_1251", "CP1251"},     {"ANSI_1252", "CP1252"},     {"ANSI_1253", "CP1253"},
    {"ANSI_1254", "CP1254"},     {"ANSI_1255", "CP1255"},     {"ANSI_1256", "CP1256"},
    {"ANSI_1257", "CP1257"},     {"ANSI_1258", "CP1258"},     {"ANSI_1361", "JOHAB"},
    {"DOS437", "CP437"},         {"DOS850", "CP850"},         {"DOS852", "CP852"},
    {"DOS855", "CP855"},         {"DOS857", "CP857"},         {"DOS860", "CP860"},
    {"DOS861", "CP861"},         {"DOS863", "CP863"},         {"DOS864", "CP864"},
    {"DOS865", "CP865"},         {"DOS866", "CP866"},         {"DOS869", "CP869"},
    {"DOS932", "CP932"},         {"MAC-ROMAN", "MACINTOSH"},  {"BIG5", "BIG5"},
    {"KSC5601", "CP949"},        {"JOHAB", "JOHAB"},          {"GB2312", "GB2312"},
    {"ISO8859-1", "ISO-8859-1"}, {"ISO8859-2", "ISO-8859-2"}, {"ISO8859-3", "ISO-8859-3"},
    {"ISO8859-4", "ISO-8859-4"}, {"ISO8859-5", "ISO-8859-5"}, {"ISO8859-6", "ISO-8859-6"},
    {"ISO8859-7", "ISO-8859-7"}, {"ISO8859-8", "ISO-8859-8"}, {"ISO8859-9", "ISO-8859-9"},
    {"ISO8859-10", "ISO-8859-10"}, {"ASCII", "ASCII"},       {"UTF8", "UTF-8"},
    {"UTF-8", "UTF-8"},
};

// Code pages of the \M+n escape, by n.
const char* const kMifPages[] = {nullptr, "CP932", "CP950", "CP949", "JOHAB", "GBK"};

// Names compare without case, '_' and '-' alike ("dos932", "MAC_ROMAN").
char Fold(char c)
{
    // Only ASCII letters are upper-cased and only '_' is changed, to '-', so "mac_roman" matches
    // "MAC-ROMAN".
    if (c >= 'a' && c <= 'z')
        return static_cast<char>(c - 'a' + 'A');
    return c == '_' ? '-' : c;
}

bool SameName(std::string_view a, const char* b)
{
    // Lengths must match first because Fold maps one character to one, so "ISO8859-1" cannot match
    // "ISO8859-10".
    if (a.size() != std::strlen(b))
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Fold(a[i]) != Fold(b[i]))
            return false;
    return true;
}

// Four hex digits at text[pos], or -1.
long Hex4(const std::wstring& text, size_t pos)
{
    // Too few characters left gives -1 instead of reading past the end; "00E9" gives 0*16+0, then
    // 14, then 14*16+9 = 233.
    if (pos + 4 > text.size())
        return -1;
    long v = 0;
    for (size_t i = pos; i < pos + 4; ++i)
    {
        int d = CStrUtil::HexValue(text[i]);
        if (d < 0)
            return -1;
        v = v * 16 + d;
    }
    return v;
}

bool IsHighSurrogate(long c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(long c) { return c >= 0xDC00 && c <= 0xDFFF; }

// "\U+XXXX" at pos: the character (a surrogate pair of two escapes joined)
// and the escape's length, or 0.
size_t ReadUnicodeEscape(const std::wstring& text, size_t pos, wchar_t& c)
{
    // The first escape accepts either case of the letter U.
    if (text.compare(pos, 3, L"\\U+") != 0 && text.compare(pos, 3, L"\\u+") != 0)
        return 0;
    long v = Hex4(text, pos + 3);
    if (v < 0)
        return 0;
    // A high surrogate is joined only with a directly following "\U+" escape that holds a low
    // surrogate; otherwise it is returned alone as a 7-character escape.
    if (IsHighSurrogate(v) && text.compare(pos + 7, 3, L"\\U+") == 0)
    {
        long low = Hex4(text, pos + 10);
        if (IsLowSurrogate(low))
        {
            // "\U+D83D\U+DE00" gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600 and consumes 14
            // characters.
            c = static_cast<wchar_t>(0x10000 + ((v - 0xD800) << 10) + (low - 0xDC00));
            return 14;
        }
    }
    c = static_cast<wchar_t>(v);
    return 7;
}

// "\M+nXXXX" at pos: a double-byte character of the code page n.
size_t ReadMifEscape(const std::wstring& text, size_t pos, wchar_t& c)
{
    // Needs eight characters: "\M+", one page digit and four hex digits.
    if (text.compare(pos, 3, L"\\M+") != 0 || pos + 8 > text.size())
        return 0;
    int page = text[pos + 3] - L'0';
    long v = Hex4(text, pos + 4);
    // Only pages 1 to 5 index kMifPages; any other digit leaves the escape as plain text.
    if (page < 1 || page > 5 || v < 0)
        return 0;
    // The four hex digits are two bytes, high first: "\M+1815C" decodes the bytes 0x81 0x5C in
    // kMifPages[1].
    std::string bytes{static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
    std::wstring decoded;
    // Anything other than exactly one decoded character rejects the escape.
    if (!CCodePage::Decode(bytes, kMifPages[page], decoded) || decoded.size() != 1)
        return 0;
    c = decoded[0];
    return 8;
}

void ExpandEscapes(std::wstring& text)
{
    // Without a backslash there can be no escape, so the text is left as it is with no copy.
    if (text.find(L'\\') == std::wstring::npos)
        return;
    std::wstring out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();)
    {
        wchar_t c = 0;
        // At a backslash the Unicode form is tried first, then \M+. A backslash that starts
        // neither is copied as itself, and scanning resumes one character later.
        size_t len = text[pos] == L'\\' ? ReadUnicodeEscape(text, pos, c) : 0;
        if (len == 0 && text[pos] == L'\\')
            len = ReadMifEscape(text, pos, c);
        out += len ? c : text[pos];
        pos += len ? len : 1;
    }
    text.swap(out);
}

void AppendEscape(unsigned long c, std::string& out)
{
    // Writes four upper-case hex digits, most significant first, so 0xE9 becomes "\U+00E9"; bits
    // above the low 16 are dropped.
    static const char kDigits[] = "0123456789ABCDEF";
    out += "\\U+";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += kDigits[(c >> shift) & 15];
}
}

bool CDxfCodePage::IsAscii(const std::wstring& text)
{
    // A negative wchar_t also fails, so only U+0000 to U+007F count.
    return std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= 0 && c < 0x80; });
}

bool CDxfCodePage::IsPlainAscii(std::string_view bytes)
{
    // A backslash rules out the fast path because it may start an escape that Decode must expand.
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80 || c == '\\')
            return false;
    return true;
}

const char* CDxfCodePage::IconvName(std::string_view dwgCodePage)
{
    if (dwgCodePage.empty())
        return "CP1252";
    for (const CodePageName& name : kNames)
        if (SameName(dwgCodePage, name.dxf))
            return name.iconv;
    return nullptr;
}

bool CDxfCodePage::Select(std::string_view dwgCodePage, int version)
{
    // The caches are emptied so that results converted with the previous encoding are not returned
    // for the new one.
    m_decoded.clear();
    m_encoded.clear();
    m_nNextDecoded = m_nNextEncoded = 0;
    // From 1021 on the name is ignored: Select("", 1021) picks UTF-8, while Select("ANSI_1251",
    // 1018) picks CP1251.
    m_bUtf8 = version >= 1021;
    m_bWindowsSingleByte = false;
    if (m_bUtf8)
    {
        m_pszEncoding = "UTF-8";
        return true;
    }
    const char* name = IconvName(dwgCodePage);
    // On failure m_pszEncoding keeps its old value, although m_bUtf8 and m_bWindowsSingleByte have
    // already been reset.
    if (!name || !CCodePage::IsKnown(name))
        return false;
    m_pszEncoding = name;
    // The "CP125" prefix covers CP1250 to CP1258; together with CP874, these are the pages whose
    // unassigned bytes IsUnassignedControl passes through.
    m_bWindowsSingleByte = std::strcmp(name, "CP874") == 0 || std::strncmp(name, "CP125", 5) == 0;
    return true;
}

bool CDxfCodePage::Decode(std::string_view bytes, std::wstring& out) const
{
    // Plain ASCII maps byte for byte, needs no conversion or escape expansion, and is not cached.
    if (IsPlainAscii(bytes))
    {
        out.assign(bytes.begin(), bytes.end());
        return true;
    }
    // A cache hit returns the stored text, whose escapes are already expanded, together with the
    // clean flag it was stored with.
    if (!m_bUtf8)
        for (const Converted& known : m_decoded)
            if (known.bytes == bytes)
            {
                out = known.text;
                return known.clean;
            }
    // Only when the whole text fails to convert does the per-character fallback run, and its
    // result becomes the return value.
    bool ok = DecodeBytes(bytes, out) || DecodeLenient(bytes, out);
    ExpandEscapes(out);
    if (!m_bUtf8)
        Remember(m_decoded, m_nNextDecoded, bytes, out, ok);
    return ok;
}

// Fills the vector up to kRecent entries, then overwrites slots in turn: next cycles from 0 to 15,
// so the 17th entry replaces slot 0.
void CDxfCodePage::Remember(std::vector<Converted>& recent, size_t& next, std::string_view bytes,
                            const std::wstring& text, bool clean)
{
    if (recent.size() < kRecent)
        recent.push_back({std::string(bytes), text, clean});
    else
        recent[next] = {std::string(bytes), text, clean};
    next = (next + 1) % kRecent;
}

bool CDxfCodePage::DecodeBytes(std::string_view bytes, std::wstring& out) const
{
    return m_bUtf8 ? CCodePage::FromUtf8(bytes, out) : CCodePage::Decode(bytes, m_pszEncoding, out);
}

// Character by character: one byte, else two (the double-byte code pages),
// else the byte as Windows reads an unassigned one, else U+FFFD for the
// byte. False when a byte became U+FFFD, for the caller to pass on.
bool CDxfCodePage::DecodeLenient(std::string_view bytes, std::wstring& out) const
{
    out.clear();
    bool clean = true;
    std::wstring piece;
    for (size_t pos = 0; pos < bytes.size();)
    {
        size_t len = 0;
        // Tries prefixes from one byte up to four and takes the first that decodes to exactly one
        // character, so a multi-byte character is consumed whole.
        for (size_t n = 1; n <= 4 && pos + n <= bytes.size() && len == 0; ++n)
            if (DecodeBytes(bytes.substr(pos, n), piece) && piece.size() == 1)
                len = n;
        const auto byte = static_cast<unsigned char>(bytes[pos]);
        if (len)
            out += piece[0];
        else if (IsUnassignedControl(byte))
            out += static_cast<wchar_t>(byte);
        else
            out += L'\uFFFD';
        // A byte passed through as a control character keeps the text clean; only a U+FFFD makes
        // the result false.
        clean = clean && (len || IsUnassignedControl(byte));
        pos += len ? len : 1;
    }
    return clean;
}

// Windows' single-byte code pages read a byte from 0x80 to 0x9F that stands
// for no character as the control character of that number, and write that
// character back as the byte, so such a text keeps its bytes through an edit.
bool CDxfCodePage::IsUnassignedControl(unsigned long c) const
{
    // The single byte is decoded by the code page itself, so a byte between 0x80 and 0x9F that the
    // page assigns decodes normally and does not count.
    std::wstring ignored;
    return m_bWindowsSingleByte && c >= 0x80 && c <= 0x9F &&
           !CCodePage::Decode(std::string(1, static_cast<char>(c)), m_pszEncoding, ignored);
}

std::string CDxfCodePage::Encode(const std::wstring& text) const
{
    std::string out;
    // ASCII text is narrowed byte for byte and is not cached.
    if (IsAscii(text))
        return std::string(text.begin(), text.end());
    if (m_bUtf8)
        return CCodePage::ToUtf8(text, out) ? out : EncodeEach(text);
    for (const Converted& known : m_encoded)
        if (known.text == text)
            return known.bytes;
    // The result is cached whether it came from one whole conversion or from EncodeEach.
    if (!CCodePage::Encode(text, m_pszEncoding, out))
        out = EncodeEach(text);
    Remember(m_encoded, m_nNextEncoded, out, text, true);
    return out;
}

std::string CDxfCodePage::EncodeEach(const std::wstring& text) const
{
    std::string out;
    for (wchar_t c : text)
        EncodeChar(c, out);
    return out;
}

void CDxfCodePage::EncodeChar(wchar_t c, std::string& out) const
{
    std::string bytes;
    std::wstring one(1, c);
    // Each character is tried alone, so one character the encoding cannot hold leaves the others
    // encoded normally.
    bool ok = m_bUtf8 ? CCodePage::ToUtf8(one, bytes) : CCodePage::Encode(one, m_pszEncoding, bytes);
    if (ok)
    {
        out += bytes;
        return;
    }
    unsigned long u = static_cast<unsigned long>(c);
    // An unassigned 0x80 to 0x9F control is written back as that same byte, matching how
    // IsUnassignedControl let it through on reading.
    if (IsUnassignedControl(u))
        out += static_cast<char>(u);
    else if (u > 0xFFFF && u <= 0x10FFFF)
    {
        // Above U+FFFF the two escapes hold its UTF-16 surrogates: U+1F600 gives "\U+D83D\U+DE00",
        // which ReadUnicodeEscape joins back into one character. Values beyond U+10FFFF are
        // written as the escape of U+FFFD.
        AppendEscape(0xD800 + ((u - 0x10000) >> 10), out);
        AppendEscape(0xDC00 + ((u - 0x10000) & 0x3FF), out);
    }
    else
        AppendEscape(u > 0xFFFF ? 0xFFFD : u, out);
}
