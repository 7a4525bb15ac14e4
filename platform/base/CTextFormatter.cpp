/*
 * Interprets a printf-style template in one pass over m_fmt. Run copies plain characters into
 * m_out and, at each '%', ParseSpec reads flags, width, precision, length and conversion into a
 * Spec. Arguments are taken strictly left to right through NextArg, so a '*' width or precision
 * uses up the argument before the one its conversion prints. Convert sends the Spec and argument
 * to the formatter for the conversion's class; each formatter builds a sign and a body and ends in
 * Pad, which appends the padded field to m_out.
 */
#include <base/CTextFormatter.h>

#include <base/CNumText.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cwchar>

namespace
{
const wchar_t* const kIntegerConv = L"diuxXo";
const wchar_t* const kRealConv = L"fFeEgG";
const int kMaxRealPrecision = 340;   // as CNumText::FormatFixed

bool IsOneOf(wchar_t c, const wchar_t* set)
{
    // Checks c against 0 first because wcschr also finds the terminating null, so a 0 would
    // otherwise count as a member of every set.
    return c != 0 && std::wcschr(set, c) != nullptr;
}

// NaN becomes 0 and an infinity becomes the largest finite double of its sign, so the real
// conversions only ever receive finite values.
double FiniteReal(double value)
{
    if (std::isnan(value))
        return 0.0;
    if (std::isinf(value))
        return value > 0 ? DBL_MAX : -DBL_MAX;
    return value;
}

double RealOf(const CFormatArg& arg)
{
    switch (arg.m_kind)
    {
    case CFormatArg::Real: return FiniteReal(arg.m_real);
    case CFormatArg::UInt: return static_cast<double>(arg.m_uint);
    case CFormatArg::Int:
    case CFormatArg::Char: return static_cast<double>(arg.m_int);
    case CFormatArg::Text: break;
    }
    return 0.0;
}

// The argument's bits as the conversion reads them: the low `bits` bits,
// sign-extended for %d and %i.
unsigned long long BitsOf(const CFormatArg& arg, int bits, bool isSigned, bool& negative)
{
    // Example: an Int of -1 under %hhd has bits 8: the mask keeps 0xFF, its sign bit is set, so
    // the upper bits are filled back, the value is negative and the magnitude returned is 1; under
    // %hhu the same argument gives 255.
    unsigned long long raw = 0;
    switch (arg.m_kind)
    {
    case CFormatArg::Int:
    case CFormatArg::Char: raw = static_cast<unsigned long long>(arg.m_int); break;
    case CFormatArg::UInt: raw = arg.m_uint; break;
    case CFormatArg::Real: raw = static_cast<unsigned long long>(CNumText::ToInt64(arg.m_real)); break;
    case CFormatArg::Text: break;
    }
    if (bits < 64)
    {
        unsigned long long mask = (1ULL << bits) - 1;
        unsigned long long signBit = 1ULL << (bits - 1);
        raw &= mask;
        if (isSigned && (raw & signBit))
            raw |= ~mask;
    }
    negative = isSigned && static_cast<long long>(raw) < 0;
    return negative ? 0 - raw : raw;
}

std::wstring Digits(unsigned long long value, int base, bool upper)
{
    const wchar_t* digits = upper ? L"0123456789ABCDEF" : L"0123456789abcdef";
    std::wstring text;
    do
    {
        text.insert(text.begin(), digits[value % base]);
        value /= base;
    } while (value != 0);
    return text;
}

std::wstring Widen(const char* first, const char* last)
{
    return std::wstring(first, last);
}

// std::to_chars gives exactly printf's %e and %g text in the C locale.
std::wstring Scientific(double value, int precision, wchar_t conv)
{
    // A double has no more than 17 significant digits; the cap keeps every
    // text inside the buffer (%g may print a large value in full).
    if (precision > kMaxRealPrecision)
        precision = kMaxRealPrecision;
    char buf[DBL_MAX_10_EXP + kMaxRealPrecision + 16];
    bool general = conv == L'g' || conv == L'G';
    auto res = std::to_chars(buf, buf + sizeof buf, value,
                             general ? std::chars_format::general : std::chars_format::scientific,
                             precision);
    if (res.ec != std::errc())
        return L"";
    std::wstring text = Widen(buf, res.ptr);
    // to_chars writes a lowercase exponent letter, so %E and %G raise it here.
    if (conv == L'E' || conv == L'G')
        for (wchar_t& c : text)
            if (c == L'e')
                c = L'E';
    return text;
}
}

CTextFormatter::CTextFormatter(const std::wstring& fmt, std::initializer_list<CFormatArg> args)
    : m_fmt(fmt), m_args(args)
{
}

