/*
 * Builds a numbered file name from an original name. The extension is split off and the base may
 * be cut by a count or around a piece of text. The template's stars then become the zero-padded
 * number, placed before, instead of or after the base.
 */
#include "CNumberedName.h"

#include <base/CNumText.h>

#include <algorithm>
#include <cwchar>

const wchar_t* const CNumberedName::kIllegalChars = L"\\/:?\"<>|";

std::wstring CNumberedName::MakeNumberedName(const std::wstring& name, const std::wstring& templ,
                                             long long number, int width, int operation, int mode,
                                             const std::wstring& parameter)
{
    // The last dot splits: "a.b.dwg" gives base "a.b" and extension ".dwg"; a name without a dot
    // has no extension.
    size_t dot = name.rfind(L'.');
    std::wstring base = dot == std::wstring::npos ? name : name.substr(0, dot);
    std::wstring extension = dot == std::wstring::npos ? std::wstring() : name.substr(dot);
    // ReplaceName drops the base, so it is not pre-processed; an empty parameter leaves the base
    // as it is.
    if (operation != ReplaceName && !parameter.empty())
        base = PreProcess(base, mode, parameter);
    std::wstring numbered = ReplaceStars(templ, NumberText(number, width));
    switch (operation)
    {
    case InsertFront: return numbered + base + extension;
    case ReplaceName: return numbered + extension;
    case AppendBack: return base + numbered + extension;
    // An unknown operation keeps the pre-processed name without a number.
    default: return base + extension;
    }
}

long long CNumberedName::NumberAt(const std::wstring& start, int index)
{
    // The parsed start is widened to long long before index is added.
    return static_cast<long long>(CNumText::ParseInt(start)) + index;
}

std::wstring CNumberedName::NumberText(long long number, int width)
{
    width = std::clamp(width, 1, kMaxWidth);
    std::wstring text = std::to_wstring(number);
    // The zeros go behind a sign: -5 in three places is "-05", not "0-5".
    size_t digitsAt = number < 0 ? 1 : 0;
    if (text.size() < static_cast<size_t>(width))
        text.insert(digitsAt, width - text.size(), L'0');
    return text;
}

std::wstring CNumberedName::PreProcess(const std::wstring& base, int mode, const std::wstring& parameter)
{
    if (mode >= DeleteFirstN && mode <= KeepLastN)
        return CutByUnits(base, mode, CNumText::ParseInt(parameter));
    if (mode >= DeleteToFirstText && mode <= KeepAfterLastText)
        return CutByText(base, mode, parameter);
    return base;
}

int CNumberedName::Units(wchar_t ch)
{
    return ch < 0x80 ? 1 : 2;
}

int CNumberedName::Units(const std::wstring& text)
{
    int units = 0;
    for (wchar_t ch : text)
        units += Units(ch);
    return units;
}

size_t CNumberedName::FrontChars(const std::wstring& text, int units)
{
    size_t count = 0;
    // Takes characters while their weight fits what is left. For example, "ab中" with 3 units: a
    // and b use 2, and 中 needs 2 of the 1 left, so the result is 2 characters.
    for (; count < text.size() && Units(text[count]) <= units; ++count)
        units -= Units(text[count]);
    return count;
}

size_t CNumberedName::BackChars(const std::wstring& text, int units)
{
    size_t count = 0;
    for (; count < text.size() && Units(text[text.size() - 1 - count]) <= units; ++count)
        units -= Units(text[text.size() - 1 - count]);
    return count;
}

std::wstring CNumberedName::CutByUnits(const std::wstring& base, int mode, int n)
{
    if (n < 1)
        return base;
    // Units() of a name is far below int's range: a file name is short.
    bool longer = Units(base) > n;
    switch (mode)
    {
    // When the count covers the whole name, a delete empties it and a keep returns it whole. For
    // example, "中文ab" (6 units) with DeleteFirstN 3 removes only 中, since 文 would pass 3;
    // KeepFirstN 3 gives "中".
    case DeleteFirstN: return longer ? base.substr(FrontChars(base, n)) : std::wstring();
    case DeleteLastN: return longer ? base.substr(0, base.size() - BackChars(base, n)) : std::wstring();
    case KeepFirstN: return longer ? base.substr(0, FrontChars(base, n)) : base;
    case KeepLastN: return longer ? base.substr(base.size() - BackChars(base, n)) : base;
    default: return base;
    }
}

std::wstring CNumberedName::CutByText(const std::wstring& base, int mode, const std::wstring& text)
{
    size_t at = (mode == DeleteToFirstText || mode == KeepBeforeFirstText) ? base.find(text)
                                                                           : LastMatch(base, text);
    // When the text is not found, KeepBeforeFirstText gives an empty base and every other mode
    // keeps the base.
    if (at == std::wstring::npos)
        return mode == KeepBeforeFirstText ? std::wstring() : base;
    switch (mode)
    {
    case DeleteToFirstText: return base.substr(at + text.size());
    case DeleteFromLastText: return base.substr(0, at);
    case KeepBeforeFirstText: return base.substr(0, at);
    // Reached only by KeepAfterLastText, since PreProcess calls this for the four text modes
    // alone.
    default: return base.substr(at + text.size());
    }
}

size_t CNumberedName::LastMatch(const std::wstring& base, const std::wstring& text)
{
    // Matches do not overlap: each search starts behind the one before.
    size_t last = std::wstring::npos;
    for (size_t at = base.find(text); at != std::wstring::npos; at = base.find(text, at + text.size()))
        last = at;
    return last;
}

std::wstring CNumberedName::ReplaceStars(const std::wstring& templ, const std::wstring& number)
{
    std::wstring result;
    for (wchar_t ch : templ)
    {
        // Every '*' gets the whole number; a template without one is returned unchanged.
        if (ch == L'*')
            result += number;
        else
            result += ch;
    }
    return result;
}

bool CNumberedName::IsValidTemplate(const std::wstring& templ)
{
    if (templ.empty())
        return false;
    return std::none_of(templ.begin(), templ.end(), [](wchar_t ch) {
        // Covers the C0 controls, DEL and the C1 range 0x80 to 0x9F.
        bool control = ch < 0x20 || (ch >= 0x7F && ch < 0xA0);
        return control || std::wcschr(kIllegalChars, ch) != nullptr;
    });
}
