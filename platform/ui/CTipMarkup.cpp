/*
 * Parses the tooltip mark-up into rows through a fresh CTipMarkupParser on each call, so no colour
 * or centring carries over from one tip to the next. It also expands the dialogs' shorthand and
 * reads tag values for the parser.
 */
#include <ui/CTipMarkup.h>
#include <ui/CTipMarkupParser.h>

#include <base/CStrUtil.h>


std::wstring CTipMarkup::Row::Text() const
{
    std::wstring text;
    // A rule row has no spans and gives an empty text.
    for (const Span& span : spans)
        text += span.text;
    return text;
}

std::vector<CTipMarkup::Row> CTipMarkup::Parse(const std::wstring& text, COLORREF textColor)
{
    return CTipMarkupParser(textColor).Run(text);
}

std::wstring CTipMarkup::ExpandShorthand(const std::wstring& text)
{
    std::wstring result = text;
    CStrUtil::Replace(result, L"$1", L"<ct=0xFF00FF><al_c>");
    CStrUtil::Replace(result, L"$2", L"<br><ct=0xFF0000><hr=100%><br><ct=0x008000>注：");
    return result;
}

bool CTipMarkup::ParseColor(const std::wstring& value, COLORREF& color)
{
    size_t pos = 0;
    int base = 10;
    // "0x" alone is too short for hex, and it then fails as decimal on the 'x'.
    if (value.size() > 2 && value[0] == L'0' && (value[1] == L'x' || value[1] == L'X'))
    {
        pos = 2;
        base = 16;
    }
    if (pos >= value.size())
        return false;
    unsigned long result = 0;
    for (; pos < value.size(); ++pos)
    {
        const wchar_t c = value[pos];
        int digit = -1;
        if (c >= L'0' && c <= L'9')
            digit = c - L'0';
        else if (base == 16 && c >= L'a' && c <= L'f')
            digit = c - L'a' + 10;
        else if (base == 16 && c >= L'A' && c <= L'F')
            digit = c - L'A' + 10;
        if (digit < 0)
            return false;
        result = result * base + digit;
        // Checked at every digit, so the value never grows past 0xFFFFFF * 16 + 15; "0x1A" gives
        // 26.
        if (result > 0xFFFFFF)
            return false;
    }
    // color is written only on success, so a failed value leaves the caller's colour as it was.
    color = static_cast<COLORREF>(result);
    return true;
}

bool CTipMarkup::ParsePercent(const std::wstring& value, int& percent)
{
    // One to three digits, then '%': "007%" gives 7, while "101%" and "1000%" fail.
    if (value.size() < 2 || value.size() > 4 || value.back() != L'%')
        return false;
    int result = 0;
    for (size_t i = 0; i + 1 < value.size(); ++i)
    {
        if (value[i] < L'0' || value[i] > L'9')
            return false;
        result = result * 10 + (value[i] - L'0');
    }
    if (result > 100)
        return false;
    percent = result;
    return true;
}
