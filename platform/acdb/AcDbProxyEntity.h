#pragma once
#include <acdb/AcDbEntity.h>
#include <acdb/AcDbProxyGraphics.h>

#include <string>

// An entity of a class this program lacks, kept as its application wrote
// it (ACAD_PROXY_ENTITY), with the pictures it carries for readers like
// this one: its box and its drawing are those pictures'.
class AcDbProxyEntity : public AcDbEntity
{
public:
    // The graphics stream's bytes, as its chunks (310) after the byte count
    // (92, from R2010 on 160) hold them; empty when the entity has none.
    std::string graphicsData() const;
    // The stream decoded, as far as it can be read.
    AcDbProxyGraphics graphics() const;

    // The records the stream's layers and linetypes name by their place in
    // their tables; null for a place the table does not have.
    AcDbObjectId layerAt(int index) const;
    AcDbObjectId linetypeAt(int index) const;

    void addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting& nesting) const override;

private:
    AcDbObjectId recordAt(AcDb::TableKind kind, int index) const;
};
