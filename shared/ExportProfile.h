#pragma once
#include <shared/FrameProfile.h>
#include <shared/NamingProfile.h>

// QUT_SCTXWJ: a file per frame in the format FileType names (the codes are
// CBatExport::Extension's).
inline constexpr CProfileField kExportRows[] = {
    CProfileField::Int(L"FileType", 0),
};
inline constexpr CProfileSchema kExportProfile =
    CProfileSchema{L"QUT_SCTXWJ", kFrameRows, kNamingRows, kExportRows, kSheetFileRows}.TypedAsKey();
