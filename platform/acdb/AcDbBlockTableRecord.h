#pragma once
#include <base/AcDbExtents.h>
#include <acdb/AcDbObjectIterator.h>
#include <acdb/AcDbSymbolTableRecord.h>
#include <base/AcGePoint3d.h>

#include <memory>
#include <vector>

class AcDbEntity;

// A block: a layout's space, an ordinary block, an anonymous block or an
// external reference. The record holds the name; its BLOCK entity holds the
// origin, the kind and the external reference's path; its entities follow in
// the drawing's order. In an R12 drawing the BLOCK entity is the record.
class AcDbBlockTableRecord : public AcDbSymbolTableRecord
{
public:
    // The base point; a resolved external reference's is its drawing's
    // $INSBASE.
    AcGePoint3d origin() const;
    Acad::ErrorStatus setOrigin(const AcGePoint3d& origin);
    std::wstring pathName() const;
    Acad::ErrorStatus setPathName(const std::wstring& path);

    bool isAnonymous() const;
    bool hasAttributeDefinitions() const;
    bool isFromExternalReference() const;
    bool isFromOverlayReference() const;
    // An external reference: what became of it when the drawing was read,
    // and the drawing it reads (null unless resolved). A resolved
    // reference's entities, as iterators and extents see them, are those of
    // its drawing's model space; an unresolved one is an empty block.
    AcDb::XrefStatus xrefStatus() const;
    AcDbDatabase* xrefDatabase() const;
    // Model space and the paper spaces: by name, or, for a record a writer
    // misnamed, as the drawing's space or the block of a layout.
    bool isLayout() const;
    AcDbObjectId getLayoutId() const;

    // The entity becomes the block's and is open for writing until closed.
    Acad::ErrorStatus appendAcDbEntity(AcDbObjectId& id, AcDbEntity* entity);
    Acad::ErrorStatus appendAcDbEntity(AcDbEntity* entity);
    Acad::ErrorStatus newIterator(AcDbBlockTableRecordIterator*& iterator, bool skipErased = true) const;
    std::unique_ptr<AcDbBlockTableRecordIterator> newIterator(bool skipErased = true) const;
    // The references (INSERT) of this block anywhere in the drawing, in
    // drawing order: in every space and in other blocks.
    Acad::ErrorStatus getBlockReferenceIds(std::vector<AcDbObjectId>& ids) const;
    // The anonymous blocks that show this one as a dynamic block's
    // representations (their "AcDbBlockRepBTag" data names it).
    Acad::ErrorStatus getAnonymousBlockIds(std::vector<AcDbObjectId>& ids) const;
    // The box around every entity of the block, in the block's coordinates
    // (what ZOOM E shows of a space); eNullExtents when nothing has extent.
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;

    static const AcDbSchema& schema();
    // Fields the database's own layers read and change: the record's name
    // and layout, the BLOCK entity's name and its copy of it.
    static const AcDbFieldRef kNameField;
    static const AcDbFieldRef kLayoutField;
    static const AcDbFieldRef kBeginNameField;
    static const AcDbFieldRef kBeginBlockNameField;

protected:
    const AcDbSchema& newSchema() const override;
    const AcDbSchema& recordSchema() const override;

private:
    friend class AcDbObjectStore;
    friend class AcDbDeepClone;

    friend class AcDbBlockReference;

    // The block whose entities this one shows: a resolved reference's model
    // space, else itself.
    AcDbStub* content() const;
    // The BLOCK entity, or the values a new record keeps for it.
    CDxfObject* begin() const;
    long long blockFlags() const;
    Acad::ErrorStatus putBlockFlag(long long bit, bool on);
    // The BLOCK's flag that announces attribute definitions follows what
    // the block holds; written only when it changes.
    void FollowAttributeDefinitions();

    AcGePoint3d m_newOrigin;
    std::wstring m_strNewPath;
    long long m_nNewFlags = 0;
};
