#pragma once
#include <string>

// One sheet of the plot list: its plot window, lower-left (x1, y1) and
// upper-right (x2, y2) in drawing units, and the file it plots to.
struct CPlotFrameInfo
{
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    std::wstring m_strFileName;

    bool operator==(const CPlotFrameInfo&) const = default;
};
