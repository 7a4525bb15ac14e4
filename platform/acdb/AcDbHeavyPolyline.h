#pragma once
#include <acdb/AcDbEntity.h>
#include <acdb/AcDbObjectIterator.h>

#include <memory>

// A POLYLINE with its VERTEX entities: a 2D polyline (vertices in its
// plane's object coordinate system at its elevation, with bulges), a 3D
// polyline, a polygon mesh or a polyface mesh (vertices in world
// coordinates).
class AcDbHeavyPolyline : public AcDbEntity
{
public:
    static const AcDbSchema& schema();

    bool isClosed() const;
    bool is3d() const;
    bool isPolygonMesh() const;
    bool isPolyfaceMesh() const;
    double elevation() const;
    // The widths of segments whose vertices give none.
    double defaultStartWidth() const;
    double defaultEndWidth() const;
    AcGeVector3d normal() const;
    std::unique_ptr<AcDbObjectIterator> vertexIterator() const;

    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    void addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting& nesting) const override;

private:
    std::string_view subclass() const;
    int polylineFlags() const;
};
