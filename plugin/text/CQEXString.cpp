/*
 * Builds list labels from a zero-based index, formats and parses numbers, and passes text to and
 * from the clipboard. The label styles are letters, decimal numbers, Roman numerals, Chinese
 * numerals and items of a comma-separated list. Real formatting either trims trailing zeros or
 * pads the decimals up to a minimum. Parsing can optionally return absolute values. Chinese
 * numerals are built in layers: GetChineseNumber chooses single words, tens or hundreds, and each
 * layer reuses GetChineseDigit.
 */
#include <text/CQEXString.h>

#include <base/CNumText.h>
#include <framework/CQEXClipboardData.h>
#include <base/CStrUtil.h>

#include <climits>
#include <cmath>

namespace
{
const wchar_t* const kRomanUpper[] = {L"Ⅰ", L"Ⅱ", L"Ⅲ", L"Ⅳ", L"Ⅴ", L"Ⅵ", L"Ⅶ", L"Ⅷ", L"Ⅸ", L"Ⅹ"};
const wchar_t* const kRomanLower[] = {L"ⅰ", L"ⅱ", L"ⅲ", L"ⅳ", L"ⅴ", L"ⅵ", L"ⅶ", L"ⅷ", L"ⅸ", L"ⅹ"};

const wchar_t* const kChineseCommon[] = {
    L"一", L"二", L"三", L"四", L"五", L"六", L"七", L"八", L"九", L"十",
    L"十一", L"十二", L"十三", L"十四", L"十五", L"十六", L"十七", L"十八", L"十九"};
const wchar_t* const kChineseCapital[] = {
    L"壹", L"贰", L"叁", L"肆", L"伍", L"陆", L"柒", L"捌", L"玖", L"拾",
    L"拾壹", L"拾贰", L"拾叁", L"拾肆", L"拾伍", L"拾陆", L"拾柒", L"拾捌", L"拾玖"};

// Indexes are compared unsigned, so a negative index counts as too large.
bool IsAbove(int index, unsigned limit)
{
    return static_cast<unsigned>(index) > limit;
}

// Magnitude of a digit count without the overflow of -INT_MIN.
int DigitCount(int digits)
{
    return digits == INT_MIN ? INT_MAX : std::abs(digits);
}
}

std::wstring CQEXString::GetAlpha(int index, int upper)
{
    const wchar_t b = upper ? L'A' : L'a';
    // Labels run like spreadsheet columns: indexes 0 to 25 give one letter, 26 to 701 two, and 702
    // to 18277 three. For example, index 27 gives j = 1, which makes "AB".
    if (index < 0 || index > 18277)
        return std::wstring();
    if (index <= 25)
        return std::wstring(1, static_cast<wchar_t>(b + index));
    if (index <= 701)
    {
        int j = index - 26;
        return {static_cast<wchar_t>(b + j / 26), static_cast<wchar_t>(b + j % 26)};
    }
    int j = index - 702;
    return {static_cast<wchar_t>(b + j / 676), static_cast<wchar_t>(b + (j % 676) / 26),
            static_cast<wchar_t>(b + j % 26)};
}

std::wstring CQEXString::GetNumber(int index, int width)
{
    // The label is index + 1, left-padded with zeros to width; for example, index 4 with width 3
    // gives "005", and a width no larger than the text adds nothing.
    if (index > 10000 || width > MaxWidth)
        return std::wstring();
    std::wstring text = std::to_wstring(index + 1);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, width - text.size(), L'0');
    return text;
}

std::wstring CQEXString::GetRomanNum(int index, int upper)
{
    if (IsAbove(index, 1000))
        return std::wstring();
    const wchar_t* const* table = upper ? kRomanUpper : kRomanLower;
    // Above ten, the label is that many tens signs followed by the ones sign; for example, index
    // 22 gives n = 23, which is two tens signs and then the third sign.
    int n = index + 1;
    if (n <= 10)
        return table[n - 1];
    std::wstring text;
    for (int i = 0; i < n / 10; ++i)
        text += table[9];
    if (n % 10 != 0)
        text += table[n % 10 - 1];
    return text;
}

std::wstring CQEXString::GetChineseDigit(int number, int capital)
{
    // number must be 1 to 19. Entry 10 of each table is the word for ten, which GetChineseTens
    // appends.
    return (capital ? kChineseCapital : kChineseCommon)[number - 1];
}

// 10 to 99: the tens always carry their digit, also within a hundred
// (一百一十), where a lone number would drop it (十).
std::wstring CQEXString::GetChineseTens(int number, int capital)
{
    // For example, 35 gives 三十五, and 20 gives 二十 with no ones word.
    std::wstring text = GetChineseDigit(number / 10, capital) + GetChineseDigit(10, capital);
    if (number % 10 != 0)
        text += GetChineseDigit(number % 10, capital);
    return text;
}

