#pragma once
#include <shared/CProfileSchema.h>

// The frame parameter block: which layouts are walked, what forms a frame,
// its filters and margins, and the order the frames are met in. Every frame
// command reads it from its own profile before its own values, in this
// order; its profile composes it first. The texts TKWidth to Bottom hold
// numbers as the user typed them.
inline constexpr CProfileField kFrameRows[] = {
    CProfileField::Int(L"HasMode", 1),
    CProfileField::Int(L"HasPaper", 0),
    CProfileField::Int(L"PaperPart", 0),
    CProfileField::Int(L"FrameType", 0),
    CProfileField::Int(L"FrameSize", 1),
    CProfileField::Int(L"FrameLC", 0),
    CProfileField::Int(L"FrameProp", 0),
    CProfileField::Text(L"TKWidth", L"385"),
    CProfileField::Text(L"TKHeigh", L"277"),
    CProfileField::Text(L"Layer", L"*"),
    CProfileField::Text(L"Block", L"*"),
    CProfileField::Text(L"File", L"*"),
    CProfileField::Text(L"Left", L"10"),
    CProfileField::Text(L"Right", L"0"),
    CProfileField::Text(L"Top", L"0"),
    CProfileField::Text(L"Bottom", L"0"),
    CProfileField::Int(L"FrameColor", 0),
    CProfileField::Int(L"FrameSortType", 0),
    CProfileField::Int(L"LayoutType", 1),
    CProfileField::Text(L"LayoutName", L""),
    CProfileField::Int(L"LayoutNameEuqal", 0),
    CProfileField::Int(L"LayoutNameAlpha", 1),
};
// The block on its own, for the code every frame profile shares: its
// fields are the very fields of each profile composed from it.
inline constexpr CProfileSchema kFrameBlock{L"", kFrameRows};
