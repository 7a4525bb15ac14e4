/*
 * Reads and writes host system variables through resbufs held by unique_ptrs that release with
 * acutRelRb, so each buffer is freed on every path. Get keeps the buffer only when acedGetVar
 * succeeds and returns the type asked for. Each getter turns a null buffer into its kind's zero.
 */
#include <framework/CAutoCADVar.h>

#include <cadhost/AcEdApi.h>
#include <cadhost/resbuf.h>

#include <memory>

namespace
{
using Buffer = std::unique_ptr<resbuf, int (*)(resbuf*)>;

// The variable's value when it is of the kind asked for, else null.
Buffer Get(const std::wstring& name, int type)
{
    Buffer rb(acutNewRb(type), &acutRelRb);
    // A variable of another type, such as a real asked for as RTSHORT, is dropped, so callers
    // never read the wrong union member.
    if (acedGetVar(name.c_str(), rb.get()) != RTNORM || rb->restype != type)
        rb.reset();
    return rb;
}

void Set(const std::wstring& name, resbuf* rb)
{
    // Takes ownership of rb and frees it after acedSetVar, whatever the result.
    Buffer owner(rb, &acutRelRb);
    acedSetVar(name.c_str(), rb);
}
}

int CAutoCADVar::GetShortVar(const std::wstring& name)
{
    Buffer rb = Get(name, RTSHORT);
    return rb ? rb->resval.rint : 0;
}

void CAutoCADVar::SetShortVar(const std::wstring& name, short value)
{
    resbuf* rb = acutNewRb(RTSHORT);
    rb->resval.rint = value;
    Set(name, rb);
}

double CAutoCADVar::GetRealVar(const std::wstring& name)
{
    Buffer rb = Get(name, RTREAL);
    return rb ? rb->resval.rreal : 0.0;
}

void CAutoCADVar::SetRealVar(const std::wstring& name, double value)
{
    resbuf* rb = acutNewRb(RTREAL);
    rb->resval.rreal = value;
    Set(name, rb);
}

AcGePoint3d CAutoCADVar::GetPointVar(const std::wstring& name)
{
    Buffer rb = Get(name, RT3DPOINT);
    return rb ? AcGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]) : AcGePoint3d::kOrigin;
}

std::wstring CAutoCADVar::GetStringVar(const std::wstring& name)
{
    Buffer rb = Get(name, RTSTR);
    return rb && rb->resval.rstring ? std::wstring(rb->resval.rstring) : std::wstring();
}

void CAutoCADVar::GetExtents(AcGePoint3d& minPoint, AcGePoint3d& maxPoint)
{
    minPoint = GetPointVar(L"EXTMIN");
    maxPoint = GetPointVar(L"EXTMAX");
}

int CAutoCADVar::GetLineWeightDefault()
{
    return GetShortVar(L"LWDEFAULT");
}
