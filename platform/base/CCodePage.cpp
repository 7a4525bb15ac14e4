#include <base/CCodePage.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iconv.h>
#include <string>
#include <vector>

namespace
{
// glibc's name for its in-memory wide character form (UCS-4 in host order),
// which is exactly std::wstring's layout here.
const char* const kWide = "WCHAR_T";

// glibc's "GBK" is the Windows code page 936 mapping, euro sign at 0x80
// included, which is what the files of the system hold.
const char* const kGbk = "GBK";

bool SetError(std::wstring* error, const std::wstring& text)
{
    if (error)
        *error = text;
    return false;
}

std::wstring Hex(unsigned long value, int digits)
{
    wchar_t buf[16];
    std::swprintf(buf, 16, L"%0*lX", digits, value);
    return buf;
}

std::wstring CharName(wchar_t c)
{
    std::wstring name = L"U+" + Hex(static_cast<unsigned long>(c), 4);
    if (c >= 0x20 && c != 0x7F && (c < 0xD800 || c > 0xDFFF) && c <= 0x10FFFF)
        name += L"“" + std::wstring(1, c) + L"”";
    return name;
}

std::wstring Widen(const char* ascii)
{
    std::wstring s;
    for (; *ascii; ++ascii)
        s += static_cast<wchar_t>(static_cast<unsigned char>(*ascii));
    return s;
}

// One open conversion per direction and encoding, per thread: an iconv_t keeps
// shift state, so threads must not share one, and opening one for every text
// of a large drawing would cost more than the conversion itself.
class CIconvCache
{
public:
    ~CIconvCache()
    {
        for (const Entry& entry : m_open)
            iconv_close(entry.cd);
    }

