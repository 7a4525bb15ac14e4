#pragma once
#include <shared/CProfileSchema.h>

// QUT_QLTXWJ: the kinds of named objects purged, and the extra passes when
// not every kind is ticked. The command writes no result: the job measures
// the saved file itself.
inline constexpr CProfileField kPurgeRows[] = {
    CProfileField::Int(L"HasBlock", 1),     CProfileField::Int(L"HasDimStyle", 1),
    CProfileField::Int(L"HasLineType", 1),  CProfileField::Int(L"HasLayer", 1),
    CProfileField::Int(L"HasMLineType", 1), CProfileField::Int(L"HasPlotType", 1),
    CProfileField::Int(L"HasShape", 1),     CProfileField::Int(L"HasTextStyle", 1),
    CProfileField::Int(L"PurgeCount", 0),
};
inline constexpr CProfileSchema kPurgeProfile{L"QUT_QLTXWJ", kPurgeRows};
