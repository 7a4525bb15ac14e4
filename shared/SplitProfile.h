#pragma once
#include <shared/FrameProfile.h>
#include <shared/NamingProfile.h>

// QUT_CFTXWJ: a new drawing per frame, named as the naming block says.
inline constexpr CProfileSchema kSplitProfile =
    CProfileSchema{L"QUT_CFTXWJ", kFrameRows, kNamingRows, kSheetFileRows}.TypedAsKey();
