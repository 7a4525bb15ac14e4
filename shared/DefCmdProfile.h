#pragma once
#include <shared/CProfileSchema.h>

// QUT_DZYHML: the user script the program wrote, which the command loads
// and whose JHRUNVALE it runs. Nothing comes back.
inline constexpr CProfileField kDefCmdRows[] = {
    CProfileField::Text(L"FileName", L""),
};
inline constexpr CProfileSchema kDefCmdProfile{L"QUT_DZYHML", kDefCmdRows};
