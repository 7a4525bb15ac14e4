/*
 * Finds where text codes start and how long they run, and turns single-line %% codes into what
 * they show. Length tries a %% code first for every kind, then backslash codes, braces, caret
 * pairs and override pairs unless the text is single-line. PercentLength does the %% scanning for
 * Length, PercentShown and Shown; BackslashLength scans the backslash codes.
 */
#include <acdb/AcDbTextCode.h>

#include <base/CStrUtil.h>

#include <cwchar>

size_t AcDbTextCode::Length(const std::wstring& text, size_t i, Kind kind)
{
    if (i >= text.size())
        return 0;
    if (size_t percent = PercentLength(text, i))
        return percent;
    if (kind == kText)
        return 0;
    const wchar_t c = text[i];
    if (c == L'\\')
        return BackslashLength(text, i);
    if (c == L'{' || c == L'}')
        return 1;
    // A trailing ^ with nothing after it is one plain character, not a code.
    if (c == L'^' && i + 1 < text.size())
        return 2;
    if (kind == kOverride && i + 1 < text.size() &&
        ((c == L'<' && text[i + 1] == L'>') || (c == L'[' && text[i + 1] == L']')))
        return 2;
    return 0;
}

std::wstring AcDbTextCode::PercentShown(const std::wstring& text, size_t i, size_t& length)
{
    length = PercentLength(text, i);
    if (length == 5)
    {
        // Character 0 would end the text where it is handed on as UTF-8.
        const int number = std::stoi(text.substr(i + 2, 3));
        // E.g. %%065 gives the character numbered 65, and %%000 gives nothing.
        return number ? std::wstring(1, static_cast<wchar_t>(number)) : L"";
    }
    if (length == 0)
        return L"";
    switch (text[i + 2])
    {
    case L'd':
    case L'D': return L"\u00B0";
    case L'p':
    case L'P': return L"\u00B1";
    case L'c':
    case L'C': return L"\u00D8";   // as the CJK fonts draw it: they lack U+2300
    default: return L"";
    }
}

std::wstring AcDbTextCode::Shown(const std::wstring& text)
{
    // With no %% there is nothing to replace, so the text comes back unchanged.
    if (text.find(L"%%") == std::wstring::npos)
        return text;
    std::wstring shown;
    for (size_t i = 0; i < text.size();)
    {
        size_t length = 0;
        const std::wstring code = PercentShown(text, i, length);
        // A letter code with no sign, such as %%u, shows as nothing; a % that starts no code, like
        // a lone %% at the very end, is copied as it is.
        shown += length ? code : std::wstring(1, text[i]);
        i += length ? length : 1;
    }
    return shown;
}

size_t AcDbTextCode::PercentLength(const std::wstring& text, size_t i)
{
    if (text.compare(i, 2, L"%%") != 0 || i + 2 >= text.size())
        return 0;
    // All three digits must be present: %%12 at the end is no digit code, and since its third
    // character is no letter it is no code at all.
    if (i + 4 < text.size() && CStrUtil::IsDigit(text[i + 2]) && CStrUtil::IsDigit(text[i + 3]) &&
        CStrUtil::IsDigit(text[i + 4]))
        return 5;
    const wchar_t c = text[i + 2];
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') ? 3 : 0;
}

// A code that takes a value runs through its ';', or to the end of a text
// that lacks one.
size_t AcDbTextCode::BackslashLength(const std::wstring& text, size_t i)
{
    if (i + 1 >= text.size())
        return 0;
    const wchar_t code = text[i + 1];
    // wcschr also finds the terminating null, so without the check a null character would match as
    // a code.
    if (code != 0 && std::wcschr(L"PNX~LlOoKk\\{}", code))
        return 2;
    if (code == 0 || !std::wcschr(L"ACcFfHQTWpS", code))
        return 0;
    const size_t end = text.find(L';', i + 2);
    // E.g. \H2.5x;abc at 0 spans 7 characters, through the ';'.
    return end == std::wstring::npos ? text.size() - i : end + 1 - i;
}