std::wstring CTextFormatter::Run()
{
    while (m_pos < m_fmt.size())
    {
        wchar_t c = m_fmt[m_pos++];
        if (c != L'%')
        {
            m_out += c;
            continue;
        }
        size_t start = m_pos - 1;
        Spec spec;
        if (!ParseSpec(spec))
        {
            // m_pos already lies past whatever ParseSpec consumed, so "%!" is copied as "%!" and a
            // template ending in "%5" ends its output with "%5".
            m_out.append(m_fmt, start, m_pos - start);   // not a conversion: as written
            continue;
        }
        if (spec.conv == L'%')
        {
            m_out += L'%';
            continue;
        }
        // A '*' that found no argument sets missing, and the conversion then takes no argument and
        // prints nothing; an argument list that has run out also prints nothing.
        const CFormatArg* arg = spec.missing ? nullptr : NextArg();
        if (arg)
            Convert(spec, *arg);
    }
    return m_out;
}

bool CTextFormatter::ParseSpec(Spec& spec)
{
    ParseFlags(spec);
    ParseStarOrNumber(spec, spec.width);
    if (spec.width < -1)
    {
        spec.left = true;   // a negative width from '*' means left-justified
        spec.width = -spec.width;
    }
    if (m_pos < m_fmt.size() && m_fmt[m_pos] == L'.')
    {
        ++m_pos;
        // A '.' followed by neither digits nor '*' leaves the precision at 0, so "%.f" prints no
        // decimals.
        spec.precision = 0;
        ParseStarOrNumber(spec, spec.precision);
        if (spec.precision < 0)
            spec.precision = -1;   // as if none was given
    }
    ParseLength(spec);
    if (m_pos >= m_fmt.size())
        return false;
    spec.conv = m_fmt[m_pos++];
    return spec.conv == L'%' || IsOneOf(spec.conv, kIntegerConv) || IsOneOf(spec.conv, kRealConv) ||
           IsOneOf(spec.conv, L"sScCn");
}

void CTextFormatter::ParseFlags(Spec& spec)
{
    for (; m_pos < m_fmt.size(); ++m_pos)
    {
        switch (m_fmt[m_pos])
        {
        case L'-': spec.left = true; break;
        case L'+': spec.plus = true; break;
        case L' ': spec.space = true; break;
        case L'0': spec.zero = true; break;
        case L'#': spec.alt = true; break;
        default: return;
        }
    }
}

int CTextFormatter::ParseNumber()
{
    int value = 0;
    // Digits keep being consumed after the value reaches 100000 but no longer add to it, so the
    // value stops at six digits: "%99999999d" reads as width 999999.
    for (; m_pos < m_fmt.size() && m_fmt[m_pos] >= L'0' && m_fmt[m_pos] <= L'9'; ++m_pos)
        if (value < 100000)
            value = value * 10 + (m_fmt[m_pos] - L'0');
    return value;
}

// Leaves value as it was when the template gives none. A '*' with no
// argument left marks the whole conversion as missing.
void CTextFormatter::ParseStarOrNumber(Spec& spec, int& value)
{
    if (m_pos < m_fmt.size() && m_fmt[m_pos] == L'*')
    {
        ++m_pos;
        const CFormatArg* arg = NextArg();
        if (!arg)
        {
            spec.missing = true;
            return;
        }
        bool negative = false;
        // The '*' argument is read as a 32-bit signed int, then clamped to ±100000 so that a huge
        // width cannot make Pad build a huge fill.
        long long n = static_cast<long long>(BitsOf(*arg, 32, true, negative));
        n = negative ? -n : n;
        value = static_cast<int>(n < -100000 ? -100000 : (n > 100000 ? 100000 : n));
        return;
    }
    if (m_pos < m_fmt.size() && m_fmt[m_pos] >= L'0' && m_fmt[m_pos] <= L'9')
        value = ParseNumber();
}

void CTextFormatter::ParseLength(Spec& spec)
{
    static const struct
    {
        const wchar_t* text;
        int bits;
    } kLengths[] = {{L"I64", 64}, {L"I32", 32}, {L"hh", 8}, {L"ll", 64}, {L"h", 16}, {L"l", 32},
                    {L"L", 64},   {L"q", 64},   {L"j", 64}, {L"z", 64},  {L"t", 64}, {L"I", 64},
                    {L"w", 32}};
    // The first prefix that matches wins, so the table lists I64 and I32 before I, hh before h and
    // ll before l; only the integer conversions use the bits it sets.
    for (const auto& length : kLengths)
    {
        size_t n = std::wcslen(length.text);
        if (m_fmt.compare(m_pos, n, length.text) == 0)
        {
            spec.bits = length.bits;
            m_pos += n;
            return;
        }
    }
}

const CFormatArg* CTextFormatter::NextArg()
{
    if (m_nextArg >= m_args.size())
        return nullptr;
    return m_args.begin() + m_nextArg++;
}

void CTextFormatter::Convert(const Spec& spec, const CFormatArg& arg)
{
    if (IsOneOf(spec.conv, kIntegerConv))
        FormatInteger(spec, arg);
    else if (IsOneOf(spec.conv, kRealConv))
        FormatReal(spec, arg);
    else if (spec.conv == L's' || spec.conv == L'S')
        FormatText(spec, arg);
    else if (spec.conv == L'c' || spec.conv == L'C')
        FormatChar(spec, arg);
    // %n takes its argument and writes nothing: there is no pointer to store into.
}

