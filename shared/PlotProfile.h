#pragma once
#include <shared/FrameProfile.h>
#include <shared/NamingProfile.h>

// QUT_DYTXWJ: what a sheet is (PlotArea 4 a window per frame), where its
// plot settings come from (PageType: 1 the last plot, 2 a page setup of
// another drawing, 3 the values that follow) and whether the sheets go to
// files, which the naming block then names. The command reads PlotArea
// within the frame block, after PaperPart.
inline constexpr CProfileField kPlotRows[] = {
    CProfileField::Int(L"PlotArea", 3),
    CProfileField::Int(L"PageType", 2),
    CProfileField::Text(L"FileName", L""),
    CProfileField::Text(L"PageName", L""),
    CProfileField::Text(L"Device", L"无"),
    CProfileField::Text(L"StyleTable", L"acad.ctb"),
    CProfileField::Text(L"PageSize", L"A3"),
    CProfileField::Text(L"MM", L"1"),
    CProfileField::Text(L"PicUnit", L"1"),
    CProfileField::Text(L"OX", L"15"),
    CProfileField::Text(L"OY", L"5"),
    CProfileField::Int(L"PCenter", 0),
    CProfileField::Int(L"Direct", 0),
    CProfileField::Int(L"ToFile", 0),
};
inline constexpr CProfileSchema kPlotProfile{L"QUT_DYTXWJ", kFrameRows, kPlotRows, kNamingRows};
// The plot's own rows, for the command that reads them apart from the blocks.
inline constexpr CProfileSchema kPlotBlock{L"", kPlotRows};

// The PlotArea that plots a window per frame.
inline constexpr int kFramesArea = 4;
