#pragma once
#include <base/AcGePoint3d.h>

#include <vector>

// A simple linetype's pattern laid along a stroke: dashes (positive
// lengths), gaps (negative) and dots (0), repeated from the stroke's start,
// each piece its own stroke.
class CRenderDashes
{
public:
    virtual ~CRenderDashes() = default;

    // The pieces to draw; the whole stroke when the pattern is empty or so
    // fine against the stroke that it would make more than kMaxPieces.
    static std::vector<std::vector<AcGePoint3d>> Split(const std::vector<AcGePoint3d>& points,
                                                       const std::vector<double>& pattern);

    static constexpr double kMaxPieces = 20000.0;
};
