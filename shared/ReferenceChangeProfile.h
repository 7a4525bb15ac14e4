#pragma once
#include <shared/CProfileSchema.h>

// How the references of the blocks a command picks are moved, turned and
// scaled: the same rows, on the same page, for the block replacement and the
// external reference profiles. The names are spelt as the registry has
// always held them ("Roate").
inline constexpr CProfileField kReferenceChangeRows[] = {
    CProfileField::Int(L"MoveXref", 0),
    CProfileField::Int(L"RoateXref", 0),
    CProfileField::Int(L"ScaleXref", 0),
    CProfileField::Int(L"MoveType", 0),
    CProfileField::Int(L"RoateType", 0),
    CProfileField::Int(L"ScaleType", 0),
    CProfileField::Text(L"MoveX", L"0.0"),
    CProfileField::Text(L"MoveY", L"0.0"),
    CProfileField::Text(L"MoveZ", L"0.0"),
    CProfileField::Text(L"ScaleX", L"1.0"),
    CProfileField::Text(L"ScaleY", L"1.0"),
    CProfileField::Text(L"ScaleZ", L"1.0"),
    CProfileField::Int(L"RoateDirect", 0),
    CProfileField::Text(L"RoateValue", L"0.0"),
};
