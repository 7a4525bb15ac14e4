#pragma once
#include <string>

// Numbers as text, by the rules the system pins: always the C locale, never
// the user's; never inf, nan or hexadecimal; fixed-point rounding of an exact
// tie away from zero (glibc's printf would round it to even); conversions of
// out-of-range reals to integers clamp instead of being undefined.
class CNumText
{
public:
    virtual ~CNumText() = default;

    // "%.*f" with ties away from zero: FormatFixed(2.5, 0) is "3",
    // FormatFixed(0.125, 2) is "0.13". A precision below 0 counts as 0, above
    // 340 as 340. inf and nan format as the largest finite value and 0.
    static std::wstring FormatFixed(double value, int precision);
    // "%.7f", then every trailing '0' removed, then one trailing '.' removed.
    static std::wstring FormatReal(double value);

    // The leading decimal number of a text, else 0: white space skipped, an
    // optional sign, digits with an optional point and fraction, an optional
    // exponent. "inf", "nan" and "0x1p3" read as 0 (or the "0" before the x).
    // A value too large for a double clamps to the largest finite one.
    static double ParseDouble(const std::wstring& text);
    // Like ParseDouble, and also tells how many characters formed the number,
    // counting the white space before it as strtod's end pointer does (0 when
    // there was no number).
    static double ParseDouble(const std::wstring& text, size_t& used);
    // Like ParseDouble, and true only when the leading number is one a double
    // holds: false for one whose magnitude lies past the largest finite
    // double ("1e999", "-1e999"), which ParseDouble clamps. A text without a
    // number ("abc", "inf", "nan") reads as 0 and is true.
    static bool ParseFinite(const std::wstring& text, double& value);
    static bool ParseFinite(const std::wstring& text, double& value, size_t& used);
    // The leading decimal integer, else 0, clamped to the int range.
    static int ParseInt(const std::wstring& text);

    // Truncation toward zero, clamped to the target range; nan gives 0.
    static int ToInt(double value);
    static long long ToInt64(double value);

private:
    static double Parse(const std::wstring& text, size_t& used, bool& beyond);
};