    // (iconv_t)-1 when glibc does not know the encoding.
    iconv_t Get(const char* to, const char* from)
    {
        // A program converts between a few encodings: looked up by name,
        // without a key built for every text.
        for (const Entry& entry : m_open)
            if (entry.to == to && entry.from == from)
            {
                iconv(entry.cd, nullptr, nullptr, nullptr, nullptr);   // back to the initial state
                return entry.cd;
            }
        iconv_t cd = iconv_open(to, from);
        if (cd != reinterpret_cast<iconv_t>(-1))
            m_open.push_back({to, from, cd});
        return cd;
    }

private:
    struct Entry
    {
        std::string to, from;
        iconv_t cd;
    };
    std::vector<Entry> m_open;
};

iconv_t OpenConversion(const char* to, const char* from)
{
    thread_local CIconvCache cache;
    return cache.Get(to, from);
}

// Runs the whole input through cd into out, growing out as needed; out is
// bytes or wide characters, so a decoded text needs no second copy. On
// failure returns the errno of the failing step and leaves the offset of the
// offending input in failedAt.
template <class Text>
int RunIconv(iconv_t cd, const char* in, size_t inSize, size_t outGuess, Text& out, size_t& failedAt)
{
    const size_t unit = sizeof(typename Text::value_type);
    out.resize((outGuess + 16) / unit);
    char* inPtr = const_cast<char*>(in);
    size_t inLeft = inSize;
    size_t used = 0;
    for (bool flushing = false;;)
    {
        char* base = reinterpret_cast<char*>(out.data());
        char* outPtr = base + used;
        size_t outLeft = out.size() * unit - used;
        size_t rc = flushing ? iconv(cd, nullptr, nullptr, &outPtr, &outLeft)
                             : iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        int err = rc == static_cast<size_t>(-1) ? errno : 0;
        used = outPtr - base;
        if (err == E2BIG)
        {
            out.resize(out.size() * 2);
            continue;
        }
        if (err != 0)
        {
            failedAt = inPtr - in;
            return err;
        }
        if (flushing)
        {
            out.resize(used / unit);
            return 0;
        }
        flushing = true;   // stateful encodings end with a shift back
    }
}

bool Unknown(const char* encoding, std::wstring* error)
{
    return SetError(error, L"无法使用" + Widen(encoding) + L"编码");
}

// Unicode scalar values only: no surrogates, nothing above U+10FFFF.
bool IsScalar(unsigned long c)
{
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

void AppendUtf8(unsigned long c, std::string& out)
{
    if (c < 0x80)
        out += static_cast<char>(c);
    else if (c < 0x800)
    {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 sequence at pos. On malformed input returns false and sets
// len to the length of the maximal ill-formed subpart (at least 1), so a
// lenient reader replaces each broken sequence by exactly one U+FFFD.
bool ReadUtf8(std::string_view s, size_t pos, unsigned long& c, size_t& len)
{
    unsigned char b = static_cast<unsigned char>(s[pos]);
    len = 1;
    if (b < 0x80)
    {
        c = b;
        return true;
    }
    int need;
    unsigned char lo = 0x80, hi = 0xBF;   // allowed range of the second byte
    if (b >= 0xC2 && b <= 0xDF)
        need = 1, c = b & 0x1F;
    else if (b >= 0xE0 && b <= 0xEF)
    {
        need = 2, c = b & 0x0F;
        if (b == 0xE0)
            lo = 0xA0;   // overlong
        if (b == 0xED)
            hi = 0x9F;   // surrogates
    }
    else if (b >= 0xF0 && b <= 0xF4)
    {
        need = 3, c = b & 0x07;
        if (b == 0xF0)
            lo = 0x90;   // overlong
        if (b == 0xF4)
            hi = 0x8F;   // above U+10FFFF
    }
    else
        return false;
    for (int i = 0; i < need; ++i)
    {
        if (pos + len >= s.size())
            return false;
        unsigned char t = static_cast<unsigned char>(s[pos + len]);
        if (i == 0 ? (t < lo || t > hi) : (t < 0x80 || t > 0xBF))
            return false;
        c = (c << 6) | (t & 0x3F);
        ++len;
    }
    return true;
}

std::wstring ByteError(std::string_view bytes, size_t offset, bool truncated, const char* encoding)
{
    // Offsets count from 1, as a person counts.
    std::wstring where = L"第" + std::to_wstring(offset + 1) + L"个字节";
    if (truncated || offset >= bytes.size())
        return L"文字末尾的" + Widen(encoding) + L"编码不完整（" + where + L"）";
    return where + L"不是有效的" + Widen(encoding) + L"编码（0x" + Hex(static_cast<unsigned char>(bytes[offset]), 2) +
           L"）";
}

std::wstring CharError(const std::wstring& text, size_t index, const char* encoding)
{
    return L"第" + std::to_wstring(index + 1) + L"个字符" + CharName(text[index]) + L"无法用" + Widen(encoding) +
           L"编码写出";
}
}

bool CCodePage::Encode(const std::wstring& text, const char* encoding, std::string& out,
                       std::wstring* error)
{
    out.clear();
    iconv_t cd = OpenConversion(encoding, kWide);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return Unknown(encoding, error);
    size_t failedAt = 0;
    std::string result;
    // Sized for GBK; the buffer grows for wider encodings.
    int err = RunIconv(cd, reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t),
                       text.size() * 2, result, failedAt);
    if (err != 0)
    {
        // Callers that only try an encoding, character by character, ask
        // for no message; making one for each would cost more than the try.
        size_t index = failedAt / sizeof(wchar_t);
        if (!error)
            return false;
        if (index < text.size())
            return SetError(error, CharError(text, index, encoding));
        return SetError(error, L"无法转换为" + Widen(encoding) + L"编码");
    }
    out.swap(result);
    return true;
}

bool CCodePage::Decode(std::string_view bytes, const char* encoding, std::wstring& out,
                       std::wstring* error)
{
    out.clear();
    iconv_t cd = OpenConversion(kWide, encoding);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return Unknown(encoding, error);
    size_t failedAt = 0;
    std::wstring result;
    int err = RunIconv(cd, bytes.data(), bytes.size(), bytes.size() * sizeof(wchar_t), result, failedAt);
    if (err != 0)
        return SetError(error, ByteError(bytes, failedAt, err == EINVAL, encoding));
    out.swap(result);
    return true;
}

bool CCodePage::IsKnown(const char* encoding)
{
    return encoding && OpenConversion(encoding, kWide) != reinterpret_cast<iconv_t>(-1);
}

bool CCodePage::ToGbk(const std::wstring& text, std::string& out, std::wstring* error)
{
    return Encode(text, kGbk, out, error);
}

bool CCodePage::FromGbk(const std::string& bytes, std::wstring& out, std::wstring* error)
{
    return Decode(bytes, kGbk, out, error);
}

bool CCodePage::ToUtf16LE(const std::wstring& text, std::string& out, std::wstring* error)
{
    return Encode(text, "UTF-16LE", out, error);
}

bool CCodePage::FromUtf16LE(const std::string& bytes, std::wstring& out, std::wstring* error)
{
    return Decode(bytes, "UTF-16LE", out, error);
}

bool CCodePage::ToUtf8(const std::wstring& text, std::string& out, std::wstring* error)
{
    out.clear();
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        unsigned long c = static_cast<unsigned long>(text[i]);
        if (!IsScalar(c))
            return SetError(error, CharError(text, i, "UTF-8"));
        AppendUtf8(c, result);
    }
    out.swap(result);
    return true;
}

bool CCodePage::FromUtf8(std::string_view bytes, std::wstring& out, std::wstring* error)
{
    out.clear();
    std::wstring result;
    result.reserve(bytes.size());
    unsigned long c = 0;
    size_t len = 0;
    for (size_t pos = 0; pos < bytes.size(); pos += len)
    {
        if (!ReadUtf8(bytes, pos, c, len))
        {
            // A bad lead or continuation byte stops inside the text; running
            // out of bytes means the text ends in the middle of a character.
            unsigned char lead = static_cast<unsigned char>(bytes[pos]);
            bool truncated = pos + len == bytes.size() && lead >= 0xC2 && lead <= 0xF4;
            return SetError(error, ByteError(bytes, pos, truncated, "UTF-8"));
        }
        result += static_cast<wchar_t>(c);
    }
    out.swap(result);
    return true;
}

std::string CCodePage::Utf8(const std::wstring& text)
{
    std::string out;
    out.reserve(text.size());
    for (wchar_t w : text)
    {
        unsigned long c = static_cast<unsigned long>(w);
        AppendUtf8(IsScalar(c) ? c : 0xFFFD, out);
    }
    return out;
}

bool CCodePage::IsUtf8(const std::string& bytes)
{
    unsigned long c = 0;
    size_t len = 0;
    for (size_t pos = 0; pos < bytes.size(); pos += len)
    {
        len = 1;
        if (static_cast<unsigned char>(bytes[pos]) >= 0x80 && !ReadUtf8(bytes, pos, c, len))
            return false;
    }
    return true;
}

std::wstring CCodePage::Wide(const std::string& utf8)
{
    std::wstring out;
    out.reserve(utf8.size());
    unsigned long c = 0;
    size_t len = 0;
    for (size_t pos = 0; pos < utf8.size(); pos += len)
        out += static_cast<wchar_t>(ReadUtf8(utf8, pos, c, len) ? c : 0xFFFD);
    return out;
}

// A Linux tool writes UTF-8, the program GBK, and much GBK text is valid
// UTF-8 too (图纸 is two two-byte sequences): UTF-8 is taken when the bytes
// say so beyond doubt, by a byte order mark, by text GBK cannot hold, or by
// a sequence of three bytes or more (every CJK character in UTF-8) while
// all of it is valid UTF-8.
CCodePage::TextReading CCodePage::ReadingOf(const std::vector<std::string>& lines)
{
    bool ascii = true;
    for (const std::string& line : lines)
    {
        if (!IsUtf8(line))
            return ReadsGbk;
        ascii = ascii && std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    }
    if (ascii)
        return ReadsGbk;
    if (lines[0].starts_with("\xEF\xBB\xBF"))
        return ReadsUtf8;
    std::wstring text;
    const bool gbk = std::all_of(lines.begin(), lines.end(), [&text](const std::string& line) { return FromGbk(line, text); });
    return gbk ? ReadsEither : ReadsUtf8;
}

bool CCodePage::ReadsAsUtf8(const std::vector<std::string>& lines)
{
    const TextReading reading = ReadingOf(lines);
    if (reading != ReadsEither)
        return reading == ReadsUtf8;
    return std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xE0; });
    });
}
