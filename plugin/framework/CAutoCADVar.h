#pragma once
#include <base/AcGePoint3d.h>

#include <string>

// The host's system variables by value kind. A variable that does not exist,
// or holds another kind than asked for, reads as the kind's zero (0, 0.0,
// the origin, an empty text); failed sets are silent.
class CAutoCADVar
{
public:
    virtual ~CAutoCADVar() = default;

    static int GetShortVar(const std::wstring& name);
    static void SetShortVar(const std::wstring& name, short value);
    static double GetRealVar(const std::wstring& name);
    static void SetRealVar(const std::wstring& name, double value);
    static AcGePoint3d GetPointVar(const std::wstring& name);
    static std::wstring GetStringVar(const std::wstring& name);
    // EXTMIN and EXTMAX.
    static void GetExtents(AcGePoint3d& minPoint, AcGePoint3d& maxPoint);
    static int GetLineWeightDefault();
};
