/*
 * Finds rectangles of exactly m_dWidth by m_dHeight among loose lines and straight polylines. Each
 * segment is first sorted into a horizontal or vertical edge list, and any segment of the wrong
 * length or slant is dropped. Repeats are then removed. SearchRectangles repeatedly takes a
 * horizontal edge, finds a vertical side at each end and a matching opposite horizontal edge, and
 * records the lower-left and upper-right corners. Every match removes its edges from the lists, so
 * FindFrames consumes m_Horizontal and m_Vertical and appends to the result vectors.
 */
#include <framework/CGetFrameInfo.h>

#include <acdb/AcDbLine.h>
#include <acdb/AcDbPolyline.h>
#include <framework/CMOTGeom.h>

#include <cmath>
#include <iterator>

namespace
{
// Absolute slack for coordinates and lengths. With it, a line from (0,0) to (385,0.000005) still
// counts as horizontal and as one frame width long.
const double kTolerance = 0.00001;

// Drops every edge whose first end equals that of an earlier edge.
void RemoveRepeated(std::vector<CGetFrameInfo::Edge>& edges)
{
    // Walks from the back and compares only with earlier edges, so the first of a repeat is the
    // one kept. Erasing at k never moves an index that is still to be checked.
    for (size_t k = edges.size(); k-- > 1;)
        for (size_t j = 0; j < k; ++j)
            if (edges[j].from == edges[k].from)
            {
                edges.erase(edges.begin() + static_cast<std::ptrdiff_t>(k));
                break;
            }
}

bool IsStraight(const AcDbPolyline& polyline)
{
    for (unsigned int k = 0; k < polyline.numVerts(); ++k)
    {
        double bulge = 0.0;
        // A bulge other than 0 makes that segment an arc. A bulge that cannot be read is also
        // treated as not straight, and the whole polyline is then skipped.
        if (polyline.getBulgeAt(k, bulge) != Acad::eOk || bulge != 0.0)
            return false;
    }
    return true;
}
}

bool CGetFrameInfo::FindFrames()
{
    if (!CollectEdges() || !RemoveDuplicateEdges())
        return false;
    SearchRectangles();
    return true;
}

bool CGetFrameInfo::CollectEdges()
{
    // All lines are collected before any polyline. Line edges therefore come first in each list,
    // and RemoveRepeated keeps them over a polyline edge with the same first end.
    for (const AcDbObjectId& id : m_Ids)
        CollectLine(id);
    for (const AcDbObjectId& id : m_Ids)
        CollectPolyline(id);
    return !m_Horizontal.empty() || !m_Vertical.empty();
}

void CGetFrameInfo::CollectLine(AcDbObjectId id)
{
    AcDbLine* line = nullptr;
    if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk)
        return;
    AddSegment(line->startPoint(), line->endPoint());
    line->close();
}

void CGetFrameInfo::CollectPolyline(AcDbObjectId id)
{
    AcDbPolyline* polyline = nullptr;
    if (acdbOpenObject(polyline, id, AcDb::kForRead) != Acad::eOk)
        return;
    const unsigned int count = polyline->numVerts();
    // A polyline with fewer than two vertices, or with any arc, adds nothing.
    if (count >= 2 && IsStraight(*polyline))
    {
        std::vector<AcGePoint3d> points(count);
        for (unsigned int k = 0; k < count; ++k)
            polyline->getPointAt(k, points[k]);
        for (unsigned int k = 0; k + 1 < count; ++k)
            AddSegment(points[k], points[k + 1]);
        // A closed polyline also gets its last-to-first segment, so a closed four-vertex rectangle
        // gives all four sides.
        if (polyline->isClosed())
            AddSegment(points.back(), points.front());
    }
    polyline->close();
}

