#pragma once
#include <shared/CProfileSchema.h>

// QUT_THWBNR: up to three pairs of texts, where to look and the filters an
// entity must pass; Count is the texts the command changed.
inline constexpr CProfileField kReplaceRows[] = {
    CProfileField::Int(L"HASTEXT", 1),
    CProfileField::Int(L"HASMTEXT", 1),
    CProfileField::Int(L"HASDIMS", 1),
    CProfileField::Int(L"HASATTRIBUTE", 1),
    CProfileField::Text(L"OSTR1", L""),
    CProfileField::Text(L"NSTR1", L""),
    CProfileField::Text(L"OSTR2", L""),
    CProfileField::Text(L"NSTR2", L""),
    CProfileField::Text(L"OSTR3", L""),
    CProfileField::Text(L"NSTR3", L""),
    CProfileField::Int(L"Alpha", 1),
    CProfileField::Int(L"Case", 1),
    CProfileField::Int(L"Block", 1),
    CProfileField::Int(L"HasColor", 0),
    CProfileField::Int(L"HasLayer", 0),
    CProfileField::Int(L"ColorIndex", 256),
    CProfileField::Text(L"Layer", L"0"),
    CProfileField::Int(L"HasTextHeigh", 0),
    CProfileField::Int(L"HasTextStyle", 0),
    CProfileField::Text(L"TextStyle", L"standard"),
    CProfileField::Real(L"TextHeigh", L"3.5"),
    CProfileField::Int(L"ModeSpace", 1),
    CProfileField::ResultInt(L"Count"),
};
inline constexpr CProfileSchema kReplaceProfile{L"QUT_THWBNR", kReplaceRows};
