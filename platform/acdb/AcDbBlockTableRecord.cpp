/*
 * Maps a block table record onto its DXF tags through two schemas: one for the BLOCK_RECORD object
 * and one for the BLOCK entity that opens the block's entities. Origin, path and flags are read
 * from and written to the BLOCK entity that begin() reaches through the record's stub. A record
 * with no stub or no BLOCK entity keeps these values in member fields instead. Membership,
 * iteration, reference lookups and extents go through the stub's children and the database's
 * object store. content() swaps in the model space of a resolved external reference, so iterators
 * and extents see that drawing's entities.
 */
#include <acdb/AcDbBlockTableRecord.h>

#include <acdb/AcDbBlockReference.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbEntity.h>
#include <acdb/AcDbObjectStore.h>
#include <acdb/AcDbStub.h>
#include <dxf/CDxfObject.h>
#include <base/CStrUtil.h>

namespace
{
constexpr std::string_view kSub = "AcDbBlockTableRecord";
constexpr std::string_view kBegin = "AcDbBlockBegin";
using F = AcDbField;
using Record = AcDbSymbolTableRecord;

// The record holds the name (and, from R2000 on, its layout); the kind
// lives in the BLOCK entity.
constexpr AcDbField kFields[] = {
    Record::NameRow(kSub),
    {kSub, "layout", 340, F::kHandle},
    {kSub, "units", 70, F::kInt},
    {kSub, "explodable", 280, F::kInt},
    {kSub, "scalable", 281, F::kInt},
};

// Fields of the BLOCK entity. origin(), pathName() and blockFlags() look these up by name, so
// renaming a row here changes what those lookups find.
constexpr AcDbField kBeginFields[] = {
    Record::NameRow(kBegin),
    Record::FlagsRow(kBegin),
    {kBegin, "origin", 10, F::kPoint},
    {kBegin, "blockName", 3, F::kText},
    {kBegin, "path", 1, F::kText},
    {kBegin, "description", 4, F::kText},
};

constexpr std::string_view kTypes[] = {"BLOCK_RECORD"};
constexpr std::string_view kBeginTypes[] = {"BLOCK"};
// Each schema pairs its fields with the DXF type names it accepts. recordSchema chooses between
// the two by comparing dxfName with kBeginTypes[0].
constexpr AcDbSchema kSchema(kFields, kTypes);
constexpr AcDbSchema kBeginSchema(kBeginFields, kBeginTypes);
// Bits of the BLOCK entity's flags as blockFlags() returns them. putBlockFlag sets or clears one
// bit at a time, so flags 6 means kHasAttributes and kXref are both set.
const long long kAnonymous = 1;
const long long kHasAttributes = 2;
const long long kXref = 4;
const long long kOverlay = 8;
}

// constinit makes these constant-initialized, so they hold their values before any dynamic
// initializer elsewhere can read them.
constinit const AcDbFieldRef AcDbBlockTableRecord::kNameField = kSchema.Field("name");
constinit const AcDbFieldRef AcDbBlockTableRecord::kLayoutField = kSchema.Field("layout");
constinit const AcDbFieldRef AcDbBlockTableRecord::kBeginNameField = kBeginSchema.Field("name");
constinit const AcDbFieldRef AcDbBlockTableRecord::kBeginBlockNameField = kBeginSchema.Field("blockName");

const AcDbSchema& AcDbBlockTableRecord::schema()
{
    return kSchema;
}

// New records get the BLOCK_RECORD schema, whatever schema a loaded R12 record uses.
const AcDbSchema& AcDbBlockTableRecord::newSchema() const
{
    return kSchema;
}

// An R12 block's record is its BLOCK entity.
const AcDbSchema& AcDbBlockTableRecord::recordSchema() const
{
    // A record whose dxfName is "BLOCK" reads its fields through kBeginSchema; one named
    // "BLOCK_RECORD" uses kSchema.
    return dxfName() == kBeginTypes[0] ? kBeginSchema : kSchema;
}

CDxfObject* AcDbBlockTableRecord::begin() const
{
    // Null when the record has no stub or the stub has no BLOCK entity. Callers then fall back to
    // the m_new* members.
    return stub() ? stub()->GetBegin() : nullptr;
}

AcGePoint3d AcDbBlockTableRecord::origin() const
{
    // A loaded reference is based where its drawing says, as AutoCAD sets
    // it on loading, whatever the BLOCK entity kept from an earlier load.
    if (const AcDbDatabase* xref = xrefDatabase())
        return xref->getPointVar("$INSBASE");
    // Without an external drawing, the BLOCK entity's origin is used. A record without a BLOCK
    // entity gives the value setOrigin stored.
    CDxfObject* block = begin();
    return block ? AcDbTags(block).GetPoint(kBeginSchema.Field("origin")) : m_newOrigin;
}

