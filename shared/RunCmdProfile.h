#pragma once
#include <shared/CProfileSchema.h>

// QUT_YXZDML: a support file to load first when asked, the command line to
// run, and whether the program saves the drawings afterwards (the job's
// alone: the command reads it and leaves it). Nothing comes back.
inline constexpr CProfileField kRunCmdRows[] = {
    CProfileField::Int(L"LoadFile", 0),
    CProfileField::Text(L"FileName", L""),
    CProfileField::Text(L"Command", L""),
    CProfileField::Int(L"SaveFile", 0),
};
inline constexpr CProfileSchema kRunCmdProfile{L"QUT_YXZDML", kRunCmdRows};
