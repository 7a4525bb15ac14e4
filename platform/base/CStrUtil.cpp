/*
 * Implements the CStrUtil helpers on std::wstring without throwing. Positions and counts go
 * through Clamp against Length, so an argument outside the text shrinks to fit, and searches turn
 * npos into -1. Letter, digit and case tests look only at ASCII. Both kinds of trim share the
 * TrimLeftIf/TrimRightIf helpers, with either the fixed white-space test or a caller's set of
 * characters. FormatV hands its template and arguments to a CTextFormatter and returns what Run
 * builds.
 */
#include <base/CStrUtil.h>

#include <base/CTextFormatter.h>

#include <algorithm>

namespace
{
// Caps the size at 0x7FFFFFFF so it fits the int that positions and counts use here; only a text
// longer than that is shortened, and only for this arithmetic.
int Length(const std::wstring& s)
{
    return static_cast<int>(std::min<size_t>(s.size(), 0x7FFFFFFF));
}

int Clamp(int value, int low, int high)
{
    return value < low ? low : (value > high ? high : value);
}

bool IsIn(wchar_t c, const std::wstring& chars)
{
    return chars.find(c) != std::wstring::npos;
}

// Counts the leading characters the predicate accepts, then erases them in one call; a text made
// only of such characters becomes empty.
template <class Pred>
std::wstring& TrimLeftIf(std::wstring& s, Pred isTrimmed)
{
    size_t first = 0;
    while (first < s.size() && isTrimmed(s[first]))
        ++first;
    s.erase(0, first);
    return s;
}

template <class Pred>
std::wstring& TrimRightIf(std::wstring& s, Pred isTrimmed)
{
    size_t end = s.size();
    while (end > 0 && isTrimmed(s[end - 1]))
        --end;
    s.erase(end);
    return s;
}
}

bool CStrUtil::IsWhite(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\v' || c == L'\f' ||
           c == 0x3000 || c == 0x00A0;
}

bool CStrUtil::IsControl(wchar_t c)
{
    return (c >= 0 && c < 0x20) || c == 0x7F;
}

// Expands each control character to an eight-character code and checks the length after every
// character, so the cut can fall inside a code: with most 5, "ab\n" grows to "ab<U+000A>" and
// returns "ab<U+" then "…". A result of exactly most characters gets no ellipsis.
std::wstring CStrUtil::Shown(const std::wstring& text, size_t most)
{
    std::wstring shown;
    for (wchar_t c : text)
    {
        shown += IsControl(c) ? Format(L"<U+%04X>", static_cast<int>(c)) : std::wstring(1, c);
        if (shown.size() > most)
            return shown.substr(0, most) + L"…";
    }
    return shown;
}

bool CStrUtil::IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

