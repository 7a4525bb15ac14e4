#pragma once
#include <acdb/AcDb.h>
#include <acdb/AcDbObject.h>
#include <acdb/AcDbObjectId.h>
#include <acdb/Acad.h>
#include <dxf/CDxfJournal.h>

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class AcDbDatabase;
class AcDbEntity;
class AcDbObject;
class AcDbStub;
class AcDbSymbolTableRecord;
class CDxfDocument;
class CDxfObject;
class CDxfSection;

// The stubs of one database and the changes of its structure: new objects
// placed where the drawing's version keeps them (an entity of model space or
// of the shown paper space in ENTITIES, of any other block before its
// ENDBLK, an attribute or vertex before its SEQEND, a record before its
// ENDTAB, a dictionary's object in OBJECTS), erasing, and renaming records
// together with everything that names them.
class AcDbObjectStore
{
public:
    AcDbObjectStore(AcDbDatabase& db, CDxfDocument& doc, CDxfDocument& scratch);
    AcDbObjectStore(const AcDbObjectStore&) = delete;
    AcDbObjectStore& operator=(const AcDbObjectStore&) = delete;

    // Where a table's records are named by other objects.
    struct NameReference
    {
        AcDb::TableKind table;
        std::string_view type;  // empty: every entity
        AcDbFieldRef field;
    };
    std::span<const NameReference> NameReferences() const { return m_nameReferences; }
    // A record the drawing cannot do without (layer 0, the linetypes
    // BYLAYER, BYBLOCK and CONTINUOUS, the STANDARD styles ...).
    static bool IsKeptRecord(AcDb::TableKind table, const std::wstring& name);
    // Whether the reference applies to the stub's object.
    static bool Names(const NameReference& ref, const AcDbStub& stub);

    AcDbStub* NewStub(CDxfObject* tags, AcDbStub* owner, bool isVirtual, int kind);
    AcDbStub* StubOf(const CDxfObject* tags) const;
    AcDbStub* StubOfHandle(uint64_t handle) const;
    // The object owning an object: the one its owner code names, else the
    // dictionary found listing it when the drawing was read.
    AcDbStub* OwnerOf(const AcDbStub* object) const;
    const std::deque<AcDbStub>& Stubs() const { return m_stubs; }
    // New objects get handles when the drawing's objects have them.
    bool UsesHandles() const { return m_bHandles; }
    void SetUsesHandles(bool handles) { m_bHandles = handles; }
    // Room for a stub of each of count objects, so that loading a whole
    // drawing never grows the lookup from objects to stubs on the way.
    void Reserve(size_t count) { m_stubOf.reserve(count); }

    Acad::ErrorStatus AddEntity(AcDbStub* owner, AcDbEntity* entity, AcDbObjectId& id);
    Acad::ErrorStatus AddRecord(AcDbStub* table, AcDbSymbolTableRecord* record, AcDbObjectId& id);
    // Copies of another drawing's tags (without their handle and owner),
    // placed as new entities and records are; not open afterwards.
    Acad::ErrorStatus AddEntityCopy(AcDbStub* owner, const CDxfObject& from, AcDbObjectId& id);
    Acad::ErrorStatus AddRecordCopy(AcDbStub* table, const CDxfObject& from, AcDbObjectId& id);
    Acad::ErrorStatus AddObject(AcDbStub* owner, AcDbObject* object, AcDbObjectId& id);
    // A copy of another drawing's object, owned by owner, at the end of
    // OBJECTS; eNotImplemented where the drawing keeps no objects.
    Acad::ErrorStatus AddObjectCopy(AcDbStub* owner, const CDxfObject& from, AcDbObjectId& id);
    // A copy of another drawing's CLASS record unless the drawing has one
    // of that name; false without a CLASSES section.
    bool AddClassCopy(const CDxfObject& from);
    Acad::ErrorStatus Erase(AcDbStub* stub);
    // Why erasing the stub would be refused once the stubs going (and what
    // they own) have been erased first; eOk when it would not be.
    Acad::ErrorStatus EraseRefusal(AcDbStub* stub, const std::unordered_set<const AcDbStub*>& going) const;
    void Rename(AcDbStub* record, const std::wstring& oldName, const std::wstring& newName);
    // Grows with every journal taken back: records may since have other
    // names, or be gone, without their table being told.
    uint64_t GetRevertCount() const { return m_nReverts; }
    void FindReferences(AcDbStub* block, std::vector<AcDbObjectId>& ids) const;
    // A run of changes taken back whole when it fails part-way: from
    // StartJournal() on, what the drawing and its scratch hold and the
    // stubs made, erased or given children; RevertJournal() leaves the
    // database as it was then, written byte for byte as then. Stubs made
    // since stay, erased.
    void StartJournal();
    void StopJournal();
    void RevertJournal();
    // For tests: the copies of other objects after that many more are
    // refused, as a drawing that cannot take them refuses them.
    void SetCopyLimit(size_t count) { m_nCopiesLeft = count; }

