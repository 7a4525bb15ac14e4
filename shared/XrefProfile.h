#pragma once
#include <shared/CProfileSchema.h>
#include <shared/ReferenceChangeProfile.h>

// QUT_WBCZGL: which external references are picked and what is done to
// them, then how their references change. Count is the external references
// changed, Total those picked, ReferenceCount the references transformed.
inline constexpr CProfileField kXrefRows[] = {
    CProfileField::Int(L"XrefType", 0),
    CProfileField::Int(L"XrefDo", 0),
    CProfileField::Text(L"XrefName", L""),
    CProfileField::Text(L"XrefFile", L""),
    CProfileField::Text(L"NewFile", L""),
    CProfileField::Int(L"RefNameOperator", 1),
    CProfileField::Int(L"RefFileOperator", 1),
};
inline constexpr CProfileField kXrefResults[] = {
    CProfileField::ResultInt(L"Count"),
    CProfileField::ResultInt(L"Total"),
    CProfileField::ResultInt(L"ReferenceCount"),
};
inline constexpr CProfileSchema kXrefProfile{L"QUT_WBCZGL", kXrefRows, kReferenceChangeRows, kXrefResults};
