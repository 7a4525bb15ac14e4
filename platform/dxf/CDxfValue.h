#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Values as DXF stores them. ASCII DXF: numbers in the C locale, never inf,
// nan or hexadecimal; handles and binary chunks as hexadecimal text. Binary
// DXF: little-endian fixed-size numbers.
//
// A changed value is written in the form AutoCAD writes: 16-bit integers and
// flags right-aligned to 6 columns, 32-bit ones to 9, 64-bit ones to 18; reals
// as the shortest text that reads back to the same double, with at least one
// decimal ("1.0", "0.1", "1.0E-10"), so the file's other numbers, which are
// never re-formatted, and the changed ones read back exactly.
class CDxfValue
{
public:
    virtual ~CDxfValue() = default;

    // Syntax checks of the reader: blanks around the number are allowed, an
    // empty value is not.
    static bool IsRealText(std::string_view text);
    static bool IsIntText(std::string_view text);

    // False when the text is not a number of that kind.
    static bool ParseReal(std::string_view text, double& value);
    static bool ParseInt(std::string_view text, long long& value);
    // Hexadecimal handle; an empty text is handle 0.
    static bool ParseHex(std::string_view text, uint64_t& value);
    static bool ParseHexBytes(std::string_view text, std::string& bytes);

    static std::string FormatReal(double value);
    static std::string FormatInt(long long value, int width);
    static std::string FormatHex(uint64_t value);
    static std::string FormatHexBytes(std::string_view bytes);

    // Little-endian fixed-size values of binary DXF (size 1, 2, 4 or 8).
    static long long ReadBinaryInt(std::string_view bytes);
    static double ReadBinaryReal(std::string_view bytes);
    static std::string BinaryInt(long long value, int size);
    static std::string BinaryReal(double value);

    static std::string_view TrimBlanks(std::string_view text);
};
