#pragma once
#include <base/CFormatArg.h>

#include <cstdint>
#include <initializer_list>
#include <string>

// The string operations of the system's texts, with the class library's
// behaviour: positions clamp instead of throwing, searches answer -1, letters
// and case are ASCII, and trimming uses one fixed white-space list.
class CStrUtil
{
public:
    virtual ~CStrUtil() = default;

    // White space for trimming: ASCII blank, tab, CR, LF, VT, FF, U+3000, U+00A0.
    static bool IsWhite(wchar_t c);
    // ASCII classes: a full-width or other script's letter or digit is none.
    static bool IsDigit(wchar_t c);
    static bool IsLetter(wchar_t c);
    // The value of an ASCII hex digit of either case; -1 for any other character.
    static int HexValue(wchar_t c);
    // The C0 controls and DEL: they would split a line or a column.
    static bool IsControl(wchar_t c);
    // A text as a message shows it: each control character as its code
    // (<U+000A>), so it stays on its one line, and at most most characters
    // of that, then "…".
    static std::wstring Shown(const std::wstring& text, size_t most);
    // The most characters of a name a message shows.
    static constexpr size_t MaxShown = 259;

    // Left/Right/Mid clamp their counts and positions to the text; a negative
    // count or position counts as 0.
    static std::wstring Left(const std::wstring& s, int count);
    static std::wstring Right(const std::wstring& s, int count);
    static std::wstring Mid(const std::wstring& s, int first);
    static std::wstring Mid(const std::wstring& s, int first, int count);

    // Position of the first match at or after start, or -1 (also for an empty
    // pattern and a start past the end).
    static int Find(const std::wstring& s, const std::wstring& sub, int start = 0);
    static int Find(const std::wstring& s, wchar_t c, int start = 0);
    static int ReverseFind(const std::wstring& s, wchar_t c);
    static int FindOneOf(const std::wstring& s, const std::wstring& chars);

    // Replaces left to right without overlap; returns the number of
    // replacements. An empty pattern replaces nothing.
    static int Replace(std::wstring& s, const std::wstring& from, const std::wstring& to);
    static int Replace(std::wstring& s, wchar_t from, wchar_t to);
    static int Remove(std::wstring& s, wchar_t c);

    static std::wstring& Trim(std::wstring& s);
    static std::wstring& TrimLeft(std::wstring& s);
    static std::wstring& TrimRight(std::wstring& s);
    // Trims any of the given characters instead of white space.
    static std::wstring& Trim(std::wstring& s, const std::wstring& chars);
    static std::wstring& TrimLeft(std::wstring& s, const std::wstring& chars);
    static std::wstring& TrimRight(std::wstring& s, const std::wstring& chars);

    static wchar_t ToUpper(wchar_t c);
    static wchar_t ToLower(wchar_t c);
    static std::wstring& MakeUpper(std::wstring& s);
    static std::wstring& MakeLower(std::wstring& s);
    static std::wstring Upper(std::wstring s);
    static std::wstring Lower(std::wstring s);
    // <0, 0, >0 as the class library's Compare and CompareNoCase answer.
    static int Compare(const std::wstring& a, const std::wstring& b);
    static int CompareNoCase(const std::wstring& a, const std::wstring& b);
    static bool EqualNoCase(const std::wstring& a, const std::wstring& b);

    // printf-style formatting for wide texts: %s takes a text (never a narrow
    // one), %d %i %u %x %X %c integers, %f %e %g reals; flags - + 0 blank #,
    // width and precision (also *: take an int argument). %f rounds exact ties
    // away from zero, as every fixed-point text of the system does. A missing
    // argument formats as empty, a surplus one is ignored: a bad template
    // never crashes.
    static std::wstring FormatV(const std::wstring& fmt, std::initializer_list<CFormatArg> args);
    template <class... A>
    static std::wstring Format(const std::wstring& fmt, const A&... args)
    {
        return FormatV(fmt, {CFormatArg(args)...});
    }
};
