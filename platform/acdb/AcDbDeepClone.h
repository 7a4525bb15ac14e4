#pragma once
#include <acdb/AcDb.h>
#include <acdb/AcDbObjectId.h>
#include <base/AcGePoint3d.h>
#include <acdb/Acad.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class AcDbDatabase;
class AcDbIdMapping;
class AcDbStub;
class CDxfObject;
class CDxfSection;

// Copies entities from one drawing into another (or within one) the way
// AutoCAD's deep clone does: each copy takes the layers, linetypes, text and
// dimension styles, applications and blocks it names or points at along,
// using a record of the same name where the destination has one, and every
// handle-valued group code of a copy is pointed at the destination's
// objects, so that no copy points into its source drawing. Between two
// drawings the objects a copy points at with a hard pointer come along too
// (styles, definitions, materials, with the dictionaries that list them),
// and so do the CLASS records of the kinds copied. Any other pointer to an
// object that did not come along is kept within one drawing and cleared
// between two.
//
// Make the copies, then call Translate() once.
//
// Binding an external reference whose drawing is the source makes what the
// copies use the destination's own: named "<reference>$<n>$<name>" (n the
// least free from 0), or as inserting names them with insertBind; layer 0,
// the linetypes ByBlock, ByLayer and Continuous and applications keep their
// names. The destination's records that came with the reference
// ("<reference>|<name>") take the bound names instead of being duplicated,
// and nested references become plain blocks holding their drawings too.
class AcDbDeepClone
{
public:
    AcDbDeepClone(AcDbDatabase& source, AcDbDatabase& dest, AcDbIdMapping& map);

    // Before any copy: copies are bound into the destination for reference.
    void SetBinding(const std::wstring& reference, bool insertBind);
    // The reference's own block (its name and handle stay) becomes a plain
    // block holding copies of the source's model space, based at the
    // source's $INSBASE, so it looks as the reference did. The block must be
    // open for nobody; the caller has checked that every nested reference
    // resolved and that the destination can hold the copies.
    Acad::ErrorStatus BindXref(AcDbStub* block);

    // A copy of the entity (with its attributes or vertices) at the end of
    // owner, a block of the destination or an entity that owns children.
    Acad::ErrorStatus CloneEntity(AcDbStub* entity, AcDbStub* owner, bool primary, AcDbObjectId& copy);
    // Copies of every entity of a source block at the end of owner.
    Acad::ErrorStatus CloneContents(AcDbStub* block, AcDbStub* owner, bool primary);
    // A copy of a source block under another name.
    Acad::ErrorStatus CloneBlock(AcDbStub* block, const std::wstring& name, AcDbObjectId& id);
    // A new block of the destination with the BLOCK values given.
    Acad::ErrorStatus NewBlock(const std::wstring& name, const AcGePoint3d& origin, long long flags,
                               const std::wstring& path, AcDbObjectId& id);
    void Translate();

private:
    Acad::ErrorStatus CloneInR12Form(AcDbStub* entity, AcDbStub* owner, bool primary, AcDbObjectId& copy);
    std::wstring BoundName(AcDb::TableKind kind, const std::wstring& name) const;
    void RenameDependents();
    void RenameDependent(AcDb::TableKind kind, AcDbStub* record, const std::wstring& name);
    Acad::ErrorStatus BindNested(AcDbStub* block, const std::wstring& name, AcDbObjectId& id);
    Acad::ErrorStatus BindInto(AcDbStub* block);
    void Failed(Acad::ErrorStatus es);
    AcDbStub* BringAlong(AcDbStub* record);
    AcDbStub* BringRecord(AcDbStub* record, AcDb::TableKind kind, const std::wstring& name);
    AcDbStub* BringBlock(AcDbStub* block, const std::wstring& name);
    void BringNames(AcDbStub* copy);
    void BringApplications(CDxfObject& copy);
    std::wstring UniqueAnonymousName(const std::wstring& name) const;
    bool TableOf(const AcDbStub* record, AcDb::TableKind& kind) const;
    AcDbStub* BringObject(AcDbStub* object, int depth);
    AcDbStub* BringEntry(AcDbStub* object, AcDbStub* dictionary, const std::wstring& name, int depth);
    AcDbStub* CopyObject(AcDbStub* object, AcDbStub* owner);
    void BringClasses();
    void RenumberProxyClass(CDxfObject& copy, const CDxfSection& classes);
    uint64_t TranslateHandle(uint64_t handle, bool hard);
    void TranslateTags(CDxfObject& copy);
    void Remember(AcDbStub* key, AcDbObjectId value, bool cloned, bool primary);
    AcDbStub* Lookup(AcDbStub* key) const;
    static void DropAppData(CDxfObject& copy);

    AcDbDatabase& m_source;
    AcDbDatabase& m_dest;
    AcDbIdMapping& m_map;
    std::vector<AcDbStub*> m_copies;
    bool m_bBinding = false;
    bool m_bInsertBind = false;
    std::wstring m_strReference;
    // The destination's records of the reference, by table and upper-case
    // old name, with the names they were given.
    std::map<std::pair<int, std::wstring>, std::wstring> m_renamed;
    // The first record or block that could not be brought along: a bind
    // that left a name naming nothing here would not look as it did.
    Acad::ErrorStatus m_esFailed = Acad::eOk;
};
