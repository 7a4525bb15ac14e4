#pragma once
#include <shared/CProfileSchema.h>
#include <shared/FrameProfile.h>
#include <shared/FrameTextProfile.h>

// QUT_CLTFXX: the frame block, the region and template, how integer codes
// are padded and written, the corner, the handling mode and which counter
// picks the line of the user string list, then the text's properties.
inline constexpr CProfileField kFrameSymbolRows[] = {
    CProfileField::Int(L"NumLen", 0),
    CProfileField::Int(L"NumShow", 0),
    CProfileField::Int(L"OrginPoint", 1),
    CProfileField::Int(L"TextType", 0),
    CProfileField::Int(L"NextType", 0),
};
inline constexpr CProfileSchema kFrameSymbolProfile =
    CProfileSchema{L"QUT_CLTFXX", kFrameRows, kSheetRegionRows, kFrameSymbolRows, kSheetTextRows}.TypedAsKey();