Acad::ErrorStatus AcDbBlockTableRecord::setOrigin(const AcGePoint3d& origin)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    CDxfObject* block = begin();
    // A record not yet in a drawing keeps the origin in m_newOrigin and succeeds. A loaded record
    // without a BLOCK entity stores it too but reports eNotImplemented.
    if (!block)
    {
        m_newOrigin = origin;
        return isNewObject() ? Acad::eOk : Acad::eNotImplemented;
    }
    // eInvalidInput when the tags refuse the point.
    return AcDbTags(block).SetPoint(kBeginSchema.Field("origin"), origin) ? Acad::eOk : Acad::eInvalidInput;
}

std::wstring AcDbBlockTableRecord::pathName() const
{
    CDxfObject* block = begin();
    return block ? AcDbTags(block).GetString(kBeginSchema.Field("path")) : m_strNewPath;
}

Acad::ErrorStatus AcDbBlockTableRecord::setPathName(const std::wstring& path)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    CDxfObject* block = begin();
    // Same fallback as setOrigin: m_strNewPath is always stored, and eOk comes only for a new
    // object.
    if (!block)
    {
        m_strNewPath = path;
        return isNewObject() ? Acad::eOk : Acad::eNotImplemented;
    }
    return AcDbTags(block).SetString(kBeginSchema.Field("path"), path) ? Acad::eOk : Acad::eInvalidInput;
}

long long AcDbBlockTableRecord::blockFlags() const
{
    CDxfObject* block = begin();
    // m_nNewFlags starts at 0 and changes only through putBlockFlag.
    return block ? AcDbTags(block).GetInt(kBeginSchema.Field("flags")) : m_nNewFlags;
}

Acad::ErrorStatus AcDbBlockTableRecord::putBlockFlag(long long bit, bool on)
{
    // Computed from the current flags: flags 5 with bit 2 turned on gives 7; with bit 4 turned off
    // it gives 1.
    long long flags = on ? (blockFlags() | bit) : (blockFlags() & ~bit);
    CDxfObject* block = begin();
    // Write access is not checked here. appendAcDbEntity calls this only after its own
    // assertWriteEnabled.
    if (!block)
    {
        m_nNewFlags = flags;
        return Acad::eOk;
    }
    return AcDbTags(block).SetInt(kBeginSchema.Field("flags"), flags) ? Acad::eOk : Acad::eInvalidInput;
}

void AcDbBlockTableRecord::FollowAttributeDefinitions()
{
    bool has = hasAttributeDefinitions();
    // Layout blocks are left alone. For other blocks, the flag is written only when bit 2
    // disagrees with whether a live ATTDEF child exists, so an unchanged block gets no edit.
    if (!isLayout() && ((blockFlags() & kHasAttributes) != 0) != has)
        putBlockFlag(kHasAttributes, has);
}

bool AcDbBlockTableRecord::isAnonymous() const
{
    // Either the flag bit or a leading '*' makes a block anonymous, so "*U5" counts even with
    // flags 0.
    return (blockFlags() & kAnonymous) != 0 || getName().starts_with(L'*');
}

bool AcDbBlockTableRecord::hasAttributeDefinitions() const
{
    // A record outside a database has no children, so it has no definitions. Erased ATTDEF
    // entities do not count.
    if (!stub())
        return false;
    for (AcDbStub* entity : stub()->Children())
        if (!entity->IsErased() && entity->GetTags()->IsType("ATTDEF"))
            return true;
    return false;
}

bool AcDbBlockTableRecord::isFromExternalReference() const
{
    return (blockFlags() & kXref) != 0;
}

bool AcDbBlockTableRecord::isFromOverlayReference() const
{
    return (blockFlags() & kOverlay) != 0;
}

AcDb::XrefStatus AcDbBlockTableRecord::xrefStatus() const
{
    // Outside a database, every record counts as not an external reference.
    return database() ? database()->xrefStatus(objectId()) : AcDb::kXrfNotAnXref;
}

AcDbDatabase* AcDbBlockTableRecord::xrefDatabase() const
{
    return database() ? database()->xrefDatabase(objectId()) : nullptr;
}

AcDbStub* AcDbBlockTableRecord::content() const
{
    AcDbDatabase* xref = xrefDatabase();
    // A resolved reference shows the other drawing's model space. Unresolved references and
    // ordinary blocks show their own children.
    return xref ? xref->modelSpaceId().stub() : stub();
}

bool AcDbBlockTableRecord::isLayout() const
{
    // Names compare without case. After Upper, "*Paper_Space3" passes the prefix test, just as
    // "*model_space" matches exactly.
    std::wstring name = CStrUtil::Upper(getName());
    if (name == L"*MODEL_SPACE" || name.starts_with(L"*PAPER_SPACE"))
        return true;
    AcDbDatabase* db = database();
    // Beyond the standard names, only a '*' name inside a database can still be a layout. It
    // qualifies if it is the drawing's model or paper space stub, or if its layout handle resolves
    // to a LAYOUT object.
    if (!db || !name.starts_with(L"*"))
        return false;
    if (objectId() == db->modelSpaceId() || objectId() == db->paperSpaceId())
        return true;
    AcDbStub* layout = db->objectStore().StubOfHandle(fields().GetHandle(kLayoutField));
    return layout && layout->GetTags()->IsType("LAYOUT");
}

