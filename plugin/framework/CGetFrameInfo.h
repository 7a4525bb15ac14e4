#pragma once
#include <acdb/AcDbObjectId.h>
#include <base/AcGePoint3d.h>

#include <vector>

// Rectangles of one size assembled from loose lines and straight polylines:
// title-block frames drawn without a block. The caller fills the id list,
// the width and the height, then asks for the frames.
class CGetFrameInfo
{
public:
    // An edge by its ends: left and right for a horizontal one, lower and
    // upper for a vertical one.
    struct Edge
    {
        AcGePoint3d from;
        AcGePoint3d to;
    };

    CGetFrameInfo() = default;
    virtual ~CGetFrameInfo() = default;

    // Edges, then duplicates out, then the rectangles; false when there are
    // too few edges for any rectangle.
    bool FindFrames();
    // Horizontal edges of the width and vertical edges of the height from
    // the lines, then the polylines of the id list; false when none.
    bool CollectEdges();
    // Edges whose first end repeats an earlier one's are dropped, so a
    // line drawn twice is used once; false unless two of each kind remain.
    bool RemoveDuplicateEdges();
    // Every edge is used at most once, so two rectangles sharing a side
    // give one frame.
    void SearchRectangles();

    std::vector<AcDbObjectId> m_Ids;
    std::vector<Edge> m_Horizontal;
    std::vector<Edge> m_Vertical;
    double m_dWidth = 385.0;
    double m_dHeight = 277.0;
    std::vector<AcGePoint3d> m_ResultLower;
    std::vector<AcGePoint3d> m_ResultUpper;

private:
    void AddSegment(const AcGePoint3d& p, const AcGePoint3d& q);
    void CollectLine(AcDbObjectId id);
    void CollectPolyline(AcDbObjectId id);
    // Takes out the first vertical edge with either end at the point and
    // tells which end and the other end.
    bool TakeVerticalAt(const AcGePoint3d& at, bool& lowerEnd, AcGePoint3d& other);
    // Takes out the first vertical edge with its lower (or upper) end at
    // the point and gives its other end.
    bool TakeVertical(const AcGePoint3d& at, bool lowerEnd, AcGePoint3d& other);
    bool TakeHorizontal(const AcGePoint3d& left, const AcGePoint3d& right);
};
