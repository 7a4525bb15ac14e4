#pragma once
#include <base/AcGePoint3d.h>

#include <string>

// Points as typed at the command line: "x,y" or "x,y,z", numbers in the C
// locale; nothing else may stand around them.
class CHostPointText
{
public:
    virtual ~CHostPointText() = default;

    static bool Parse(const std::wstring& text, AcGePoint3d& point);
    static std::wstring Format(const AcGePoint3d& point);
};