void CTextFormatter::FormatInteger(const Spec& spec, const CFormatArg& arg)
{
    bool isSigned = spec.conv == L'd' || spec.conv == L'i';
    int base = spec.conv == L'o' ? 8 : ((spec.conv == L'x' || spec.conv == L'X') ? 16 : 10);
    bool negative = false;
    unsigned long long magnitude = BitsOf(arg, spec.bits, isSigned, negative);
    std::wstring body = Digits(magnitude, base, spec.conv == L'X');
    // A zero precision prints no digits for zero: "%.0d" of 0 gives an empty field.
    if (spec.precision == 0 && magnitude == 0)
        body.clear();
    if (spec.precision > static_cast<int>(body.size()))
        body.insert(0, spec.precision - body.size(), L'0');
    if (spec.alt && base == 8 && (body.empty() || body[0] != L'0'))
        body.insert(0, 1, L'0');
    std::wstring sign;
    if (negative)
        sign = L"-";
    else if (isSigned && spec.plus)
        sign = L"+";
    else if (isSigned && spec.space)
        sign = L" ";
    // The 0x prefix is joined to the sign so that Pad puts zero padding after it; a zero value
    // gets no prefix.
    if (spec.alt && base == 16 && magnitude != 0)
        sign += spec.conv == L'X' ? L"0X" : L"0x";
    // Zero padding applies only when no precision is given: "%08.3d" pads with blanks.
    Pad(spec, sign, body, spec.zero && spec.precision < 0);
}

void CTextFormatter::FormatReal(const Spec& spec, const CFormatArg& arg)
{
    double value = RealOf(arg);
    int precision = spec.precision < 0 ? 6 : spec.precision;
    bool fixed = spec.conv == L'f' || spec.conv == L'F';
    std::wstring body = fixed ? CNumText::FormatFixed(std::fabs(value), precision)
                              : Scientific(std::fabs(value), precision, spec.conv);
    // '#' with precision 0 keeps the decimal point: 3 under %#.0f gives "3." and under %#.0e
    // "3.e+00", the point going before the exponent.
    if (spec.alt && precision == 0 && body.find(L'.') == std::wstring::npos)
    {
        size_t e = body.find_first_of(L"eE");
        body.insert(e == std::wstring::npos ? body.size() : e, 1, L'.');
    }
    std::wstring sign;
    // The body was built from the magnitude, and the sign is chosen apart from signbit, so -0.0
    // prints as "-0.000000" while a NaN, made 0 by FiniteReal, prints without a sign.
    if (std::signbit(value))
        sign = L"-";
    else if (spec.plus)
        sign = L"+";
    else if (spec.space)
        sign = L" ";
    Pad(spec, sign, body, spec.zero);
}

void CTextFormatter::FormatText(const Spec& spec, const CFormatArg& arg)
{
    std::wstring text;
    // Arguments that are not texts are shown in a default form, and a Char of 0 gives an empty
    // text; a precision then cuts the text to that many characters, so "%.3s" of "abcdef" gives
    // "abc".
    switch (arg.m_kind)
    {
    case CFormatArg::Text: text = arg.m_text; break;
    case CFormatArg::Int: text = std::to_wstring(arg.m_int); break;
    case CFormatArg::UInt: text = std::to_wstring(arg.m_uint); break;
    case CFormatArg::Real: text = CNumText::FormatReal(arg.m_real); break;
    case CFormatArg::Char:
        if (arg.m_int != 0)
            text.assign(1, static_cast<wchar_t>(arg.m_int));
        break;
    }
    if (spec.precision >= 0 && static_cast<size_t>(spec.precision) < text.size())
        text.resize(spec.precision);
    Pad(spec, L"", text, false);
}

void CTextFormatter::FormatChar(const Spec& spec, const CFormatArg& arg)
{
    wchar_t c = 0;
    // An empty text gives its terminating null here, which, like a 0 character, prints nothing but
    // blank padding.
    if (arg.m_kind == CFormatArg::Text)
        c = arg.m_text[0];
    else if (arg.m_kind == CFormatArg::Real)
        c = static_cast<wchar_t>(CNumText::ToInt(arg.m_real));
    else
        c = static_cast<wchar_t>(arg.m_kind == CFormatArg::UInt ? arg.m_uint : arg.m_int);
    Pad(spec, L"", c != 0 ? std::wstring(1, c) : std::wstring(), false);
}

// Zero padding goes between the sign (and 0x) and the digits, blanks outside.
void CTextFormatter::Pad(const Spec& spec, const std::wstring& sign, const std::wstring& body,
                         bool zeroPad)
{
    // Width counts sign and body together, and a field already that long gets no fill; left
    // justification wins over zero padding: 42 under %+06d gives "+00042" and under %-+06d gives
    // "+42   ".
    size_t length = sign.size() + body.size();
    size_t fill = spec.width > static_cast<int>(length) ? spec.width - length : 0;
    if (spec.left)
        m_out += sign + body + std::wstring(fill, L' ');
    else if (zeroPad)
        m_out += sign + std::wstring(fill, L'0') + body;
    else
        m_out += std::wstring(fill, L' ') + sign + body;
}
