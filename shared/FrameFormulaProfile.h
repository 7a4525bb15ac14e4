#pragma once
#include <shared/CProfileSchema.h>
#include <shared/FrameProfile.h>
#include <shared/FrameTextProfile.h>

// QUT_CJTFXX: the frame block, the region and formula, the corner and the
// handling mode, then the text's properties. ErrorCode and ErrorInfo tell
// of the last frame that could not be written, 0 and empty when none.
inline constexpr CProfileField kFrameFormulaRows[] = {
    CProfileField::Int(L"OrginPoint", 1),
    CProfileField::Int(L"TextType", 0),
    CProfileField::ResultInt(L"ErrorCode"),
    CProfileField::ResultText(L"ErrorInfo"),
};
inline constexpr CProfileSchema kFrameFormulaProfile =
    CProfileSchema{L"QUT_CJTFXX", kFrameRows, kSheetRegionRows, kFrameFormulaRows, kSheetTextRows}.TypedAsKey();
