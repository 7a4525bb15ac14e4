#include <base/CLocalTime.h>

#include <clocale>
#include <cwchar>
#include <locale.h>
#include <vector>
#include <wchar.h>

namespace
{
constexpr wchar_t kStandardConversions[] = L"aAbBcdHIjmMpSUwWxXyYZ%";

// The C locale as an object, so formatting never depends on (or changes)
// the locale the program has set for itself.
locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}
}

long long CLocalTime::Now()
{
    return static_cast<long long>(std::time(nullptr));
}

bool CLocalTime::Split(long long t, std::tm& parts)
{
    if (t < 0)
        return false;
    const std::time_t value = static_cast<std::time_t>(t);
    // tzset so that a change of TZ within the process is honoured;
    // localtime_r alone may keep the zone it saw first.
    tzset();
    return localtime_r(&value, &parts) != nullptr;
}

bool CLocalTime::IsStandardFormat(const std::wstring& format)
{
    for (size_t i = 0; i < format.size(); ++i)
    {
        if (format[i] != L'%')
            continue;
        if (++i == format.size() || !std::wcschr(kStandardConversions, format[i]) || format[i] == 0)
            return false;
    }
    return true;
}

std::wstring CLocalTime::Format(const std::tm& parts, const std::wstring& format, size_t maxChars)
{
    locale_t c = CLocale();
    if (!c || !IsStandardFormat(format))
        return std::wstring();
    std::vector<wchar_t> buffer(maxChars + 1);
    size_t written = wcsftime_l(buffer.data(), buffer.size(), format.c_str(), &parts, c);
    return std::wstring(buffer.data(), written);
}