AcDbObjectId AcDbBlockTableRecord::getLayoutId() const
{
    AcDbDatabase* db = database();
    if (!db)
        return AcDbObjectId();
    // The handle stored on the record wins. Otherwise the layout manager searches for a layout of
    // this block.
    if (AcDbStub* layout = db->objectStore().StubOfHandle(fields().GetHandle(kLayoutField)))
        return AcDbObjectId(layout);
    return db->layoutManager().findLayoutOfBlock(objectId());
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbObjectId& id, AcDbEntity* entity)
{
    // id is cleared first, so every failure leaves it null.
    id = AcDbObjectId();
    if (!entity)
        return Acad::eInvalidInput;
    if (!stub())
        return Acad::eNotInDatabase;
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    // Only an entity not yet in any database may be added.
    if (!entity->isNewObject())
        return Acad::eAlreadyInDb;
    // A block reference checks its would-be owner, and its refusal is returned unchanged.
    if (auto* reference = dynamic_cast<const AcDbBlockReference*>(entity))
        if (Acad::ErrorStatus refused = reference->checkOwner(objectId()); refused != Acad::eOk)
            return refused;
    // Asked once added: a new entity asked before would build its tags twice.
    Acad::ErrorStatus es = database()->objectStore().AddEntity(stub(), entity, id);
    // Adding an ATTDEF to a non-layout block sets the BLOCK's attribute flag at once, without
    // waiting for a FollowAttributeDefinitions pass.
    if (es == Acad::eOk && entity->dxfName() == "ATTDEF" && !isLayout())
        putBlockFlag(kHasAttributes, true);
    return es;
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbEntity* entity)
{
    AcDbObjectId id;
    return appendAcDbEntity(id, entity);
}

Acad::ErrorStatus AcDbBlockTableRecord::newIterator(AcDbBlockTableRecordIterator*& iterator, bool skipErased) const
{
    // This form hands ownership of the iterator to the caller. A null iterator means the record
    // had no stub and is reported as eNotInDatabase.
    iterator = newIterator(skipErased).release();
    return iterator ? Acad::eOk : Acad::eNotInDatabase;
}

std::unique_ptr<AcDbBlockTableRecordIterator> AcDbBlockTableRecord::newIterator(bool skipErased) const
{
    if (!stub())
        return nullptr;
    // Iterates content()'s children, so a resolved external reference yields the other drawing's
    // model-space entities.
    return std::make_unique<AcDbBlockTableRecordIterator>(content()->Children(), std::vector<std::wstring>(),
                                                          skipErased);
}

Acad::ErrorStatus AcDbBlockTableRecord::getBlockReferenceIds(std::vector<AcDbObjectId>& ids) const
{
    // ids is emptied first, so a record outside a database returns it empty.
    ids.clear();
    if (!stub())
        return Acad::eNotInDatabase;
    database()->objectStore().FindReferences(stub(), ids);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::getAnonymousBlockIds(std::vector<AcDbObjectId>& ids) const
{
    ids.clear();
    if (!stub())
        return Acad::eNotInDatabase;
    AcDbStub* table = database()->tableStub(AcDb::kBlockTable);
    // Scans every block record in the table. A missing block table yields no ids.
    for (AcDbStub* record : table ? table->Children() : std::vector<AcDbStub*>())
    {
        // Erased records and records without tags are skipped.
        const CDxfObject* tags = record->IsErased() ? nullptr : record->GetTags();
        if (!tags)
            continue;
        bool inRepData = false;
        // Walks the extended data from its start. Group 1001 opens an application's section, and a
        // 1005 handle counts only inside the "AcDbBlockRepBTag" section. The break stops a second
        // matching handle from adding the same record twice.
        for (size_t i = tags->GetXDataStart(); i < tags->GetCount(); ++i)
        {
            if (tags->GetCode(i) == 1001)
                inRepData = tags->GetString(i) == L"AcDbBlockRepBTag";
            else if (inRepData && tags->GetCode(i) == 1005 && tags->GetHandle(i) == handle())
            {
                ids.push_back(AcDbObjectId(record));
                break;
            }
        }
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::getGeomExtents(AcDbExtents& extents) const
{
    if (!stub())
        return Acad::eNotInDatabase;
    // Extents are gathered into a local box with the identity matrix, so they come out in the
    // block's own coordinates. extents is written only on success.
    AcDbExtents box;
    AcDbExtentsNesting nesting;
    nesting.AddBlock(box, AcGeMatrix3d::kIdentity, stub(), content(), false);
    if (nesting.status() != Acad::eOk)
        return nesting.status();
    // A block whose entities add nothing to the box gives eNullExtents and leaves extents
    // untouched.
    if (box.isEmpty())
        return Acad::eNullExtents;
    extents = box;
    return Acad::eOk;
}
