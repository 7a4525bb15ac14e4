#pragma once
#include <shared/CProfileSchema.h>
#include <shared/ReferenceChangeProfile.h>

// QUT_PLTHTK: which blocks are replaced by which block of which drawing and
// how their attributes follow, then how their references change. Count is
// the blocks replaced, Total the references treated, BatchInfo why nothing
// was done.
inline constexpr CProfileField kBlockReplaceRows[] = {
    CProfileField::Int(L"AttribOperator", 1),
    CProfileField::Int(L"NameOperate", 0),
    CProfileField::Text(L"BlockName", L""),
    CProfileField::Text(L"FileName", L""),
    CProfileField::Text(L"FindName", L""),
    CProfileField::Int(L"NotReplace", 0),
};
inline constexpr CProfileField kBlockReplaceResults[] = {
    CProfileField::ResultInt(L"Count"),
    CProfileField::ResultInt(L"Total"),
    CProfileField::ResultText(L"BatchInfo"),
};
inline constexpr CProfileSchema kBlockReplaceProfile{L"QUT_PLTHTK", kBlockReplaceRows, kReferenceChangeRows,
                                                     kBlockReplaceResults};
