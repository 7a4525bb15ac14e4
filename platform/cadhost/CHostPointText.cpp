/*
 * Turns command-line point text into a point and back. Parse splits on commas, takes each piece as
 * a whole number with nothing around it, and accepts two or three of them. Format always writes
 * all three coordinates.
 */
#include <cadhost/CHostPointText.h>

#include <base/CNumText.h>
#include <base/CStrUtil.h>

#include <vector>

namespace
{
bool ParseNumber(const std::wstring& text, double& value)
{
    size_t used = 0;
    value = CNumText::ParseDouble(text, used);
    // Text must be used whole and must not start with white space: " 1" and "1 " both fail, and an
    // empty piece uses nothing.
    return used > 0 && used == text.size() && !CStrUtil::IsWhite(text[0]);
}
}

bool CHostPointText::Parse(const std::wstring& text, AcGePoint3d& point)
{
    std::vector<double> values;
    size_t start = 0;
    for (;;)
    {
        size_t comma = text.find(L',', start);
        double value = 0.0;
        // After the last comma, npos takes the rest of the text. "1,,2" and "1,2," fail on their
        // empty piece.
        if (!ParseNumber(text.substr(start, comma - start), value))
            return false;
        values.push_back(value);
        if (comma == std::wstring::npos)
            break;
        start = comma + 1;
    }
    if (values.size() < 2 || values.size() > 3)
        return false;
    // With two values, z is 0.
    point = AcGePoint3d(values[0], values[1], values.size() == 3 ? values[2] : 0.0);
    return true;
}

std::wstring CHostPointText::Format(const AcGePoint3d& point)
{
    return CNumText::FormatReal(point.x) + L"," + CNumText::FormatReal(point.y) + L"," +
           CNumText::FormatReal(point.z);
}