bool CStrUtil::IsLetter(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

// Digits are tested first; a letter is folded by ToLower, so 'F' becomes 'f' and gives 15, while
// 'g' and every non-ASCII character give -1.
int CStrUtil::HexValue(wchar_t c)
{
    if (IsDigit(c))
        return c - L'0';
    const wchar_t lower = ToLower(c);
    return lower >= L'a' && lower <= L'f' ? lower - L'a' + 10 : -1;
}

std::wstring CStrUtil::Left(const std::wstring& s, int count)
{
    return s.substr(0, Clamp(count, 0, Length(s)));
}

std::wstring CStrUtil::Right(const std::wstring& s, int count)
{
    int n = Clamp(count, 0, Length(s));
    return s.substr(s.size() - n);
}

std::wstring CStrUtil::Mid(const std::wstring& s, int first)
{
    return s.substr(Clamp(first, 0, Length(s)));
}

std::wstring CStrUtil::Mid(const std::wstring& s, int first, int count)
{
    // The count clamps to what follows the start: "abcdef" with first 4 and count 10 gives "ef".
    int start = Clamp(first, 0, Length(s));
    return s.substr(start, Clamp(count, 0, Length(s) - start));
}

int CStrUtil::Find(const std::wstring& s, const std::wstring& sub, int start)
{
    // A start equal to the length passes this check, but a non-empty pattern cannot match there,
    // so the answer is still -1.
    if (sub.empty() || start < 0 || start > Length(s))
        return -1;
    size_t pos = s.find(sub, start);
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CStrUtil::Find(const std::wstring& s, wchar_t c, int start)
{
    if (start < 0 || start >= Length(s))
        return -1;
    size_t pos = s.find(c, start);
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CStrUtil::ReverseFind(const std::wstring& s, wchar_t c)
{
    size_t pos = s.rfind(c);
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CStrUtil::FindOneOf(const std::wstring& s, const std::wstring& chars)
{
    if (chars.empty())
        return -1;
    size_t pos = s.find_first_of(chars);
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CStrUtil::Replace(std::wstring& s, const std::wstring& from, const std::wstring& to)
{
    if (from.empty())
        return 0;
    std::wstring result;
    int count = 0;
    size_t pos = 0;
    // The search resumes past each match, so matches never overlap: replacing "aa" by "X" in "aaa"
    // makes one replacement and gives "Xa".
    for (size_t hit; (hit = s.find(from, pos)) != std::wstring::npos; pos = hit + from.size())
    {
        result.append(s, pos, hit - pos);
        result += to;
        ++count;
    }
    // s is swapped for the rebuilt text only when something matched, so a text with no match is
    // left untouched.
    if (count > 0)
    {
        result.append(s, pos, std::wstring::npos);
        s.swap(result);
    }
    return count;
}

int CStrUtil::Replace(std::wstring& s, wchar_t from, wchar_t to)
{
    int count = 0;
    for (wchar_t& c : s)
        if (c == from)
        {
            c = to;
            ++count;
        }
    return count;
}

int CStrUtil::Remove(std::wstring& s, wchar_t c)
{
    size_t before = s.size();
    s.erase(std::remove(s.begin(), s.end(), c), s.end());
    return static_cast<int>(before - s.size());
}

std::wstring& CStrUtil::Trim(std::wstring& s)
{
    return TrimLeft(TrimRight(s));
}

std::wstring& CStrUtil::TrimLeft(std::wstring& s)
{
    return TrimLeftIf(s, IsWhite);
}

std::wstring& CStrUtil::TrimRight(std::wstring& s)
{
    return TrimRightIf(s, IsWhite);
}

std::wstring& CStrUtil::Trim(std::wstring& s, const std::wstring& chars)
{
    return TrimLeft(TrimRight(s, chars), chars);
}

std::wstring& CStrUtil::TrimLeft(std::wstring& s, const std::wstring& chars)
{
    return TrimLeftIf(s, [&chars](wchar_t c) { return IsIn(c, chars); });
}

std::wstring& CStrUtil::TrimRight(std::wstring& s, const std::wstring& chars)
{
    return TrimRightIf(s, [&chars](wchar_t c) { return IsIn(c, chars); });
}

wchar_t CStrUtil::ToUpper(wchar_t c)
{
    return (c >= L'a' && c <= L'z') ? c - L'a' + L'A' : c;
}

wchar_t CStrUtil::ToLower(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') ? c - L'A' + L'a' : c;
}

std::wstring& CStrUtil::MakeUpper(std::wstring& s)
{
    for (wchar_t& c : s)
        c = ToUpper(c);
    return s;
}

std::wstring& CStrUtil::MakeLower(std::wstring& s)
{
    for (wchar_t& c : s)
        c = ToLower(c);
    return s;
}

std::wstring CStrUtil::Upper(std::wstring s)
{
    return MakeUpper(s);
}

std::wstring CStrUtil::Lower(std::wstring s)
{
    return MakeLower(s);
}

int CStrUtil::Compare(const std::wstring& a, const std::wstring& b)
{
    // By code point; wchar_t is signed, but every character is positive.
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

int CStrUtil::CompareNoCase(const std::wstring& a, const std::wstring& b)
{
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
    {
        // Folds both characters with the ASCII ToLower and answers at the first difference; when
        // the shorter text is a prefix of the longer, the shorter sorts first: "ab" against "ABc"
        // gives -1.
        wchar_t ca = ToLower(a[i]), cb = ToLower(b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() == b.size() ? 0 : 1);
}

bool CStrUtil::EqualNoCase(const std::wstring& a, const std::wstring& b)
{
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

std::wstring CStrUtil::FormatV(const std::wstring& fmt, std::initializer_list<CFormatArg> args)
{
    return CTextFormatter(fmt, args).Run();
}
