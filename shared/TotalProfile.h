#pragma once
#include <shared/FrameProfile.h>

// QUT_TJTFGS: the templates of a drawing's row for no sheet, one sheet and
// more ("[N]" its sheets, "[TS]" and "[TE]" its first and last number when
// the list's sheets are numbered through); PageIndex is the sheets the
// command counted in the drawing.
inline constexpr CProfileField kTotalRows[] = {
    CProfileField::Text(L"F1", L"共[N]页,累计[TE]页"),
    CProfileField::Text(L"F2", L"共[N]页,累计[TE]页"),
    CProfileField::Text(L"F3", L"共[N]页,累计[TE]页"),
    CProfileField::ResultInt(L"PageIndex"),
};
inline constexpr CProfileSchema kTotalProfile = CProfileSchema{L"QUT_TJTFGS", kFrameRows, kTotalRows}.TypedAsKey();
