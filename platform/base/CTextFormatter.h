#pragma once
#include <base/CFormatArg.h>

#include <initializer_list>
#include <string>

// The printf-style formatter behind CStrUtil::Format. Wide texts only, the C
// locale always, and a template that does not match its arguments never
// reads past them: a missing argument formats as empty.
//
// Length modifiers keep the widths of the system's platform: no modifier, h,
// hh and l convert the integer as a 32-bit (16-, 8-bit) value, as "%d" and
// "%ld" do with a DWORD there; ll, I64, j, z and t take all 64 bits.
class CTextFormatter
{
public:
    CTextFormatter(const std::wstring& fmt, std::initializer_list<CFormatArg> args);

    std::wstring Run();

private:
    struct Spec
    {
        bool left = false, plus = false, space = false, zero = false, alt = false;
        bool missing = false;   // a '*' found no argument
        int width = -1;
        int precision = -1;
        int bits = 32;
        wchar_t conv = 0;
    };

    bool ParseSpec(Spec& spec);
    void ParseFlags(Spec& spec);
    int ParseNumber();
    void ParseStarOrNumber(Spec& spec, int& value);
    void ParseLength(Spec& spec);
    const CFormatArg* NextArg();

    void Convert(const Spec& spec, const CFormatArg& arg);
    void FormatInteger(const Spec& spec, const CFormatArg& arg);
    void FormatReal(const Spec& spec, const CFormatArg& arg);
    void FormatText(const Spec& spec, const CFormatArg& arg);
    void FormatChar(const Spec& spec, const CFormatArg& arg);
    void Pad(const Spec& spec, const std::wstring& sign, const std::wstring& body, bool zeroPad);

    const std::wstring& m_fmt;
    std::initializer_list<CFormatArg> m_args;
    size_t m_pos = 0;
    size_t m_nextArg = 0;
    std::wstring m_out;
};
