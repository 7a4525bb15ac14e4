#include <base/CNumText.h>

#include <base/CStrUtil.h>

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

namespace
{
const int kMaxPrecision = 340;

double Finite(double value)
{
    if (std::isnan(value))
        return 0.0;
    if (std::isinf(value))
        return value > 0 ? DBL_MAX : -DBL_MAX;
    return value;
}

// True when value * 10^precision lies exactly halfway between two integers.
// Written as m * 2^k with m odd, value * 10^p = m * 5^p * 2^(p + k), whose
// fraction is exactly one half only when p + k == -1.
bool IsExactTie(double value, int precision)
{
    if (value == 0.0)
        return false;
    int exp = 0;
    double frac = std::frexp(std::fabs(value), &exp);
    std::uint64_t m = static_cast<std::uint64_t>(std::ldexp(frac, 53));
    int k = exp - 53;
    while ((m & 1) == 0)
    {
        m >>= 1;
        ++k;
    }
    return k == -(precision + 1);
}

// std::to_chars is exact, correctly rounded (ties to even) and never looks at
// the process locale, unlike snprintf.
std::string Fixed(double value, int precision)
{
    char buf[DBL_MAX_10_EXP + kMaxPrecision + 16];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, precision);
    return std::string(buf, res.ptr);
}

// Adds one unit in the last place to the magnitude of a fixed-point text.
void IncrementMagnitude(std::string& text)
{
    size_t first = (text[0] == '-') ? 1 : 0;
    for (size_t i = text.size(); i-- > first;)
    {
        if (text[i] == '.')
            continue;
        if (text[i] != '9')
        {
            ++text[i];
            return;
        }
        text[i] = '0';
    }
    text.insert(first, 1, '1');
}

// An exact tie printed with one more digit ends in '5'; dropping it and
// rounding the magnitude up gives the tie away from zero.
std::string FixedTieAway(double value, int precision)
{
    std::string text = Fixed(value, precision + 1);
    text.pop_back();
    if (precision == 0)
        text.pop_back();   // the decimal point
    IncrementMagnitude(text);
    return text;
}

std::wstring Widen(const std::string& ascii)
{
    return std::wstring(ascii.begin(), ascii.end());
}

// The white space that strtod and atoi skip in the C locale.
bool IsCSpace(wchar_t c)
{
    return c == L' ' || (c >= L'\t' && c <= L'\r');
}

size_t SkipDigits(const std::wstring& text, size_t pos)
{
    while (pos < text.size() && CStrUtil::IsDigit(text[pos]))
        ++pos;
    return pos;
}

size_t SkipSign(const std::wstring& text, size_t pos)
{
    return pos < text.size() && (text[pos] == L'+' || text[pos] == L'-') ? pos + 1 : pos;
}

// Length of the decimal number at pos (sign, digits, point, fraction,
// exponent), or 0 when there is none.
size_t ScanNumber(const std::wstring& text, size_t pos)
{
    size_t start = pos;
    pos = SkipSign(text, pos);
    size_t intEnd = SkipDigits(text, pos);
    size_t end = intEnd;
    if (end < text.size() && text[end] == L'.')
        end = SkipDigits(text, end + 1);
    if (intEnd == pos && end <= intEnd + 1)
        return 0;   // no digit before or after the point
    if (end < text.size() && (text[end] == L'e' || text[end] == L'E'))
    {
        size_t expDigits = SkipSign(text, end + 1);
        size_t expEnd = SkipDigits(text, expDigits);
        if (expEnd > expDigits)
            end = expEnd;
    }
    return end - start;
}