void CGetFrameInfo::AddSegment(const AcGePoint3d& p, const AcGePoint3d& q)
{
    // Each edge is stored with its smaller coordinate first. For example, (385,0)→(0,0) becomes a
    // horizontal edge from (0,0) to (385,0), and the lookups by left, right, lower and upper end
    // depend on that order.
    if (CMOTGeom::IsEqual(p.y, q.y, kTolerance))
    {
        if (CMOTGeom::IsEqual(std::fabs(p.x - q.x), m_dWidth, kTolerance))
            m_Horizontal.push_back(p.x < q.x ? Edge{p, q} : Edge{q, p});
    }
    else if (CMOTGeom::IsEqual(p.x, q.x, kTolerance))
    {
        if (CMOTGeom::IsEqual(std::fabs(p.y - q.y), m_dHeight, kTolerance))
            m_Vertical.push_back(p.y < q.y ? Edge{p, q} : Edge{q, p});
    }
}

bool CGetFrameInfo::RemoveDuplicateEdges()
{
    RemoveRepeated(m_Horizontal);
    RemoveRepeated(m_Vertical);
    // A rectangle needs two edges of each kind, so fewer skips the search.
    return m_Horizontal.size() >= 2 && m_Vertical.size() >= 2;
}

bool CGetFrameInfo::TakeVerticalAt(const AcGePoint3d& at, bool& lowerEnd, AcGePoint3d& other)
{
    for (auto it = m_Vertical.begin(); it != m_Vertical.end(); ++it)
        if (it->from == at || it->to == at)
        {
            // True means the point is the vertical edge's lower end, so the horizontal edge
            // through it is a bottom.
            lowerEnd = it->from == at;
            other = lowerEnd ? it->to : it->from;
            m_Vertical.erase(it);
            return true;
        }
    return false;
}

bool CGetFrameInfo::TakeVertical(const AcGePoint3d& at, bool lowerEnd, AcGePoint3d& other)
{
    for (auto it = m_Vertical.begin(); it != m_Vertical.end(); ++it)
        if ((lowerEnd ? it->from : it->to) == at)
        {
            other = lowerEnd ? it->to : it->from;
            m_Vertical.erase(it);
            return true;
        }
    return false;
}

bool CGetFrameInfo::TakeHorizontal(const AcGePoint3d& left, const AcGePoint3d& right)
{
    for (auto it = m_Horizontal.begin(); it != m_Horizontal.end(); ++it)
        if (it->from == left && it->to == right)
        {
            m_Horizontal.erase(it);
            return true;
        }
    return false;
}

// An edge found at the left end decides whether the horizontal edge is the
// rectangle's bottom or its top; the right end must then have a vertical
// edge running the same way, or the two sides belong to no rectangle.
void CGetFrameInfo::SearchRectangles()
{
    while (!m_Horizontal.empty())
    {
        // The edge leaves the list before matching, so it can never be found again as its own
        // opposite side. Vertical edges taken below stay removed even when a later step of the
        // match fails.
        const Edge edge = m_Horizontal.front();
        m_Horizontal.erase(m_Horizontal.begin());
        AcGePoint3d leftOther;
        bool bottom = true;
        if (!TakeVerticalAt(edge.from, bottom, leftOther))
            continue;
        AcGePoint3d rightOther;
        if (!TakeVertical(edge.to, bottom, rightOther))
            continue;
        // The far ends of both sides: the top edge for a bottom, the bottom
        // edge for a top.
        if (!TakeHorizontal(leftOther, rightOther))
            continue;
        // Trace: the bottom (0,0)-(385,0) takes the left side (0,0)-(0,277) and the right side
        // (385,0)-(385,277). It then takes the top (0,277)-(385,277), and the frame is stored as
        // lower (0,0) and upper (385,277).
        const AcGePoint3d& lower = bottom ? edge.from : leftOther;
        const AcGePoint3d& upper = bottom ? rightOther : edge.to;
        m_ResultLower.push_back(lower);
        m_ResultUpper.push_back(upper);
    }
}
