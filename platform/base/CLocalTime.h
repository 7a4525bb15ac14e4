#pragma once
#include <ctime>
#include <string>

// Time values (seconds since 1970-01-01 00:00:00 UTC) in the local time of
// the process's zone (TZ), and their strftime texts in the C locale whatever
// locale the program runs in, so a formula writes the same text everywhere.
class CLocalTime
{
public:
    virtual ~CLocalTime() = default;

    static long long Now();
    // The calendar parts of t; false for a negative t or one that the
    // conversion cannot take.
    static bool Split(long long t, std::tm& parts);
    // The standard C library's conversions only: %a %A %b %B %c %d %H %I %j
    // %m %M %p %S %U %w %W %x %X %y %Y %Z and %%; other characters are
    // copied. Any other conversion, a result of more than maxChars characters
    // or a result that is empty gives an empty text.
    static std::wstring Format(const std::tm& parts, const std::wstring& format, size_t maxChars);

private:
    static bool IsStandardFormat(const std::wstring& format);
};
