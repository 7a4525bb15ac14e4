#pragma once
#include <base/AcDbExtents.h>
#include <acdb/AcDbExtentsNesting.h>
#include <acdb/AcDbObject.h>
#include <acdb/AcDbSchema.h>
#include <base/AcGeMatrix3d.h>

#include <string>
#include <vector>

// What every entity has: layer, colour index, linetype, the block record it
// belongs to, a transform and geometric extents.
class AcDbEntity : public AcDbObject
{
public:
    // The blocks being boxed: a block that inserts itself, directly or
    // through others, is boxed once on each path.
    using Nesting = AcDbExtentsNesting;

    std::wstring layer() const;
    AcDbObjectId layerId() const;
    // The layer must exist (eKeyNotFound). With doSubents the attributes of a
    // reference and the vertices of a polyline follow.
    Acad::ErrorStatus setLayer(const std::wstring& name, bool doSubents = true);
    Acad::ErrorStatus setLayer(AcDbObjectId layerId, bool doSubents = true);

    // 0 ByBlock, 1..255, 256 ByLayer.
    int colorIndex() const;
    Acad::ErrorStatus setColorIndex(int color, bool doSubents = true);
    // 0xRRGGBB when the entity has a true colour, else -1.
    long long trueColor() const;
    // Hundredths of a millimetre; -1 ByLayer, -2 ByBlock, -3 the default.
    int lineWeight() const;

    std::wstring linetype() const;
    AcDbObjectId linetypeId() const;
    Acad::ErrorStatus setLinetype(const std::wstring& name, bool doSubents = true);

    AcDbObjectId blockId() const { return ownerId(); }

    static const AcDbSchema& schema();
    // Fields the database's own layers read and change.
    static const AcDbFieldRef kLayerField;
    static const AcDbFieldRef kPaperSpaceField;

    // Changes the geometry so that it is the old geometry transformed;
    // eNotImplemented for entities of unknown kind.
    virtual Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);
    // The box around the entity in world coordinates; eNullExtents when the
    // entity has no extent (an empty text, an unknown kind); eNestingTooDeep
    // or eTooComplex when its blocks pass the bounds of AcDbExtentsNesting.
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
    // The box around the entity after xform, added to extents; nested
    // references pass their transform down, so nothing is boxed twice.
    virtual void addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting& nesting) const;

protected:
    void newTags(NewTags& tags) const override;
    Acad::ErrorStatus writeRefusal() const override;
    // The object coordinate system of an entity with an extrusion (210).
    AcGeVector3d extrusion(const AcDbFieldRef& normal) const;
    AcGeVector3d extrusion(std::string_view subclass) const;
    // The record a name of this entity refers to; null without a database
    // or when the drawing has no such record.
    AcDbObjectId recordIdByName(AcDb::TableKind kind, const std::wstring& name) const;
    // Points the style field at a text style of this drawing.
    Acad::ErrorStatus putTextStyle(const AcDbFieldRef& style, AcDbObjectId styleId);

private:
    Acad::ErrorStatus setEntityString(const AcDbFieldRef& field, const std::wstring& value, bool doSubents);
    Acad::ErrorStatus setEntityInt(const AcDbFieldRef& field, long long value, bool doSubents);
};
