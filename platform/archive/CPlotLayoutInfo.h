#pragma once
#include <archive/CPlotFrameInfo.h>

#include <cstdint>
#include <vector>

// One layout of the plot list: its place in the drawing's layouts ordered by
// tab with model space first (0), and its sheets.
struct CPlotLayoutInfo
{
    std::int32_t m_nKey = 0;
    std::vector<CPlotFrameInfo> m_frames;

    bool operator==(const CPlotLayoutInfo&) const = default;
};
