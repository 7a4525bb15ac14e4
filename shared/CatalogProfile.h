#pragma once
#include <shared/CProfileSchema.h>
#include <shared/FrameProfile.h>

// QUT_TQTZML: after the frame block, the rectangles of the sheet number (1),
// the sheet name (2) and the additional text (3) measured from the corner
// Position names, and how the program sorts, merges, numbers and writes the
// catalog. PlotArea is kept as read; Sort, Merge, InfoType, Code and Index
// are the program's alone. Count is the lines the drawing gave, BatchInfo
// the frame whose line lost a character the catalog file cannot hold.
inline constexpr CProfileField kCatalogRows[] = {
    CProfileField::Int(L"PlotArea", 3),
    CProfileField::Text(L"SX1", L"-35"),
    CProfileField::Text(L"SY1", L"10"),
    CProfileField::Text(L"EX1", L"0"),
    CProfileField::Text(L"EY1", L"0"),
    CProfileField::Text(L"SX2", L"-100"),
    CProfileField::Text(L"SY2", L"10"),
    CProfileField::Text(L"EX2", L"-35"),
    CProfileField::Text(L"EY2", L"0"),
    CProfileField::Text(L"SX3", L"0"),
    CProfileField::Text(L"SY3", L"0"),
    CProfileField::Text(L"EX3", L"0"),
    CProfileField::Text(L"EY3", L"0"),
    CProfileField::Int(L"AddInfo", 0),
    CProfileField::Int(L"Position", 0),
    CProfileField::Int(L"Sort", 0),
    CProfileField::Int(L"Merge", 0),
    CProfileField::Int(L"InfoType", 0),
    CProfileField::Text(L"Code", L""),
    CProfileField::Text(L"Index", L"1"),
};
inline constexpr CProfileField kCatalogResults[] = {
    CProfileField::ResultInt(L"Count"),
    CProfileField::ResultText(L"BatchInfo"),
};
inline constexpr CProfileSchema kCatalogProfile{L"QUT_TQTZML", kFrameRows, kCatalogRows, kCatalogResults};
