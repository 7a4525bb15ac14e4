#pragma once
#include <shared/CProfileSchema.h>

// QUT_XGWBYS: which text styles are picked (name, font, big font, height,
// width factor, oblique angle, each with its rule and interval) and what
// they get. The program keeps the picking numbers as typed; the command
// reads them as reals. The new values stay texts on both sides.
inline constexpr CProfileField kStyleRows[] = {
    CProfileField::Int(L"HasStyleName", 0),
    CProfileField::Int(L"StyleNameOperate", 1),
    CProfileField::Text(L"StyleNameValue", L"standard"),
    CProfileField::Int(L"HasStyleFont", 0),
    CProfileField::Int(L"StyleFontOperate", 1),
    CProfileField::Text(L"StyleFontValue", L"宋体"),
    CProfileField::Int(L"HasStyleBigFont", 0),
    CProfileField::Int(L"StyleBigFontOperate", 1),
    CProfileField::Text(L"StyleBigFontValue", L"fsdb.shx"),
    CProfileField::Int(L"HasTextHeigh", 1),
    CProfileField::Int(L"TextHeighOperate", 1),
    CProfileField::Real(L"TextHeighValue", L"3.5"),
    CProfileField::Real(L"MinTextHeigh", L"0"),
    CProfileField::Real(L"MaxTextHeigh", L"10"),
    CProfileField::Int(L"HasTextFactor", 0),
    CProfileField::Int(L"TextFactorOperate", 1),
    CProfileField::Real(L"TextFactorValue", L"0.85"),
    CProfileField::Real(L"MinTextFactor", L"0"),
    CProfileField::Real(L"MaxTextFactor", L"1"),
    CProfileField::Int(L"HasTextOblique", 0),
    CProfileField::Int(L"TextObliqueOperate", 1),
    CProfileField::Real(L"TextObliqueValue", L"0"),
    CProfileField::Real(L"MinTextOblique", L"0"),
    CProfileField::Real(L"MaxTextOblique", L"0"),
    CProfileField::Int(L"EditStyleFont", 1),
    CProfileField::Text(L"NewStyleFont", L"仿宋_GB2312"),
    CProfileField::Int(L"EditStyleBigFont", 0),
    CProfileField::Text(L"NewStyleBigFont", L"fsdb.shx"),
    CProfileField::Int(L"EditTextHeigh", 0),
    CProfileField::Text(L"NewTextHeigh", L"5"),
    CProfileField::Int(L"EditTextFactor", 0),
    CProfileField::Text(L"NewTextFactor", L"0.85"),
    CProfileField::Int(L"EditTextOblique", 0),
    CProfileField::Text(L"NewTextOblique", L"0"),
    CProfileField::ResultInt(L"TotalStyleCount"),
    CProfileField::ResultInt(L"RefStyleCount"),
    CProfileField::ResultInt(L"EditStyleCount"),
};
inline constexpr CProfileSchema kStyleProfile{L"QUT_XGWBYS", kStyleRows};
