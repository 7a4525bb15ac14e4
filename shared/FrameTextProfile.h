#pragma once
#include <shared/CProfileSchema.h>

// What the two sheet-information profiles share after the frame block: the
// information region off the frame's corner and the string's source
// (FrameInfo: a template or a formula), then the properties a written text
// receives and the mask of those a modified text takes. DoCount is the
// frames whose text was written, changed or deleted.
inline constexpr CProfileField kSheetRegionRows[] = {
    CProfileField::Text(L"XS", L"0"),
    CProfileField::Text(L"YS", L"0"),
    CProfileField::Text(L"XE", L"0"),
    CProfileField::Text(L"YE", L"0"),
    CProfileField::Text(L"FrameInfo", L""),
};
inline constexpr CProfileField kSheetTextRows[] = {
    CProfileField::Text(L"AX", L"0"),
    CProfileField::Text(L"AY", L"0"),
    CProfileField::Text(L"AZ", L"0"),
    CProfileField::Text(L"Fact", L"0.85"),
    CProfileField::Text(L"Font", L"宋体"),
    CProfileField::Text(L"High", L"5.0"),
    CProfileField::Text(L"ELayer", L"0"),
    CProfileField::Text(L"Obql", L"0"),
    CProfileField::Text(L"Roat", L"0"),
    CProfileField::Text(L"Style", L"standard"),
    CProfileField::Text(L"HasInfo", L"100000000000"),
    CProfileField::Int(L"EColor", 0),
    CProfileField::Int(L"Align", 10),
    CProfileField::ResultInt(L"DoCount"),
};
// The shared rows on their own, for the code both commands and both jobs
// share: their fields are the very fields of each profile composed of them.
inline constexpr CProfileSchema kSheetTextBlock{L"", kSheetRegionRows, kSheetTextRows};

// Not the sheet's: the run writes the files of the run and the drawing's
// place before each drawing, and the number of the next sheet once; the
// command hands FrameIndex back advanced by the frames it found. The
// defaults are what a command run by hand counts from.
inline constexpr CProfileField kSheetCounterRows[] = {
    CProfileField::Int(L"FileCount", 1000),
    CProfileField::Int(L"FileIndex", 100),
    CProfileField::Int(L"FrameIndex", 1),
};
inline constexpr CProfileSchema kSheetCounters{L"", kSheetCounterRows};
