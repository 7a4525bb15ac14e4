/*
 * Converts DXF values between text or little-endian bytes and numbers. The parsers check the
 * syntax first with IsRealText or IsIntText, so from_chars only sees a trimmed number with no
 * leading '+', and an out-of-range number is clamped instead of refused. The formatters write
 * reals with a decimal point and an upper-case E, integers padded to a width, and hexadecimal in
 * upper case. For 8 bytes, the binary readers and writers undo each other.
 */
#include <dxf/CDxfValue.h>

#include <base/CStrUtil.h>

#include <charconv>
#include <cmath>
#include <cstring>

namespace
{
bool IsBlank(char c)
{
    // '\r' counts as a blank, so a carriage return left at the end of a value is trimmed away.
    return c == ' ' || c == '\t' || c == '\r';
}

// Digits from pos on; returns how many.
size_t SkipDigits(std::string_view s, size_t& pos)
{
    size_t start = pos;
    while (pos < s.size() && CStrUtil::IsDigit(s[pos]))
        ++pos;
    return pos - start;
}

void SkipSign(std::string_view s, size_t& pos)
{
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-'))
        ++pos;
}

// from_chars takes no leading '+'; DXF writers do write one now and then.
std::string_view WithoutPlus(std::string_view s)
{
    if (!s.empty() && s[0] == '+')
        s.remove_prefix(1);
    return s;
}
}

std::string_view CDxfValue::TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The mantissa needs at least one digit on either side of the point, and an exponent needs a
// digit: "5.", ".5" and "-1e10" pass, while ".", "e5" and "1e" fail.
bool CDxfValue::IsRealText(std::string_view text)
{
    std::string_view s = TrimBlanks(text);
    size_t pos = 0;
    SkipSign(s, pos);
    size_t digits = SkipDigits(s, pos);
    if (pos < s.size() && s[pos] == '.')
    {
        ++pos;
        digits += SkipDigits(s, pos);
    }
    if (digits == 0)
        return false;
    if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E'))
    {
        ++pos;
        SkipSign(s, pos);
        if (SkipDigits(s, pos) == 0)
            return false;
    }
    // Anything after the number is refused: "1.0x" stops at 'x' and fails.
    return pos == s.size();
}

bool CDxfValue::IsIntText(std::string_view text)
{
    std::string_view s = TrimBlanks(text);
    size_t pos = 0;
    SkipSign(s, pos);
    // A lone sign fails, because it leaves no digits.
    return SkipDigits(s, pos) > 0 && pos == s.size();
}

