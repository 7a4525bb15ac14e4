#pragma once
#include <base/BaseTypes.h>

#include <string>

// Index texts (letters, padded numbers, Roman and Chinese numerals, list
// items) and the number texts of the plug-in. Every index operation takes a
// zero-based index and writes index + 1.
class CQEXString
{
public:
    // Widest padding that GetNumber writes; a wider request gives the empty
    // text instead of an allocation the caller never meant.
    static constexpr int MaxWidth = 1024;
    // Most decimals that GetFDoubleString writes or pads to; beyond it a
    // double has no digits left to show.
    static constexpr int MaxDigits = 340;

    CQEXString() = default;
    CQEXString(const CQEXString&) = default;
    CQEXString& operator=(const CQEXString&) = default;
    virtual ~CQEXString() = default;

    static std::wstring GetAlpha(int index, int upper);
    static std::wstring GetNumber(int index, int width);
    static std::wstring GetRomanNum(int index, int upper);
    static std::wstring GetChineseNumber(int index, int capital);
    static std::wstring GetDefineString(int index, const std::wstring& list);

    static std::wstring GetDoubleString(double value, int digits);
    static std::wstring GetFDoubleString(double value, int minDigits, int maxDigits);
    static double FormatDoublePrev(double value, int digits);
    static double GetFDoubleValue(const std::wstring& text, int absolute);
    static std::wstring GetFIntString(int value);
    static int GetFIntValue(const std::wstring& text, int absolute);

    // The clipboard text, for add-ins: the plug-in's clipboard calls.
    static BOOL SetClipText(const std::wstring& text);
    static BOOL GetClipText(std::wstring& text);

private:
    static std::wstring GetChineseDigit(int number, int capital);
    static std::wstring GetChineseTens(int number, int capital);
    static std::wstring GetChineseHundreds(int number, int capital);
    static void TrimDecimals(std::wstring& text);
    static int CountDecimals(const std::wstring& text);
};
