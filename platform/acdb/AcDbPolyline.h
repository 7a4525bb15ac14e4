#pragma once
#include <acdb/AcDbEntity.h>
#include <base/AcGePoint2d.h>

#include <vector>

// A lightweight polyline (LWPOLYLINE): vertices in its plane's object
// coordinate system at one elevation, each with the bulge of the segment
// that starts at it, open or closed.
class AcDbPolyline : public AcDbEntity
{
public:
    static const AcDbSchema& schema();

    unsigned int numVerts() const;
    Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint2d& point) const;
    // The vertex in world coordinates.
    Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint3d& point) const;
    Acad::ErrorStatus getBulgeAt(unsigned int index, double& bulge) const;
    // The widths of the segment the vertex starts, its own or else the
    // polyline's constant width.
    Acad::ErrorStatus getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
    Acad::ErrorStatus setPointAt(unsigned int index, const AcGePoint2d& point);
    Acad::ErrorStatus setBulgeAt(unsigned int index, double bulge);
    bool isClosed() const;
    Acad::ErrorStatus setClosed(bool closed);
    double elevation() const;
    Acad::ErrorStatus setElevation(double elevation);
    AcGeVector3d normal() const;

    // Refuses a non-uniform scale of a polyline with arcs.
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    void addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting& nesting) const override;

protected:
    void newTags(NewTags& tags) const override;

private:
    // The tags of one vertex: its x, and its y and bulge (npos when absent).
    struct VertexTags
    {
        size_t x, y, bulge;
    };
    // Every vertex in one pass, for the operations that walk them all.
    std::vector<VertexTags> indexVertices() const;
    bool findVertex(unsigned int index, VertexTags& vertex) const;
    VertexTags vertexAt(size_t x) const;
    AcGePoint2d pointOf(const VertexTags& vertex) const;
    Acad::ErrorStatus putVertex(const VertexTags& vertex, const AcGePoint2d& point);
};