// Decimal exponent of the leading non-zero digit of a scanned number, so an
// out-of-range result can tell overflow from underflow.
long Magnitude(const std::string& ascii)
{
    size_t point = ascii.find('.');
    size_t e = ascii.find_first_of("eE");
    size_t mantEnd = e == std::string::npos ? ascii.size() : e;
    if (point == std::string::npos || point > mantEnd)
        point = mantEnd;
    size_t lead = ascii.find_first_of("123456789");
    long mag = lead < point ? static_cast<long>(point - lead) - 1 : -static_cast<long>(lead - point);
    long exp = 0;
    for (size_t i = e + 1; e != std::string::npos && i < ascii.size(); ++i)
        if (ascii[i] >= '0' && ascii[i] <= '9' && exp < 1000000)
            exp = exp * 10 + (ascii[i] - '0');
    if (e != std::string::npos && ascii[e + 1] == '-')
        exp = -exp;
    return mag + exp;
}

// number is what ScanNumber accepted: ASCII only, so the conversion cannot
// meet anything it does not expect. beyond tells whether its magnitude lies
// past the largest finite double, which the value then clamps to.
double Convert(const std::wstring& number, bool& beyond)
{
    std::string ascii;
    ascii.reserve(number.size());
    for (wchar_t c : number)
        if (c != L'+' || !ascii.empty())
            ascii += static_cast<char>(c);
    double value = 0.0;
    beyond = false;
    auto res = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value,
                               std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range)
    {
        // Too large clamps to the largest finite value; too small is zero.
        beyond = Magnitude(ascii) >= 0;
        value = beyond ? DBL_MAX : 0.0;
        if (ascii[0] == '-')
            value = -value;
    }
    return Finite(value);
}
}

std::wstring CNumText::FormatFixed(double value, int precision)
{
    if (precision < 0)
        precision = 0;
    if (precision > kMaxPrecision)
        precision = kMaxPrecision;
    value = Finite(value);
    if (IsExactTie(value, precision))
        return Widen(FixedTieAway(value, precision));
    return Widen(Fixed(value, precision));
}

std::wstring CNumText::FormatReal(double value)
{
    std::wstring text = FormatFixed(value, 7);
    while (!text.empty() && text.back() == L'0')
        text.pop_back();
    if (!text.empty() && text.back() == L'.')
        text.pop_back();
    return text;
}

double CNumText::ParseDouble(const std::wstring& text)
{
    size_t used = 0;
    return ParseDouble(text, used);
}

double CNumText::ParseDouble(const std::wstring& text, size_t& used)
{
    bool beyond = false;
    return Parse(text, used, beyond);
}

bool CNumText::ParseFinite(const std::wstring& text, double& value, size_t& used)
{
    bool beyond = false;
    value = Parse(text, used, beyond);
    return !beyond;
}

bool CNumText::ParseFinite(const std::wstring& text, double& value)
{
    size_t used = 0;
    return ParseFinite(text, value, used);
}

double CNumText::Parse(const std::wstring& text, size_t& used, bool& beyond)
{
    beyond = false;
    size_t pos = 0;
    while (pos < text.size() && IsCSpace(text[pos]))
        ++pos;
    size_t length = ScanNumber(text, pos);
    if (length == 0)
    {
        used = 0;
        return 0.0;
    }
    used = pos + length;
    return Convert(text.substr(pos, length), beyond);
}

int CNumText::ParseInt(const std::wstring& text)
{
    size_t pos = 0;
    while (pos < text.size() && IsCSpace(text[pos]))
        ++pos;
    bool negative = pos < text.size() && text[pos] == L'-';
    pos = SkipSign(text, pos);
    long long value = 0;
    for (; pos < text.size() && CStrUtil::IsDigit(text[pos]); ++pos)
    {
        value = value * 10 + (text[pos] - L'0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;   // saturate; the clamp below decides
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

int CNumText::ToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0)
        return INT_MAX;
    if (value <= -2147483649.0)
        return INT_MIN;
    return static_cast<int>(value);
}

long long CNumText::ToInt64(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 9223372036854775808.0)
        return LLONG_MAX;
    if (value < -9223372036854775808.0)
        return LLONG_MIN;
    return static_cast<long long>(value);
}