bool CDxfValue::ParseReal(std::string_view text, double& value)
{
    if (!IsRealText(text))
        return false;
    std::string_view s = WithoutPlus(TrimBlanks(text));
    auto res = std::from_chars(s.data(), s.data() + s.size(), value);
    // On overflow, from_chars leaves value unset. A minus exponent counts as underflow, so "1e400"
    // gives the largest double and "-1e-400" gives -0.0.
    if (res.ec == std::errc::result_out_of_range)
    {
        // Overflow clamps to the largest finite value; underflow is zero.
        bool negative = s[0] == '-';
        size_t e = s.find_first_of("eE");
        bool tiny = e != std::string_view::npos && s.size() > e + 1 && s[e + 1] == '-';
        double big = tiny ? 0.0 : 1.7976931348623157e308;
        value = negative ? -big : big;
        return true;
    }
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

bool CDxfValue::ParseInt(std::string_view text, long long& value)
{
    if (!IsIntText(text))
        return false;
    std::string_view s = WithoutPlus(TrimBlanks(text));
    auto res = std::from_chars(s.data(), s.data() + s.size(), value);
    if (res.ec == std::errc::result_out_of_range)
    {
        // Overflow clamps to the limits: "99999999999999999999" gives INT64_MAX.
        value = s[0] == '-' ? INT64_MIN : INT64_MAX;
        return true;
    }
    return res.ec == std::errc();
}

bool CDxfValue::ParseHex(std::string_view text, uint64_t& value)
{
    std::string_view s = TrimBlanks(text);
    // An empty or blank text reads as 0 and succeeds.
    value = 0;
    // More than 16 digits cannot fit in 64 bits.
    if (s.size() > 16)
        return false;
    // Every pointer of every object is read through here: the digits are
    // told apart in place.
    for (char c : s)
    {
        uint64_t d = 0;
        if (c >= '0' && c <= '9')
            d = static_cast<uint64_t>(c - '0');
        else if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f')
            d = static_cast<uint64_t>((c | 0x20) - 'a' + 10);
        else
            return false;
        // Each digit shifts in 4 bits: "1F" gives 1, then (1 << 4) | 15 = 31.
        value = (value << 4) | d;
    }
    return true;
}

bool CDxfValue::ParseHexBytes(std::string_view text, std::string& bytes)
{
    std::string_view s = TrimBlanks(text);
    bytes.clear();
    // On failure, bytes keeps the pairs decoded before the bad one.
    if (s.size() % 2 != 0)
        return false;
    bytes.reserve(s.size() / 2);
    for (size_t i = 0; i < s.size(); i += 2)
    {
        int hi = CStrUtil::HexValue(s[i]), lo = CStrUtil::HexValue(s[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        // The first character of a pair is the high nibble: "0A" gives byte 10.
        bytes += static_cast<char>(hi * 16 + lo);
    }
    return true;
}

std::string CDxfValue::FormatReal(double value)
{
    // Built in place: every real a drawing changes passes here.
    char buf[64];
    // A whole number below 1e5, as most coordinates are, is shortest as its
    // digits, so it is written as an integer is.
    if (value == std::trunc(value) && std::fabs(value) < 1e5 && !(value == 0 && std::signbit(value)))
    {
        char* end = std::to_chars(buf, buf + sizeof buf, static_cast<long>(value)).ptr;
        std::string out(buf, end);
        return out.append(".0");
    }
    // to_chars writes the shortest text that reads back to the same double. 1e-10 comes out as
    // "1e-10" and becomes "1.0E-10"; 1e20 comes out as "1e+20" and becomes "1.0E20".
    std::string_view text(buf, static_cast<size_t>(std::to_chars(buf, buf + sizeof buf, value).ptr - buf));
    size_t e = text.find('e');
    std::string_view mantissa = text.substr(0, e);
    std::string out;
    out.reserve(text.size() + 2);
    out.append(mantissa);
    if (mantissa.find('.') == std::string_view::npos)
        out.append(".0");
    if (e == std::string_view::npos)
        return out;
    std::string_view exponent = text.substr(e + 1);   // "-10" or "+20"
    if (!exponent.empty() && exponent[0] == '+')
        exponent.remove_prefix(1);
    return out.append("E").append(exponent);
}

std::string CDxfValue::FormatInt(long long value, int width)
{
    std::string text = std::to_string(value);
    // Padding goes on the left; a longer text is not cut: FormatInt(5, 6) gives "     5", and
    // FormatInt(1234567, 6) gives "1234567".
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
    return text;
}

std::string CDxfValue::FormatHex(uint64_t value)
{
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, value, 16);
    std::string text(buf, res.ptr);
    // 255 gives "FF".
    for (char& c : text)
        if (c >= 'a' && c <= 'f')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string CDxfValue::FormatHexBytes(std::string_view bytes)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (unsigned char b : bytes)
    {
        // 0xA5 gives "A5".
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
    }
    return text;
}

long long CDxfValue::ReadBinaryInt(std::string_view bytes)
{
    uint64_t u = 0;
    // Bytes are read from last to first, so the first byte ends up lowest: {0x34, 0x12} gives
    // 0x1234.
    for (size_t i = bytes.size(); i-- > 0;)
        u = (u << 8) | static_cast<unsigned char>(bytes[i]);
    // One byte is unsigned: 0xFF gives 255. Two bytes 0xFF 0xFF have bit 15 set and are
    // sign-extended to -1.
    if (bytes.size() == 1)   // a flag byte, never negative
        return static_cast<long long>(u);
    size_t bits = bytes.size() * 8;
    // The bits < 64 test avoids a shift by 64 for 8-byte values, which need no extension.
    if (bits < 64 && (u >> (bits - 1)) & 1)
        u |= ~uint64_t(0) << bits;   // sign extension
    return static_cast<long long>(u);
}

double CDxfValue::ReadBinaryReal(std::string_view bytes)
{
    // The 8 bytes are put together as an integer, and their bit pattern is copied into the double.
    uint64_t u = static_cast<uint64_t>(ReadBinaryInt(bytes.substr(0, 8)));
    double value;
    std::memcpy(&value, &u, sizeof value);
    return value;
}

std::string CDxfValue::BinaryInt(long long value, int size)
{
    std::string bytes(static_cast<size_t>(size), '\0');
    uint64_t u = static_cast<uint64_t>(value);
    // The low byte is written first: 0x1234 with size 2 gives {0x34, 0x12}.
    for (int i = 0; i < size; ++i, u >>= 8)
        bytes[static_cast<size_t>(i)] = static_cast<char>(u & 0xFF);
    return bytes;
}

std::string CDxfValue::BinaryReal(double value)
{
    uint64_t u;
    std::memcpy(&u, &value, sizeof u);
    // The double's bit pattern goes out as 8 little-endian bytes, which ReadBinaryReal reads back
    // to the same value.
    return BinaryInt(static_cast<long long>(u), 8);
}
