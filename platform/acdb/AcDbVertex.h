#pragma once
#include <acdb/AcDbEntity.h>

// A vertex of a POLYLINE. Its position is in the polyline's object
// coordinate system for a 2D polyline and in world coordinates otherwise.
class AcDbVertex : public AcDbEntity
{
public:
    static const AcDbSchema& schema();

    // Flags of the vertex (70).
    static constexpr int kSplineFrame = 16;
    static constexpr int kPolyfaceMesh = 64;
    static constexpr int kMeshVertex = 128;

    AcGePoint3d position() const;
    Acad::ErrorStatus setPosition(const AcGePoint3d& p);
    double bulge() const;
    // The widths of the segment the vertex starts; otherwise (the
    // polyline's default) when the vertex gives none.
    double startWidth(double otherwise) const;
    double endWidth(double otherwise) const;
    int vertexFlags() const;

private:
    std::string_view subclass() const;
};
