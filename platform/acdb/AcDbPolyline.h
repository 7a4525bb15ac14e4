#pragma once
#include "AcDbEntity.h"
#include "AcGePoint2d.h"

#include <vector>

// A lightweight polyline (LWPOLYLINE): vertices in its plane's object
// coordinate system at one elevation, each with the bulge of the segment
// that starts at it, open or closed.
class AcDbPolyline : public AcDbEntity
{
public:
    unsigned int numVerts() const;
    Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint2d& point) const;
    // The vertex in world coordinates.
    Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint3d& point) const;
    Acad::ErrorStatus getBulgeAt(unsigned int index, double& bulge) const;
    Acad::ErrorStatus setPointAt(unsigned int index, const AcGePoint2d& point);
    Acad::ErrorStatus setBulgeAt(unsigned int index, double bulge);
    bool isClosed() const;
    Acad::ErrorStatus setClosed(bool closed);
    double elevation() const;
    Acad::ErrorStatus setElevation(double elevation);
    AcGeVector3d normal() const { return extrusion("AcDbPolyline"); }

    // Refuses a non-uniform scale of a polyline with arcs.
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    void addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting& nesting) const override;

protected:
    void newTags(NewTags& tags) const override;

private:
    // The tag index of each vertex's x.
    std::vector<size_t> vertexTags() const;
    size_t vertexEnd(size_t x) const;
    // Every vertex and bulge in one pass.
    void readVertices(std::vector<AcGePoint2d>& points, std::vector<double>& bulges) const;
};
