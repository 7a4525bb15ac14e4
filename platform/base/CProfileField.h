#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// One value of a command profile: its registry name, its kind and its
// default. A parameter is written by the program and read by the command; a
// result is written by the command and read by the program. A real is kept
// by the program as the text the user typed (the sheet edits text), so its
// default is given as text and read as a number by the command.
class CProfileField
{
public:
    enum Kind : std::uint8_t { kInt, kReal, kText };

    static consteval CProfileField Int(std::wstring_view name, int value)
    {
        return CProfileField(name, kInt, false, value, 0.0, {});
    }
    static consteval CProfileField Real(std::wstring_view name, std::wstring_view value)
    {
        return CProfileField(name, kReal, false, 0, ParseReal(value), value);
    }
    static consteval CProfileField Text(std::wstring_view name, std::wstring_view value)
    {
        return CProfileField(name, kText, false, 0, 0.0, value);
    }
    // A folder of the user's home folder, which is known only at run time.
    static consteval CProfileField HomeFolder(std::wstring_view name, std::wstring_view folder)
    {
        CProfileField field(name, kText, false, 0, 0.0, folder);
        field.inHome = true;
        return field;
    }
    static consteval CProfileField ResultInt(std::wstring_view name, int value = 0)
    {
        return CProfileField(name, kInt, true, value, 0.0, {});
    }
    static consteval CProfileField ResultReal(std::wstring_view name, std::wstring_view value = L"0")
    {
        return CProfileField(name, kReal, true, 0, ParseReal(value), value);
    }
    static consteval CProfileField ResultText(std::wstring_view name, std::wstring_view value = {})
    {
        return CProfileField(name, kText, true, 0, 0.0, value);
    }

    std::wstring Name() const { return std::wstring(name); }
    // The default as the program keeps it: a real or a text as its text.
    std::wstring TextDefault() const { return inHome ? InHome(strDefault) : std::wstring(strDefault); }

    std::wstring_view name;
    Kind kind;
    bool result;
    int nDefault;
    double dDefault;
    std::wstring_view strDefault;
    bool inHome = false;   // strDefault names a folder of the home folder

private:
    static std::wstring InHome(std::wstring_view folder);

    constexpr CProfileField(std::wstring_view n, Kind k, bool r, int i, double d, std::wstring_view s)
        : name(n), kind(k), result(r), nDefault(i), dDefault(d), strDefault(s)
    {
    }

    // A plain decimal ("-2", "3.5", ".25"); anything else does not compile.
    static consteval double ParseReal(std::wstring_view text)
    {
        size_t at = 0;
        const bool negative = !text.empty() && text[0] == L'-';
        if (negative)
            ++at;
        double whole = 0.0;
        double scale = 0.0;
        bool digits = false;
        for (; at < text.size(); ++at)
        {
            const wchar_t c = text[at];
            if (c == L'.' && scale == 0.0)
            {
                scale = 1.0;
                continue;
            }
            if (c < L'0' || c > L'9')
                throw "a real default must be a plain decimal";
            digits = true;
            whole = whole * 10.0 + (c - L'0');
            if (scale != 0.0)
                scale *= 10.0;
        }
        if (!digits)
            throw "a real default must be a plain decimal";
        const double value = scale != 0.0 ? whole / scale : whole;
        return negative ? -value : value;
    }
};
