#pragma once
#include <acdb/AcDbEntity.h>
#include <acdb/AcDbObjectIterator.h>
#include <acdb/AcGeScale3d.h>

#include <memory>

class AcDbAttribute;

// A block reference (INSERT, also the arrays of MINSERT): the block it
// shows, where, how scaled and turned, in the plane of its extrusion, and
// its attributes. The drawing names the block; the reference follows the
// block when the block is renamed.
class AcDbBlockReference : public AcDbEntity
{
public:
    AcDbBlockReference() = default;
    AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockId)
        : m_newPosition(position), m_newBlock(blockId)
    {
    }

    AcDbObjectId blockTableRecord() const;
    std::wstring blockName() const;
    Acad::ErrorStatus setBlockTableRecord(AcDbObjectId blockId);
    // eSelfReference when owner is the block this reference shows, or one
    // that block draws: placed there, the block would draw itself.
    Acad::ErrorStatus checkOwner(AcDbObjectId owner) const;
    AcGePoint3d position() const;
    Acad::ErrorStatus setPosition(const AcGePoint3d& p);
    AcGeScale3d scaleFactors() const;
    // A new zero factor would collapse the block; it is refused. A factor
    // equal to the stored one is left as written, a zero among them (other
    // programs write 43 = 0 on flat references) included.
    Acad::ErrorStatus setScaleFactors(const AcGeScale3d& scale);
    // Radians; a table's is the angle of its horizontal direction.
    double rotation() const;
    Acad::ErrorStatus setRotation(double angle);
    AcGeVector3d normal() const;

    static const AcDbSchema& schema();
    // Fields the database's own layers read and change.
    static const AcDbFieldRef kBlockNameField;
    static const AcDbFieldRef kAttributesFollowField;
    // Block coordinates (relative to the block's origin) to world.
    AcGeMatrix3d blockTransform() const;
    // An array (MINSERT) shows the block in columns and rows, each at
    // least 1; a cell's transform is the block's moved by its spacing.
    int columnCount() const;
    int rowCount() const;
    AcGeMatrix3d cellTransform(int column, int row) const;

    std::unique_ptr<AcDbObjectIterator> attributeIterator() const;
    // The reference must be in a database and open for writing; the
    // attribute becomes the reference's, open for writing until closed.
    Acad::ErrorStatus appendAttribute(AcDbObjectId& id, AcDbAttribute* attribute);

    // Moves, scales, turns and mirrors the reference and its attributes;
    // refused when the result is not a scaled, turned reference (a shear).
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    void addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting& nesting) const override;

protected:
    void newTags(NewTags& tags) const override;

private:
    AcGeMatrix3d cellTransform(int column, int row, const AcGePoint3d& base) const;
    // A table's horizontal direction in its plane; false when it has none
    // that turns it.
    bool tableDirection(AcGeVector3d& along) const;

    AcGePoint3d m_newPosition;
    AcDbObjectId m_newBlock;
};
