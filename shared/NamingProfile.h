#pragma once
#include <shared/CProfileSchema.h>

// How the commands that write a file per frame name their files: beside
// each drawing or numbered on in one folder, the name with "*" for the
// number, and the folder: QEXPlot in the home folder unless chosen, since
// Windows' "C:\QEXPlot" has no place here. A profile composes it after the
// frame block and what comes between.
inline constexpr CProfileField kNamingRows[] = {
    CProfileField::Int(L"IndexType", 0),
    CProfileField::Text(L"FileTitle", L"QEX_*"),
    CProfileField::HomeFolder(L"FilePath", L"QEXPlot"),
};
inline constexpr CProfileSchema kNamingBlock{L"", kNamingRows};

// The number of the next file: the job sets it to 0, the command reads it,
// numbers on and writes it back. Not a value of the pages, so no row.
inline constexpr CProfileField kPageIndex = CProfileField::Int(L"PageIndex", 0);

// Sheets the command numbered but could not write, and of them those whose
// name was taken and those whose window held nothing to write: a row must
// say which, since the person mends each differently. FailReason is why the
// first of the others could not be made (a name too long, a folder that
// takes no file), as the system says it.
inline constexpr CProfileField kSheetFileRows[] = {
    CProfileField::ResultInt(L"FailCount"),
    CProfileField::ResultInt(L"TakenCount"),
    CProfileField::ResultInt(L"EmptyCount"),
    CProfileField::ResultText(L"FailReason"),
};
inline constexpr CProfileSchema kSheetFileBlock{L"", kSheetFileRows};