// 100 to 1001; a missing tens place is written with the zero joint
// (一百零一). The numeral tables stop at hundreds, so the thousand gets its
// own word (一千) rather than "ten hundred".
std::wstring CQEXString::GetChineseHundreds(int number, int capital)
{
    const bool thousand = number >= 1000;
    std::wstring head = thousand
        ? CStrUtil::Format(capital ? L"%s仟" : L"%s千", GetChineseDigit(number / 1000, capital))
        : CStrUtil::Format(capital ? L"%s佰" : L"%s百", GetChineseDigit(number / 100, capital));
    // For example, 105 leaves r = 5, giving 一百零五, and 110 leaves r = 10, giving 一百一十.
    int r = number % (thousand ? 1000 : 100);
    if (r == 0)
        return head;
    if (r <= 9)
        return CStrUtil::Format(L"%s零%s", head, GetChineseDigit(r, capital));
    return head + GetChineseTens(r, capital);
}

std::wstring CQEXString::GetChineseNumber(int index, int capital)
{
    if (IsAbove(index, 1000))
        return std::wstring();
    int n = index + 1;
    // Indexes 0 to 18 map to single table words, so 10 to 19 read 十 to 十九 with no leading one.
    if (n <= 19)
        return GetChineseDigit(n, capital);
    if (n <= 99)
        return GetChineseTens(n, capital);
    return GetChineseHundreds(n, capital);
}

std::wstring CQEXString::GetDefineString(int index, const std::wstring& list)
{
    if (index < 0)
        return std::wstring();
    // Each comma before the wanted item drops one item from the front of a copy. For example,
    // index 1 of "a,b,c" gives "b", and an index past the last item gives empty text.
    std::wstring rest = list;
    for (int i = 0; i < index; ++i)
    {
        int comma = CStrUtil::Find(rest, L',');
        if (comma < 0)
            return std::wstring();
        rest.erase(0, comma + 1);
    }
    int comma = CStrUtil::Find(rest, L',');
    return comma < 0 ? rest : rest.substr(0, comma);
}

void CQEXString::TrimDecimals(std::wstring& text)
{
    // Removes trailing zeros, then any point left at the end; for example, "2.500" becomes "2.5"
    // and "3.000" becomes "3".
    while (!text.empty() && text.back() == L'0')
        text.pop_back();
    if (!text.empty() && text.back() == L'.')
        text.pop_back();
}

int CQEXString::CountDecimals(const std::wstring& text)
{
    int point = CStrUtil::Find(text, L'.');
    return point < 0 ? 0 : static_cast<int>(text.size()) - point - 1;
}

std::wstring CQEXString::GetDoubleString(double value, int digits)
{
    // The magnitude of digits, capped at 10, is passed on as the decimal count, and only a
    // negative digits also trims the result.
    int p = DigitCount(digits);
    std::wstring text = CNumText::FormatFixed(value, p > 10 ? 10 : p);
    if (digits < 0)
        TrimDecimals(text);
    return text;
}

std::wstring CQEXString::GetFDoubleString(double value, int minDigits, int maxDigits)
{
    // Zeros are trimmed only when a point is present, and the decimals are then padded back up to
    // minDigits, capped at MaxDigits. For example, if formatting gives "2.5000", trimming leaves
    // "2.5" and a minimum of 2 makes it "2.50".
    std::wstring text = CNumText::FormatFixed(value, DigitCount(maxDigits));
    if (CStrUtil::Find(text, L'.') >= 0)
        TrimDecimals(text);
    int wanted = minDigits > MaxDigits ? MaxDigits : minDigits;
    int have = CountDecimals(text);
    if (have < wanted)
    {
        if (CStrUtil::Find(text, L'.') < 0)
            text += L'.';
        text.append(wanted - have, L'0');
    }
    return text;
}

double CQEXString::FormatDoublePrev(double value, int digits)
{
    // Rounds by formatting to exactly digits decimals and parsing the text back, which is how
    // CQEXSteelPropInfo rounds all its lengths.
    return CNumText::ParseDouble(GetFDoubleString(value, digits, digits));
}

double CQEXString::GetFDoubleValue(const std::wstring& text, int absolute)
{
    double value = CNumText::ParseDouble(text);
    return absolute ? std::fabs(value) : value;
}

std::wstring CQEXString::GetFIntString(int value)
{
    return std::to_wstring(value);
}

int CQEXString::GetFIntValue(const std::wstring& text, int absolute)
{
    int value = CNumText::ParseInt(text);
    if (!absolute || value >= 0)
        return value;
    // The magnitude of INT_MIN does not fit an int, so it is answered with INT_MAX.
    return value == INT_MIN ? INT_MAX : -value;
}

BOOL CQEXString::SetClipText(const std::wstring& text)
{
    return CQEXClipboardData::SetText(text);
}

BOOL CQEXString::GetClipText(std::wstring& text)
{
    return CQEXClipboardData::GetText(text);
}
