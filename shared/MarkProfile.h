#pragma once
#include <shared/CProfileSchema.h>
#include <shared/FrameProfile.h>

// QUT_PLCLQM: after the frame block, the corner the signatures are placed
// from, their size, the centre and angle of the design (S), check (F) and
// approval (H) signatures, their drawings, layer and colour, and what of
// earlier runs is cleared. MarkError is 1 when a signature drawing could not
// be read; the counts are the frames signed and what the clearing removed.
inline constexpr CProfileField kMarkRows[] = {
    CProfileField::Int(L"PosType", 2),
    CProfileField::Text(L"TextHeigh", L"0"),
    CProfileField::Text(L"SX", L"-5"),
    CProfileField::Text(L"SY", L"-80"),
    CProfileField::Text(L"SA", L"90"),
    CProfileField::Text(L"FX", L"-5"),
    CProfileField::Text(L"FY", L"-45"),
    CProfileField::Text(L"FA", L"90"),
    CProfileField::Text(L"HA", L"90"),
    CProfileField::Text(L"HX", L"-5"),
    CProfileField::Text(L"HY", L"-10"),
    CProfileField::Text(L"FFileName", L""),
    CProfileField::Text(L"HFileName", L""),
    CProfileField::Text(L"SFileName", L""),
    CProfileField::Text(L"MarkLayer", L"0"),
    CProfileField::Int(L"HasMarkColor", 0),
    CProfileField::Int(L"HasMarkLayer", 0),
    CProfileField::Int(L"MarkColor", 7),
    CProfileField::Int(L"EditBlockColor", 1),
    CProfileField::Int(L"ClearBlock", 1),
    CProfileField::Int(L"ClearRef", 0),
};
inline constexpr CProfileField kMarkResults[] = {
    CProfileField::ResultInt(L"MarkError"),
    CProfileField::ResultInt(L"FrameCount"),
    CProfileField::ResultInt(L"DelRefCount"),
    CProfileField::ResultInt(L"DelBlkCount"),
};
inline constexpr CProfileSchema kMarkProfile =
    CProfileSchema{L"QUT_PLCLQM", kFrameRows, kMarkRows, kMarkResults}.TypedAsKey();