    // Virtual objects made or changed since SnapshotVirtuals().
    void SnapshotVirtuals();
    std::vector<AcDbStub*> ChangedVirtuals() const;

private:
    bool IsR12() const;
    // copy: from is another drawing's object (an R12 one is upgraded).
    CDxfObject* CopyIn(const CDxfObject& from, CDxfDocument& doc, uint64_t owner, bool head = true,
                       bool copy = false);
    void AddHead(CDxfObject& obj, uint64_t owner);
    CDxfObject* NewBlockEntity(const char* type, const std::wstring& name, uint64_t owner, int flags,
                               const std::wstring& path, bool withOrigin, double x, double y, double z);
    // At the end of the section when before is null.
    bool Place(CDxfObject& obj, CDxfSection& section, CDxfObject* before);
    // What a placed entity's tags come from: a new object (built in the
    // drawing while untouched) or another object's tags.
    struct Source
    {
        const AcDbObject* object;
        const CDxfObject* from;
        const CDxfObject& Tags() const { return from ? *from : static_cast<const CDxfObject&>(*object->tags()); }
    };
    CDxfObject* BuildIn(const AcDbObject::NewTags& values, uint64_t owner);
    bool NewTextsFit(const AcDbObject& object, AcDbObject::NewTags& values) const;
    Acad::ErrorStatus PlaceEntity(AcDbStub* owner, const Source& source, bool copy, CDxfObject*& tags,
                                  bool& isVirtual);
    Acad::ErrorStatus PlaceRecord(AcDbStub* table, const CDxfObject& from, bool copy, CDxfObject*& tags,
                                  bool& isVirtual);
    AcDbStub* Link(CDxfObject* tags, AcDbStub* owner, bool isVirtual, int kind);
    Acad::ErrorStatus Attach(AcDbObject* object, CDxfObject* tags, AcDbStub* owner, bool isVirtual, int kind,
                             AcDbObjectId& id);
    Acad::ErrorStatus AddBlockRecord(AcDbStub* table, AcDbSymbolTableRecord* record, AcDbObjectId& id);
    CDxfObject* EnsureSeqEnd(AcDbStub* parent);
    bool IsBlockUsed(AcDbStub* block, const std::unordered_set<const AcDbStub*>& going) const;
    void Detach(CDxfObject* obj);
    void EraseTree(AcDbStub* stub);
    // The stub and what it owned, all now erased.
    std::vector<AcDbStub*> EraseOwned(AcDbStub* stub);
    void DropFromGroups(AcDbStub* stub);
    void DropFromReactors(const std::vector<AcDbStub*>& erased);
    // What the object points at or names: what may list it.
    std::vector<AcDbStub*> Watched(AcDbStub& stub) const;
    static void DropListed(CDxfObject& list, std::string_view group, int code,
                           const std::unordered_set<uint64_t>& handles);
    static void DropFromTableList(const AcDbStub& record);
    void DropFromDrawOrder(AcDbStub* stub);
    const std::vector<AcDbStub*>& Groups();
    void AfterAttributeErased(AcDbStub* parent);
    void AfterContentChanged(AcDbStub* entity);
    void DropDictionaryEntry(AcDbStub* stub);
    static std::string TagText(const CDxfObject& obj);
    // Before a stub changes, while a journal runs.
    void Keep(AcDbStub* stub);
    bool CopyRefused();

    // A stub as it was before its first change in a journal.
    struct StubState
    {
        bool erased;
        CDxfObject* begin;
        CDxfObject* end;
        std::vector<AcDbStub*> children;
    };

    AcDbDatabase& m_db;
    CDxfDocument& m_doc;
    CDxfDocument& m_scratch;
    std::deque<AcDbStub> m_stubs;
    std::unordered_map<const CDxfObject*, AcDbStub*> m_stubOf;
    std::vector<NameReference> m_nameReferences;
    std::unordered_map<const AcDbStub*, std::string> m_virtualSnapshot;
    // Virtual objects get handles far above any drawing's, so that virtual
    // dictionaries and layouts point at them as real ones do.
    std::unordered_map<uint64_t, AcDbStub*> m_virtualHandles;
    uint64_t m_nVirtualHandle = 0x7F00000000000000ull;
    bool m_bHandles = true;
    CDxfJournal m_journal;
    CDxfJournal m_scratchJournal;
    bool m_bJournal = false;
    size_t m_nJournalStubs = 0;
    uint64_t m_nJournalVirtualHandle = 0;
    std::unordered_map<AcDbStub*, StubState> m_kept;
    // The group dictionary's entries as Groups() last found them.
    struct GroupList
    {
        bool known = false;
        const AcDbStub* dictionary = nullptr;
        size_t nodTags = 0;
        size_t dictionaryTags = 0;
        std::vector<AcDbStub*> list;
    };
    GroupList m_groups;
    uint64_t m_nReverts = 0;
    size_t m_nCopiesLeft = static_cast<size_t>(-1);
};
