/*
 * Keeps one stub per object of a database and changes the drawing's DXF document on its behalf. It
 * maps tags and handles back to stubs. Adding picks a place in the document, builds or copies the
 * tags there, and links a stub to its owner. The place is ENTITIES, BLOCKS, TABLES or OBJECTS, or
 * the spot before an owner's end marker. Where no place exists, the tags go to the scratch
 * document and the stub is virtual, with a handle taken from the store's own counter. Erasing
 * takes an object and everything it owns out of its section, then purges the lists on other
 * objects that still name it. A journal, started before a change, records each stub's state in
 * Keep before its first change and also covers both documents' edits. RevertJournal undoes the
 * operation from that record; StopJournal keeps it.
 */
#include <acdb/AcDbObjectStore.h>

#include <acdb/AcDbBlockReference.h>
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbDictionary.h>
#include <acdb/AcDbEntity.h>
#include <acdb/AcDbObjectFactory.h>
#include <acdb/AcDbSchema.h>
#include <acdb/AcDbR12Upgrade.h>
#include <acdb/AcDbStub.h>
#include <acdb/AcDbSymbolTable.h>
#include <dxf/CDxfCodePage.h>
#include <dxf/CDxfDocument.h>
#include <dxf/CDxfGroupType.h>
#include <dxf/CDxfObject.h>
#include <dxf/CDxfSection.h>
#include <dxf/CDxfValue.h>
#include <base/CStrUtil.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_set>

namespace
{
// Records the drawing cannot do without.
struct KeptRecord
{
    AcDb::TableKind table;
    const wchar_t* name;
};

// IsKeptRecord matches these names without regard to case, so a text style named "Standard" is
// kept just as "STANDARD" would be.
const std::array kKeptRecords = {
    KeptRecord{AcDb::kLayerTable, L"0"},           KeptRecord{AcDb::kLinetypeTable, L"BYLAYER"},
    KeptRecord{AcDb::kLinetypeTable, L"BYBLOCK"},  KeptRecord{AcDb::kLinetypeTable, L"CONTINUOUS"},
    KeptRecord{AcDb::kTextStyleTable, L"STANDARD"}, KeptRecord{AcDb::kDimStyleTable, L"STANDARD"},
    KeptRecord{AcDb::kRegAppTable, L"ACAD"},       KeptRecord{AcDb::kVportTable, L"*ACTIVE"},
};

using NameReference = AcDbObjectStore::NameReference;

// AddNameReferences filters out kNoTable before calling this, so every value reaching the default
// case is treated as naming a block.
AcDb::TableKind TableOf(AcDbField::Names names)
{
    switch (names)
    {
    case AcDbField::kLayer: return AcDb::kLayerTable;
    case AcDbField::kLinetype: return AcDb::kLinetypeTable;
    case AcDbField::kTextStyle: return AcDb::kTextStyleTable;
    case AcDbField::kDimStyle: return AcDb::kDimStyleTable;
    default: return AcDb::kBlockTable;
    }
}

// A schema's name fields, for each type that carries them, in the order
// of AcDbField::Names.
void AddNameReferences(const AcDbSchema& schema, std::vector<NameReference>& refs)
{
    std::vector<const AcDbField*> rows;
    for (const AcDbField& row : schema.Rows())
        if (row.names != AcDbField::kNoTable)
            rows.push_back(&row);
    // stable_sort groups the fields by table while keeping the schema's own order among fields of
    // the same table.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const AcDbField* a, const AcDbField* b) { return a->names < b->names; });
    std::vector<std::string_view> types(schema.Types().begin(), schema.Types().end());
    // A schema that lists no types still contributes its fields once, under an empty type, which
    // Names reads as "any entity". A schema with two types and two name fields yields four
    // references.
    if (types.empty())
        types.emplace_back();
    for (std::string_view type : types)
        for (const AcDbField* row : rows)
            refs.push_back({TableOf(row->names), type, AcDbFieldRef(&schema, *row)});
}
}


// The name references are gathered once here and drive IsBlockUsed, Watched and Rename. Each
// journal is bound to its own document.
AcDbObjectStore::AcDbObjectStore(AcDbDatabase& db, CDxfDocument& doc, CDxfDocument& scratch)
    : m_db(db), m_doc(doc), m_scratch(scratch), m_journal(doc), m_scratchJournal(scratch)
{
    for (const AcDbSchema* schema : AcDbObjectFactory::EntitySchemas())
        AddNameReferences(*schema, m_nameReferences);
    for (const AcDbSchema* schema : AcDbObjectFactory::RecordSchemas())
        AddNameReferences(*schema, m_nameReferences);
}

AcDbStub* AcDbObjectStore::NewStub(CDxfObject* tags, AcDbStub* owner, bool isVirtual, int kind)
{
    AcDbStub* stub = &m_stubs.emplace_back(&m_db, tags, owner, isVirtual);
    stub->SetKind(static_cast<AcDbStub::Kind>(kind));
    // A new non-entity object may be a group or the group dictionary, so the cached group list is
    // marked stale.
    if (kind == AcDbStub::kObject)
        m_groups.known = false;
    // A stub without tags gets no tag mapping and no handle.
    if (!tags)
        return stub;
    m_stubOf[tags] = stub;
    // A virtual stub's handle comes from the store's counter and is written into its scratch tags.
    // StubOfHandle falls back to this map when the drawing's document does not know the handle.
    if (isVirtual)
    {
        tags->SetObjectHandle(m_nVirtualHandle);
        m_virtualHandles[m_nVirtualHandle++] = stub;
    }
    return stub;
}

AcDbStub* AcDbObjectStore::StubOf(const CDxfObject* tags) const
{
    auto it = m_stubOf.find(tags);
    return it == m_stubOf.end() ? nullptr : it->second;
}

// The linked owner comes first. Otherwise the owner handle in the tags is resolved, and handle 0
// resolves to nothing.
AcDbStub* AcDbObjectStore::OwnerOf(const AcDbStub* object) const
{
    if (object->GetOwner())
        return object->GetOwner();
    return object->GetTags() ? StubOfHandle(object->GetTags()->GetOwnerHandle()) : nullptr;
}

AcDbStub* AcDbObjectStore::StubOfHandle(uint64_t handle) const
{
    // Zero is never looked up, so tags without an owner handle find no owner.
    if (!handle)
        return nullptr;
    if (AcDbStub* stub = StubOf(m_doc.FindObject(handle)))
        return stub;
    auto it = m_virtualHandles.find(handle);
    return it == m_virtualHandles.end() ? nullptr : it->second;
}

bool AcDbObjectStore::IsR12() const
{
    // Every R12 decision in the store rests on this one test: any version number below 1012 counts
    // as R12.
    return m_doc.GetVersionNumber() < 1012;
}

// The handle and, from R13 on, the owner go right after the type, where
// AutoCAD writes them.
void AcDbObjectStore::AddHead(CDxfObject& obj, uint64_t owner)
{
    // A new handle is taken only when the drawing uses handles.
    if (m_bHandles)
        obj.SetObjectHandle(m_doc.NewHandle());
    if (!IsR12() && owner)
    {
        // The owner goes straight after the handle, at index 2, or straight after the type when
        // there is no handle. For example, a fresh object holding only its type and a handle has
        // count 2, so at == 2 and the owner is appended.
        size_t at = obj.GetObjectHandle() ? 2 : 1;
        // A new object holds nothing more yet: the owner goes last, in one step.
        if (at == obj.GetCount())
            obj.AppendHandle(CDxfGroupType::kOwner, owner);
        else if (obj.InsertTag(at, CDxfGroupType::kOwner))
            obj.SetHandle(at, owner);
    }
}

// A new object's tags in the drawing's own document, in the form of its
// version: R12 has no subclass markers, owners or application data.
CDxfObject* AcDbObjectStore::CopyIn(const CDxfObject& from, CDxfDocument& doc, uint64_t owner, bool head,
                                    bool copy)
{
    // Room for the handle and owner, and a value or two set on placing.
    CDxfObject* obj = doc.CreateObject(from.GetType(), from.GetCount() + 4);
    // Only copies into the drawing's own document get a head; scratch copies keep no new handle or
    // owner.
    if (&doc == &m_doc && head)
        AddHead(*obj, owner);
    // R12 trimming applies only when the destination is the drawing itself, so scratch copies keep
    // every tag.
    bool r12 = IsR12() && &doc == &m_doc;
    // An R12 object copied into a later version takes the subclass markers
    // that version's readers need.
    if (copy && !r12 && &doc == &m_doc && from.GetDocument().GetVersionNumber() < 1012)
    {
        for (const AcDbR12Upgrade::Step& step : AcDbR12Upgrade::Plan(from))
        {
            if (!step.marker)
            {
                obj->AppendCopy(from, step.index);
                continue;
            }
            obj->AppendTag(CDxfGroupType::kSubclass);
            // Each byte of the marker becomes one wide character.
            obj->SetString(obj->GetCount() - 1, std::wstring(step.marker, step.marker + std::strlen(step.marker)));
        }
        return obj;
    }
    // A dimension style's handle is 105; its 5 names its arrow block.
    bool dimStyle = from.IsType("DIMSTYLE");
    // Copied in runs between the tags left out.
    size_t run = 1;
    for (size_t i = 1; i < from.GetCount(); ++i)
    {
        int code = from.GetCode(i);
        if (r12 && code == CDxfGroupType::kAppData)
        {
            // An application-data group is dropped whole: the run before it is copied, and copying
            // resumes after its closing tag. An unterminated group drops everything to the end.
            // With a group at 4 to 7, tags run to 3 are copied and run becomes 8.
            obj->AppendCopies(from, run, i);
            size_t close = from.GetAppDataEnd(i);
            i = close == CDxfObject::npos ? from.GetCount() : close;
            run = i + 1;
            continue;
        }
        // A copy gets its own handle and owner above.
        if ((code == CDxfGroupType::kHandle && !dimStyle) || code == CDxfGroupType::kStyleHandle ||
            (code == CDxfGroupType::kOwner && i < from.GetBaseEnd()) ||
            (r12 && (code == CDxfGroupType::kSubclass || code == CDxfGroupType::kOwner || code == 360)))
        {
            // Each dropped tag ends a run: the tags from run up to i are copied and the next run
            // starts after it.
            obj->AppendCopies(from, run, i);
            run = i + 1;
        }
    }
    // The last run may be empty when the final tag was dropped.
    obj->AppendCopies(from, run, from.GetCount());
    return obj;
}

bool AcDbObjectStore::Place(CDxfObject& obj, CDxfSection& section, CDxfObject* before)
{
    // Callers turn a refused insertion into eDuplicateKey.
    return section.Insert(obj, before);
}

AcDbStub* AcDbObjectStore::Link(CDxfObject* tags, AcDbStub* owner, bool isVirtual, int kind)
{
    AcDbStub* stub = NewStub(tags, owner, isVirtual, kind);
    if (owner)
    {
        // The owner is kept before its child list grows, so a revert restores the list as it was.
        Keep(owner);
        owner->Children().push_back(stub);
    }
    return stub;
}

Acad::ErrorStatus AcDbObjectStore::Attach(AcDbObject* object, CDxfObject* tags, AcDbStub* owner, bool isVirtual,
                                          int kind, AcDbObjectId& id)
{
    AcDbStub* stub = Link(tags, owner, isVirtual, kind);
    // BecomeResident comes after the tags exist in the store, and the stub is marked as writer.
    // The object therefore comes back open for writing, as AcDbObject's rules require of an
    // addition.
    object->BecomeResident();
    stub->Adopt(object);
    stub->SetWriter(true);
    id = AcDbObjectId(stub);
    return Acad::eOk;
}

CDxfObject* AcDbObjectStore::EnsureSeqEnd(AcDbStub* parent)
{
    // An existing end is reused, so adding a second attribute makes no second SEQEND.
    if (parent->GetEnd())
        return parent->GetEnd();
    CDxfObject* head = parent->GetTags();
    CDxfSection* section = head->GetSection();
    if (!section)
        return nullptr;
    // Erased children have left the section: the new end follows the last
    // one still there.
    CDxfObject* last = head;
    // Searches from the last child for one still live in the same section, falling back to the
    // head. The new SEQEND goes right after it.
    for (auto it = parent->Children().rbegin(); it != parent->Children().rend(); ++it)
        if (!(*it)->IsErased() && (*it)->GetTags()->GetSection() == section)
        {
            last = (*it)->GetTags();
            break;
        }
    CDxfObject* seqEnd = m_doc.CreateObject("SEQEND", 5);
    // The SEQEND is owned by the parent's handle.
    AddHead(*seqEnd, head->GetObjectHandle());
    if (!IsR12())
        seqEnd->AppendAscii(CDxfGroupType::kSubclass, "AcDbEntity");
    // A layer named in plain ASCII, as most are, reads and writes as its bytes.
    size_t layer = AcDbTags(head).Find(AcDbEntity::kLayerField);
    std::string_view name = layer == AcDbTags::npos ? std::string_view() : head->GetRaw(layer);
    // If the raw copy is impossible or refused, the layer is written as text decoded from the
    // head, and SetString encodes it for the drawing.
    if (layer == AcDbTags::npos || name.size() > m_doc.GetMaxTextBytes() || !CDxfCodePage::IsPlainAscii(name) ||
        !seqEnd->AppendAscii(8, name))
    {
        seqEnd->AppendTag(8);
        seqEnd->SetString(seqEnd->GetCount() - 1, AcDbTags(head).GetString(AcDbEntity::kLayerField));
    }
    // On a failed placement nothing is recorded on the parent.
    if (!Place(*seqEnd, *section, section->GetNext(*last)))
        return nullptr;
    // The parent is kept before SetEnd, so a revert clears the new end.
    Keep(parent);
    parent->SetEnd(seqEnd);
    // A reference announces its attributes.
    if (head->IsType("INSERT"))
        AcDbTags(head).SetInt(AcDbBlockReference::kAttributesFollowField, 1);
    return seqEnd;
}

// An untouched object's template built straight in the drawing, as CopyIn
// would leave its copy: null where the copy would leave something out (R12's
// form, a template carrying a handle or an owner).
CDxfObject* AcDbObjectStore::BuildIn(const AcDbObject::NewTags& values, uint64_t owner)
{
    // A null result makes the caller fall back to CopyIn.
    if (IsR12())
        return nullptr;
    // Nor does a template say in which space its entity lies: the placing does.
    if (std::any_of(values.begin(), values.end(), [](const AcDbObject::NewTags::value_type& tag) {
            return tag.first == CDxfGroupType::kHandle || tag.first == CDxfGroupType::kStyleHandle ||
                   tag.first == CDxfGroupType::kOwner || tag.first == AcDbEntity::kPaperSpaceField.code();
        }))
        return nullptr;
    // The type tag, code 0, comes first. Its wide text is narrowed character by character into the
    // type name.
    const std::wstring& type = values.front().second;
    CDxfObject* obj = m_doc.CreateObject(std::string(type.begin(), type.end()), values.size() + 4);
    if (!obj)
        return nullptr;
    // The head goes on before AppendNewTags writes the template's tags after the type, so the
    // handle and owner sit where AddHead expects.
    AddHead(*obj, owner);
    AcDbObject::AppendNewTags(*obj, values);
    return obj;
}

// A new object learns the drawing's encoding and version only on joining
// it: a text the drawing cannot hold refuses the object before anything of
// it is made, rather than leaving an empty value. An untouched object's
// template is kept in values for building it where BuildIn can.
bool AcDbObjectStore::NewTextsFit(const AcDbObject& object, AcDbObject::NewTags& values) const
{
    // Objects that were read or changed, and objects joining an R12 drawing, have their real tags
    // checked. values then stays empty, so PlaceEntity copies instead of building.
    if (!object.isUntouched() || IsR12())
        return object.tags()->TextsFit(m_doc);
    values.reserve(24);
    object.newTags(values);
    // The type tag is skipped. Non-string codes always fit. An ASCII value is measured in bytes
    // against the drawing's limit, and any other text goes through FitsText.
    return std::all_of(values.begin() + 1, values.end(), [this](const AcDbObject::NewTags::value_type& tag) {
        if (CDxfGroupType::Of(tag.first) != CDxfGroupType::String)
            return true;
        if (tag.form == AcDbSchema::NewTag::kAscii)
            return tag.ascii.size() <= m_doc.GetMaxTextBytes();
        return m_doc.FitsText(tag.form == AcDbSchema::NewTag::kText ? tag.second : tag.Text());
    });
}

Acad::ErrorStatus AcDbObjectStore::PlaceEntity(AcDbStub* owner, const Source& source, bool copy, CDxfObject*& tags,
                                               bool& isVirtual)
{
    AcDbObject::NewTags values;
    // A text that does not fit refuses the entity before anything is made or placed.
    if (source.object && !NewTextsFit(*source.object, values))
        return Acad::eInvalidInput;
    bool child = owner->GetKind() == AcDbStub::kEntity;
    CDxfSection* section = nullptr;
    CDxfObject* before = nullptr;
    bool paper = owner == m_db.paperSpaceId().stub();
    // A child of an entity, such as an attribute or vertex, goes before the parent's SEQEND, which
    // is created if missing. It follows the parent's paper-space flag rather than the space it was
    // added to.
    if (child)
    {
        CDxfObject* end = EnsureSeqEnd(owner);
        if (!end)
            return Acad::eNotInDatabase;
        section = end->GetSection();
        before = end;
        paper = AcDbTags(owner->GetTags()).GetInt(AcDbEntity::kPaperSpaceField) != 0;
    }
    else if (owner == m_db.modelSpaceId().stub() || paper)
    {
        section = m_doc.FindSection("ENTITIES");
    }
    else if (owner->GetEnd() && owner->GetEnd()->GetSection())
    {
        section = owner->GetEnd()->GetSection();
        before = owner->GetEnd();
    }
    // With no section, the entity lives only in the scratch document, with owner 0.
    isVirtual = section == nullptr;
    if (isVirtual)
    {
        tags = CopyIn(source.Tags(), m_scratch, 0);
        return Acad::eOk;
    }
    // A template is built in place only when NewTextsFit kept one.
    tags = values.empty() ? nullptr : BuildIn(values, owner->GetHandle());
    bool built = tags != nullptr;
    if (!built)
        tags = CopyIn(source.Tags(), m_doc, owner->GetHandle(), true, copy);
    AcDbTags fields(tags);
    // Paper space sets the flag. Model space removes it only from copies, because BuildIn refuses
    // any template carrying that field, so built tags never hold it.
    if (paper)
        fields.SetInt(AcDbEntity::kPaperSpaceField, 1);
    else if (!built)
        fields.Remove(AcDbEntity::kPaperSpaceField);
    return Place(*tags, *section, before) ? Acad::eOk : Acad::eDuplicateKey;
}

Acad::ErrorStatus AcDbObjectStore::AddEntity(AcDbStub* owner, AcDbEntity* entity, AcDbObjectId& id)
{
    CDxfObject* tags = nullptr;
    bool isVirtual = false;
    if (Acad::ErrorStatus es = PlaceEntity(owner, Source{entity, nullptr}, false, tags, isVirtual); es != Acad::eOk)
        return es;
    Acad::ErrorStatus es = Attach(entity, tags, owner, isVirtual, AcDbStub::kEntity, id);
    // Runs after Attach, when the new stub has an owner to check.
    AfterContentChanged(id.stub());
    return es;
}

Acad::ErrorStatus AcDbObjectStore::AddEntityCopy(AcDbStub* owner, const CDxfObject& from, AcDbObjectId& id)
{
    // Each copy spends one from the allowance, and once it is spent copies fail with eTooComplex.
    if (CopyRefused())
        return Acad::eTooComplex;
    CDxfObject* tags = nullptr;
    bool isVirtual = false;
    if (Acad::ErrorStatus es = PlaceEntity(owner, Source{nullptr, &from}, true, tags, isVirtual); es != Acad::eOk)
        return es;
    // The stub gets only the tags; no AcDbObject is adopted.
    id = AcDbObjectId(Link(tags, owner, isVirtual, AcDbStub::kEntity));
    AfterContentChanged(id.stub());
    return Acad::eOk;
}

// A block that gains or loses an attribute definition says so in its BLOCK,
// whichever way its entities changed (a redefinition copies the new ones in
// and erases the old).
void AcDbObjectStore::AfterContentChanged(AcDbStub* entity)
{
    AcDbStub* owner = entity->GetOwner();
    // Only an ATTDEF owned by a record changes what the BLOCK says.
    if (!owner || owner->GetKind() != AcDbStub::kRecord || !entity->GetTags()->IsType("ATTDEF"))
        return;
    if (auto* block = dynamic_cast<AcDbBlockTableRecord*>(owner->GetObject()))
        block->FollowAttributeDefinitions();
}

// Builds a BLOCK or ENDBLK from nothing, always on layer "0". R12 drawings get no subclass
// markers. An end entity (withOrigin false) stops after its markers. The name is written to both
// code 2 and code 3.
CDxfObject* AcDbObjectStore::NewBlockEntity(const char* type, const std::wstring& name, uint64_t owner, int flags,
                                            const std::wstring& path, bool withOrigin, double x, double y, double z)
{
    CDxfObject* obj = m_doc.CreateObject(type);
    AddHead(*obj, owner);
    // Appends a tag, then sets its value at the new last index.
    auto add = [&](int code, auto set) {
        obj->AppendTag(code);
        set(obj->GetCount() - 1);
    };
    if (!IsR12())
    {
        add(CDxfGroupType::kSubclass, [&](size_t i) { obj->SetString(i, L"AcDbEntity"); });
    }
    add(8, [&](size_t i) { obj->SetString(i, L"0"); });
    if (!IsR12())
        add(CDxfGroupType::kSubclass,
            [&](size_t i) { obj->SetString(i, withOrigin ? L"AcDbBlockBegin" : L"AcDbBlockEnd"); });
    if (!withOrigin)
        return obj;
    add(2, [&](size_t i) { obj->SetString(i, name); });
    add(70, [&](size_t i) { obj->SetInt(i, flags); });
    add(10, [&](size_t i) { obj->SetReal(i, x); });
    add(20, [&](size_t i) { obj->SetReal(i, y); });
    add(30, [&](size_t i) { obj->SetReal(i, z); });
    add(3, [&](size_t i) { obj->SetString(i, name); });
    add(1, [&](size_t i) { obj->SetString(i, path); });
    return obj;
}

Acad::ErrorStatus AcDbObjectStore::AddBlockRecord(AcDbStub* table, AcDbSymbolTableRecord* record, AcDbObjectId& id)
{
    // AddRecord routes only block table records here.
    auto* block = static_cast<AcDbBlockTableRecord*>(record);
    CDxfSection* blocks = m_doc.FindSection("BLOCKS");
    CDxfSection* tables = m_doc.FindSection("TABLES");
    // With no BLOCKS section, or, after R12, a virtual block table or no TABLES section, the
    // record lives in the scratch document alone.
    if (!blocks || (!IsR12() && (table->IsVirtual() || !tables)))
    {
        CDxfObject* tags = CopyIn(*record->tags(), m_scratch, 0);
        return Attach(record, tags, table, true, AcDbStub::kRecord, id);
    }
    CDxfObject* recordTags = nullptr;
    // R12 has no block record tags: the BLOCK entity itself becomes the record's tags at the
    // Attach below.
    if (!IsR12())
    {
        recordTags = CopyIn(*record->tags(), m_doc, table->GetHandle());
        if (!Place(*recordTags, *tables, table->GetEnd()))
            return Acad::eDuplicateKey;
    }
    AcGePoint3d origin = block->m_newOrigin;
    // BLOCK and ENDBLK are owned by the record's handle; in R12 the owner is 0, and AddHead writes
    // no owner there anyway.
    uint64_t owner = recordTags ? recordTags->GetObjectHandle() : 0;
    CDxfObject* begin = NewBlockEntity("BLOCK", record->getName(), owner, static_cast<int>(block->m_nNewFlags),
                                       block->m_strNewPath, true, origin.x, origin.y, origin.z);
    CDxfObject* end = NewBlockEntity("ENDBLK", L"", owner, 0, L"", false, 0, 0, 0);
    Place(*begin, *blocks, nullptr);
    Place(*end, *blocks, nullptr);
    Acad::ErrorStatus es = Attach(record, recordTags ? recordTags : begin, table, false, AcDbStub::kRecord, id);
    // Begin and end are kept on the stub so that Rename and EraseTree can reach the BLOCK and
    // ENDBLK.
    id.stub()->SetBegin(begin);
    id.stub()->SetEnd(end);
    return es;
}

Acad::ErrorStatus AcDbObjectStore::PlaceRecord(AcDbStub* table, const CDxfObject& from, bool copy, CDxfObject*& tags,
                                               bool& isVirtual)
{
    CDxfObject* end = table->GetEnd();
    // The record goes before the table's end marker. Without one in a section, or when the table
    // is virtual, it goes to the scratch document.
    isVirtual = table->IsVirtual() || !end || !end->GetSection();
    if (isVirtual)
    {
        tags = CopyIn(from, m_scratch, 0);
        return Acad::eOk;
    }
    tags = CopyIn(from, m_doc, table->GetHandle(), true, copy);
    return Place(*tags, *end->GetSection(), end) ? Acad::eOk : Acad::eDuplicateKey;
}

Acad::ErrorStatus AcDbObjectStore::AddRecord(AcDbStub* table, AcDbSymbolTableRecord* record, AcDbObjectId& id)
{
    // The text check comes first, so a refused record leaves the drawing untouched.
    if (!record->tags()->TextsFit(m_doc))
        return Acad::eInvalidInput;
    if (table == m_db.tableStub(AcDb::kBlockTable))
        return AddBlockRecord(table, record, id);
    CDxfObject* tags = nullptr;
    bool isVirtual = false;
    if (Acad::ErrorStatus es = PlaceRecord(table, *record->tags(), false, tags, isVirtual); es != Acad::eOk)
        return es;
    return Attach(record, tags, table, isVirtual, AcDbStub::kRecord, id);
}

Acad::ErrorStatus AcDbObjectStore::AddRecordCopy(AcDbStub* table, const CDxfObject& from, AcDbObjectId& id)
{
    // Copying a block record would need its BLOCK and ENDBLK, so it is refused here.
    if (table == m_db.tableStub(AcDb::kBlockTable))
        return Acad::eInvalidInput;
    if (CopyRefused())
        return Acad::eTooComplex;
    CDxfObject* tags = nullptr;
    bool isVirtual = false;
    if (Acad::ErrorStatus es = PlaceRecord(table, from, true, tags, isVirtual); es != Acad::eOk)
        return es;
    id = AcDbObjectId(Link(tags, table, isVirtual, AcDbStub::kRecord));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObjectStore::AddObject(AcDbStub* owner, AcDbObject* object, AcDbObjectId& id)
{
    if (!object->tags()->TextsFit(m_doc))
        return Acad::eInvalidInput;
    CDxfSection* objects = m_doc.FindSection("OBJECTS");
    // Objects are linked with no owner stub; OwnerOf finds the owner later from the owner handle
    // written into the tags.
    if (owner->IsVirtual() || !objects)
    {
        CDxfObject* tags = CopyIn(*object->tags(), m_scratch, 0);
        return Attach(object, tags, nullptr, true, AcDbStub::kObject, id);
    }
    CDxfObject* tags = CopyIn(*object->tags(), m_doc, owner->GetHandle());
    if (!Place(*tags, *objects, nullptr))
        return Acad::eDuplicateKey;
    return Attach(object, tags, nullptr, false, AcDbStub::kObject, id);
}

Acad::ErrorStatus AcDbObjectStore::AddObjectCopy(AcDbStub* owner, const CDxfObject& from, AcDbObjectId& id)
{
    CDxfSection* objects = m_doc.FindSection("OBJECTS");
    // Refused in R12 drawings, under a virtual owner and when the drawing has no OBJECTS section.
    if (owner->IsVirtual() || !objects || IsR12())
        return Acad::eNotImplemented;
    CDxfObject* tags = CopyIn(from, m_doc, owner->GetHandle());
    if (!Place(*tags, *objects, nullptr))
        return Acad::eDuplicateKey;
    id = AcDbObjectId(Link(tags, nullptr, false, AcDbStub::kObject));
    return Acad::eOk;
}

bool AcDbObjectStore::AddClassCopy(const CDxfObject& from)
{
    CDxfSection* classes = m_doc.FindSection("CLASSES");
    if (!classes)
        return false;
    // Classes are told apart by their code 1 text. A class without one reads as "", so two such
    // classes count as the same.
    auto name = [](const CDxfObject& obj) {
        size_t i = obj.Find(1);
        return i == CDxfObject::npos ? std::wstring() : obj.GetString(i);
    };
    for (const CDxfObject* known : classes->GetObjects())
        if (name(*known) == name(from))
            return true;
    // The copy gets no head, so a class takes no handle or owner.
    return Place(*CopyIn(from, m_doc, 0, false), *classes, nullptr);
}

Acad::ErrorStatus AcDbObjectStore::EraseRefusal(AcDbStub* stub,
                                                const std::unordered_set<const AcDbStub*>& going) const
{
    // Tables, virtual stubs and the named object dictionary are never erased. Every other
    // non-record passes at once.
    if (stub->GetKind() == AcDbStub::kTable || stub->IsVirtual() || stub == m_db.namedObjectsDictionaryId().stub())
        return Acad::eCannotBeErasedByCaller;
    if (stub->GetKind() != AcDbStub::kRecord)
        return Acad::eOk;
    auto* record = static_cast<AcDbSymbolTableRecord*>(stub->GetObject());
    std::wstring name = record->getName();
    // Finds which table owns the record, then asks whether that table must keep the name.
    for (int table = 0; table < AcDb::kTableCount; ++table)
        if (m_db.tableStub(static_cast<AcDb::TableKind>(table)) == stub->GetOwner() &&
            IsKeptRecord(static_cast<AcDb::TableKind>(table), name))
            return Acad::eCannotBeErasedByCaller;
    // The current layer, $CLAYER (read as "0" when unset), is compared without regard to case.
    if (stub->GetOwner() == m_db.tableStub(AcDb::kLayerTable) &&
        CStrUtil::EqualNoCase(name, m_db.getStringVar("$CLAYER", L"0")))
        return Acad::eCannotBeErasedByCaller;
    // A block in use would leave its users pointing nowhere.
    if (auto* block = dynamic_cast<AcDbBlockTableRecord*>(record);
        block && (block->isLayout() || IsBlockUsed(stub, going)))
        return Acad::eCannotBeErasedByCaller;
    return Acad::eOk;
}

// A block is used by whatever names it (references, dimensions, tables,
// R12 dimension styles, the header's arrow variables) or points at it
// (dimension styles' arrows, multileaders and their styles, table cells).
bool AcDbObjectStore::IsBlockUsed(AcDbStub* block, const std::unordered_set<const AcDbStub*>& going) const
{
    std::wstring name = static_cast<AcDbSymbolTableRecord*>(block->GetObject())->getName();
    // The header's arrow variables name blocks, so a match on any of them means the block is in
    // use.
    for (const char* variable : {"$DIMBLK", "$DIMBLK1", "$DIMBLK2", "$DIMLDRBLK"})
        if (CStrUtil::EqualNoCase(m_db.getStringVar(variable), name))
            return true;
    uint64_t handle = block->GetHandle();
    for (const AcDbStub& stub : m_stubs)
    {
        // Erased stubs, the block itself and the stubs in going are not counted as users.
        if (stub.IsErased() || !stub.GetTags() || &stub == block || going.count(&stub))
            continue;
        for (const NameReference& ref : m_nameReferences)
        {
            if (ref.table != AcDb::kBlockTable || !Names(ref, stub))
                continue;
            size_t i = AcDbTags(stub.GetTags()).Find(ref.field);
            if (i != AcDbTags::npos && CStrUtil::EqualNoCase(stub.GetTags()->GetString(i), name))
                return true;
        }
        const CDxfObject& tags = *stub.GetTags();
        // Pointers in codes 340 to 349 before the extended data are compared with the block's
        // handle. A handle of 0 skips this check.
        for (size_t i = 1, xdata = tags.GetXDataStart(); handle && i < xdata; ++i)
            if (tags.GetCode(i) >= 340 && tags.GetCode(i) <= 349 && tags.GetHandle(i) == handle)
                return true;
    }
    return false;
}

void AcDbObjectStore::Detach(CDxfObject* obj)
{
    // Does nothing for null tags or tags already out of their section, so absent ends and repeated
    // erasures are left alone.
    if (!obj || !obj->GetSection())
        return;
    obj->GetSection()->Remove(*obj);
}

void AcDbObjectStore::EraseTree(AcDbStub* stub)
{
    // Live children are erased first, depth first.
    for (AcDbStub* child : stub->Children())
        if (!child->IsErased())
            EraseTree(child);
    DropFromGroups(stub);
    DropFromDrawOrder(stub);
    Detach(stub->GetTags());
    // The begin is detached separately only when it differs from the tags: a block record's BLOCK
    // entity. In R12 they are the same object.
    if (stub->GetBegin() != stub->GetTags())
        Detach(stub->GetBegin());
    Detach(stub->GetEnd());
    // The stub is kept before it is marked erased, so a revert restores its state.
    Keep(stub);
    stub->SetErased();
    // Reactor lists are purged for the whole erased set, the stub and everything it owned.
    DropFromReactors(EraseOwned(stub));
}

// What an object owns (its extension dictionary, a dictionary's entries, a
// block's SORTENTSTABLE through its extension dictionary) names it as its
// owner and goes with it, so nothing is left owned by nothing. Taken as a
// work list: a drawing may nest owners deeper than the stack goes.
std::vector<AcDbStub*> AcDbObjectStore::EraseOwned(AcDbStub* stub)
{
    // The result starts with the stub itself. For example, if a dictionary D owns E1 and E2, and
    // E1 owns X, the list is D, E1, E2, X.
    std::vector<AcDbStub*> erased = {stub};
    std::vector<AcDbStub*> owners = {stub};
    while (!owners.empty())
    {
        AcDbStub* owner = owners.back();
        owners.pop_back();
        const CDxfObject* tags = owner->GetTags();
        uint64_t handle = tags ? tags->GetObjectHandle() : 0;
        if (!handle)
            continue;
        for (size_t i = 1, xdata = tags->GetXDataStart(); i < xdata; ++i)
        {
            // Only codes 350 to 369 before the extended data are followed as ownership links here.
            if (tags->GetCode(i) < 350 || tags->GetCode(i) > 369)
                continue;
            AcDbStub* owned = StubOfHandle(tags->GetHandle(i));
            // The owner is compared by handle: it has left the document.
            if (!owned || owned->IsErased() || owned->GetKind() != AcDbStub::kObject || owned->IsVirtual() ||
                (owned->GetOwner() ? owned->GetOwner() != owner : owned->GetTags()->GetOwnerHandle() != handle))
                continue;
            Detach(owned->GetTags());
            Keep(owned);
            owned->SetErased();
            owners.push_back(owned);
            erased.push_back(owned);
        }
    }
    return erased;
}

// An object that watches another is listed among its reactors (an image
// definition lists the reactors of its images, a group's entities the
// group, a dimension style the dimensions drawn with it), and a block lists
// its references (BLKREFS): what went away leaves those lists, and a
// dimension style the list of its table, so nothing points at nothing. The
// lists are found on what the erased objects point at or name.
void AcDbObjectStore::DropFromReactors(const std::vector<AcDbStub*>& erased)
{
    // Every erased handle is collected first, so each watched list drops all of them in one pass.
    std::unordered_set<uint64_t> handles;
    for (const AcDbStub* stub : erased)
        handles.insert(stub->GetHandle());
    for (AcDbStub* stub : erased)
    {
        for (AcDbStub* watched : Watched(*stub))
        {
            if (watched->IsErased() || watched->IsVirtual() || !watched->GetTags())
                continue;
            // Each watched object's ACAD_REACTORS group loses tags with code kOwner, and its
            // BLKREFS group loses tags with code 331, wherever they hold an erased handle.
            DropListed(*watched->GetTags(), "ACAD_REACTORS", CDxfGroupType::kOwner, handles);
            DropListed(*watched->GetTags(), "BLKREFS", 331, handles);
        }
        DropFromTableList(*stub);
    }
}

std::vector<AcDbStub*> AcDbObjectStore::Watched(AcDbStub& stub) const
{
    std::vector<AcDbStub*> watched;
    CDxfObject* tags = stub.GetTags();
    if (!tags)
        return watched;
    // Pointers are taken from codes 330 to 369 before the extended data, and named records from
    // the name fields. Duplicates may appear; a second purge of the same list finds nothing.
    for (size_t i = 1, xdata = tags->GetXDataStart(); i < xdata; ++i)
        if (tags->GetCode(i) >= 330 && tags->GetCode(i) <= 369)
            if (AcDbStub* pointed = StubOfHandle(tags->GetHandle(i)))
                watched.push_back(pointed);
    for (const NameReference& ref : m_nameReferences)
    {
        if (!Names(ref, stub))
            continue;
        size_t i = AcDbTags(tags).Find(ref.field);
        std::wstring name = i == AcDbTags::npos ? std::wstring() : tags->GetString(i);
        // An empty name names no record.
        if (AcDbStub* named = name.empty() ? nullptr : m_db.getRecordId(ref.table, name).stub())
            watched.push_back(named);
    }
    return watched;
}

void AcDbObjectStore::DropListed(CDxfObject& list, std::string_view group, int code,
                                 const std::unordered_set<uint64_t>& handles)
{
    size_t start = list.FindAppData(group);
    if (start == CDxfObject::npos)
        return;
    // Walks backwards from the group's end, so each removal leaves the unvisited indexes in place.
    // min covers an unterminated group, and the group's opening tag is never touched.
    for (size_t j = std::min(list.GetAppDataEnd(start), list.GetCount()); j-- > start + 1;)
        if (list.GetCode(j) == code && handles.count(list.GetHandle(j)))
            list.RemoveTag(j);
}

// A dimension style's table lists its records (340) and counts them (71).
void AcDbObjectStore::DropFromTableList(const AcDbStub& record)
{
    // Only records in a table that carries an AcDbDimStyleTable subclass are affected.
    AcDbStub* table = record.GetKind() == AcDbStub::kRecord ? record.GetOwner() : nullptr;
    CDxfObject* tags = table && !table->IsVirtual() ? table->GetTags() : nullptr;
    size_t marker = tags ? tags->FindSubclass("AcDbDimStyleTable") : CDxfObject::npos;
    uint64_t handle = record.GetHandle();
    if (marker == CDxfObject::npos || !handle)
        return;
    size_t end = tags->GetSubclassEnd(marker);
    long long removed = 0;
    for (size_t j = end; j-- > marker + 1;)
        if (tags->GetCode(j) == 340 && tags->GetHandle(j) == handle)
        {
            tags->RemoveTag(j);
            ++removed;
        }
    // The subclass end is found again because the removals shifted it. The count drops by the
    // number removed but never below 0: a count of 3 with one removal becomes 2.
    size_t count = removed ? tags->Find(71, marker + 1, tags->GetSubclassEnd(marker)) : CDxfObject::npos;
    if (count != CDxfObject::npos)
        tags->SetInt(count, std::max(0LL, tags->GetInt(count) - removed));
}

// A block's draw order (the SORTENTSTABLE in its record's extension
// dictionary) pairs each entity it moves with a sort handle; an erased
// entity's pair goes.
void AcDbObjectStore::DropFromDrawOrder(AcDbStub* stub)
{
    AcDbStub* block = stub->GetKind() == AcDbStub::kEntity ? stub->GetOwner() : nullptr;
    const CDxfObject* record = block ? block->GetTags() : nullptr;
    size_t start = record ? record->FindAppData("ACAD_XDICTIONARY") : CDxfObject::npos;
    // The extension dictionary's pointer must be the tag right after ACAD_XDICTIONARY's opening
    // tag, with code 360.
    if (start == CDxfObject::npos || start + 1 >= record->GetCount() || record->GetCode(start + 1) != 360)
        return;
    AcDbStub* dictionary = StubOfHandle(record->GetHandle(start + 1));
    auto* entries = dictionary && !dictionary->IsErased() && !dictionary->IsVirtual()
                        ? dynamic_cast<AcDbDictionary*>(dictionary->GetObject())
                        : nullptr;
    AcDbObjectId id;
    if (!entries || entries->getAt(L"ACAD_SORTENTS", id) != Acad::eOk || !id.stub() || id.stub()->IsErased() ||
        !id.stub()->GetTags())
        return;
    CDxfObject* order = id.stub()->GetTags();
    for (size_t j = order->GetCount(); j-- > 1;)
        if (order->GetCode(j) == 331 && order->GetHandle(j) == stub->GetHandle())
            order->RemoveTags(j, j + 1 < order->GetCount() && order->GetCode(j + 1) == 5 ? j + 2 : j + 1);
}

// A group lists its entities (340) and, as AutoCAD writes them, each lists
// the group among the objects watching it; other programs leave that out,
// so without it every group of the drawing is looked at.
void AcDbObjectStore::DropFromGroups(AcDbStub* stub)
{
    const CDxfObject* tags = stub->GetTags();
    uint64_t handle = tags ? tags->GetObjectHandle() : 0;
    // Only entities with a handle can be listed by a group.
    if (!handle || stub->GetKind() != AcDbStub::kEntity)
        return;
    std::vector<AcDbStub*> watchers;
    size_t start = tags->FindAppData("ACAD_REACTORS");
    size_t end = start == CDxfObject::npos ? start : std::min(tags->GetAppDataEnd(start), tags->GetCount());
    // The candidate groups are the objects listed with code 330 in the entity's ACAD_REACTORS
    // group.
    for (size_t i = start + 1; start != CDxfObject::npos && i < end; ++i)
        if (AcDbStub* watcher = tags->GetCode(i) == 330 ? StubOfHandle(tags->GetHandle(i)) : nullptr)
            watchers.push_back(watcher);
    // Without a reactors group, every group is searched. A reactors group that lists no group
    // leaves every group untouched.
    const std::vector<AcDbStub*>& groups = start == CDxfObject::npos ? Groups() : watchers;
    for (AcDbStub* group : groups)
    {
        if (group->IsErased() || group->IsVirtual() || !group->GetTags()->IsType("GROUP"))
            continue;
        CDxfObject* list = group->GetTags();
        // Every 340 entry holding the handle is removed, not just the first.
        for (size_t j = list->GetCount(); j-- > 1;)
            if (list->GetCode(j) == 340 && list->GetHandle(j) == handle)
                list->RemoveTag(j);
    }
}

// The entries of the group dictionary, found again when an object has been
// added or erased, a journal taken back, or the named object dictionary or
// the group dictionary has gained or lost tags: so erasing entity after
// entity does not look the dictionary up each time, and a group made
// between two erasures is still seen.
const std::vector<AcDbStub*>& AcDbObjectStore::Groups()
{
    auto tagCount = [](const AcDbStub* stub) { return stub && stub->GetTags() ? stub->GetTags()->GetCount() : 0; };
    const AcDbStub* nod = m_db.namedObjectsDictionaryId().stub();
    // The cache holds while it is known and the tag counts of the named object dictionary and the
    // group dictionary are unchanged. A group added to the dictionary raises its count and forces
    // a rebuild.
    if (m_groups.known && m_groups.nodTags == tagCount(nod) && m_groups.dictionaryTags == tagCount(m_groups.dictionary))
        return m_groups.list;
    m_groups.list.clear();
    m_groups.dictionary = m_db.groupDictionaryId().stub();
    m_groups.nodTags = tagCount(nod);
    m_groups.dictionaryTags = tagCount(m_groups.dictionary);
    m_groups.known = true;
    const CDxfObject* entries = m_groups.dictionary ? m_groups.dictionary->GetTags() : nullptr;
    // Entries are read from codes 350 and 360.
    for (size_t i = 1; entries && i < entries->GetCount(); ++i)
        if (entries->GetCode(i) == 350 || entries->GetCode(i) == 360)
            if (AcDbStub* group = StubOfHandle(entries->GetHandle(i)))
                m_groups.list.push_back(group);
    return m_groups.list;
}

// A reference without attributes has no SEQEND and says so.
void AcDbObjectStore::AfterAttributeErased(AcDbStub* parent)
{
    // Any live child keeps the SEQEND.
    for (AcDbStub* child : parent->Children())
        if (!child->IsErased())
            return;
    // A parent that is not an INSERT keeps its SEQEND.
    if (!parent->GetTags()->IsType("INSERT"))
        return;
    Detach(parent->GetEnd());
    // The parent is kept before its end is cleared, so a revert restores the end.
    Keep(parent);
    parent->SetEnd(nullptr);
    AcDbTags(parent->GetTags()).Remove(AcDbBlockReference::kAttributesFollowField);
}

void AcDbObjectStore::DropDictionaryEntry(AcDbStub* stub)
{
    uint64_t handle = stub->GetHandle();
    AcDbStub* owner = OwnerOf(stub);
    // The owner comes from the link or the owner handle. Only an owner that is a dictionary has an
    // entry to drop.
    if (!handle || !owner || !AcDbDictionary::IsDictionary(*owner->GetTags()))
        return;
    CDxfObject* dict = owner->GetTags();
    for (size_t i = 1; i + 1 < dict->GetCount(); ++i)
        if (AcDbDictionary::IsEntryAt(*dict, i) && dict->GetHandle(i + 1) == handle)
        {
            // Removes the entry tag and the handle after it, and only the first matching entry.
            dict->RemoveTags(i, i + 2);
            return;
        }
}

Acad::ErrorStatus AcDbObjectStore::Erase(AcDbStub* stub)
{
    // A direct erase passes an empty going set, so every other object counts as a user.
    if (Acad::ErrorStatus es = EraseRefusal(stub, {}); es != Acad::eOk)
        return es;
    if (stub->GetKind() == AcDbStub::kObject)
    {
        // The entry is dropped while the object's tags are still in the document. The group cache
        // goes stale because the object may be a group.
        DropDictionaryEntry(stub);
        m_groups.known = false;
    }
    EraseTree(stub);
    AcDbStub* owner = stub->GetOwner();
    // Erasing an entity's child may leave an INSERT with no live attribute, and then its SEQEND
    // goes.
    if (owner && owner->GetKind() == AcDbStub::kEntity)
        AfterAttributeErased(owner);
    AfterContentChanged(stub);
    return Acad::eOk;
}

void AcDbObjectStore::Rename(AcDbStub* record, const std::wstring& oldName, const std::wstring& newName)
{
    if (AcDbStub* table = record->GetOwner(); table && table->GetKind() == AcDbStub::kTable)
        static_cast<AcDbSymbolTable*>(table->GetObject())->recordRenamed(record, oldName, newName);
    // A separate BLOCK entity gets the new name in both of its name fields. An R12 BLOCK that
    // serves as the record's tags has only its block name field set here.
    if (record->GetBegin() && record->GetBegin() != record->GetTags())
    {
        AcDbTags block(record->GetBegin());
        block.SetString(AcDbBlockTableRecord::kBeginNameField, newName);
        block.SetString(AcDbBlockTableRecord::kBeginBlockNameField, newName);
    }
    else if (record->GetTags()->IsType("BLOCK"))
        AcDbTags(record->GetTags()).SetString(AcDbBlockTableRecord::kBeginBlockNameField, newName);
    for (const NameReference& ref : m_nameReferences)
    {
        // Only references into the record's own table are rewritten.
        if (m_db.tableStub(ref.table) != record->GetOwner())
            continue;
        for (AcDbStub& stub : m_stubs)
        {
            if (stub.IsErased() || !Names(ref, stub))
                continue;
            AcDbTags fields(stub.GetTags());
            size_t i = fields.Find(ref.field);
            // Matching ignores case: renaming layer "Walls" to "W2" also rewrites a field holding
            // "WALLS".
            if (i != AcDbTags::npos && CStrUtil::EqualNoCase(stub.GetTags()->GetString(i), oldName))
                stub.GetTags()->SetString(i, newName);
        }
    }
}

bool AcDbObjectStore::IsKeptRecord(AcDb::TableKind table, const std::wstring& name)
{
    return std::any_of(kKeptRecords.begin(), kKeptRecords.end(), [&](const KeptRecord& kept) {
        return kept.table == table && CStrUtil::EqualNoCase(name, kept.name);
    });
}

bool AcDbObjectStore::Names(const NameReference& ref, const AcDbStub& stub)
{
    // An empty type means any entity.
    return !ref.type.empty() ? stub.GetTags()->IsType(ref.type) : stub.GetKind() == AcDbStub::kEntity;
}

void AcDbObjectStore::FindReferences(AcDbStub* block, std::vector<AcDbObjectId>& ids) const
{
    std::wstring name = static_cast<AcDbSymbolTableRecord*>(block->GetObject())->getName();
    // Collects live INSERT entities whose block name matches without regard to case. Blocks named
    // in other ways are not collected here.
    for (const AcDbStub& stub : m_stubs)
        if (stub.GetKind() == AcDbStub::kEntity && !stub.IsErased() && stub.GetTags()->IsType("INSERT") &&
            CStrUtil::EqualNoCase(AcDbTags(stub.GetTags()).GetString(AcDbBlockReference::kBlockNameField), name))
            ids.emplace_back(const_cast<AcDbStub*>(&stub));
}

std::string AcDbObjectStore::TagText(const CDxfObject& obj)
{
    std::string text;
    // One "code=raw" line per tag, the type included. Tags compare by raw text, so rewriting a
    // value to the same text counts as unchanged.
    for (size_t i = 0; i < obj.GetCount(); ++i)
        text.append(std::to_string(obj.GetCode(i))).append("=").append(obj.GetRaw(i)).append("\n");
    return text;
}

void AcDbObjectStore::SnapshotVirtuals()
{
    m_virtualSnapshot.clear();
    for (const AcDbStub& stub : m_stubs)
        if (stub.IsVirtual())
            m_virtualSnapshot[&stub] = TagText(*stub.GetTags());
}

std::vector<AcDbStub*> AcDbObjectStore::ChangedVirtuals() const
{
    std::vector<AcDbStub*> changed;
    for (const AcDbStub& stub : m_stubs)
    {
        if (!stub.IsVirtual())
            continue;
        auto it = m_virtualSnapshot.find(&stub);
        // A virtual stub made after the snapshot has no entry in the map, so it counts as changed.
        if (it == m_virtualSnapshot.end() || it->second != TagText(*stub.GetTags()))
            changed.push_back(const_cast<AcDbStub*>(&stub));
    }
    return changed;
}

bool AcDbObjectStore::CopyRefused()
{
    // An allowance of size_t(-1) never runs out. An allowance of 2 gives two copies, then
    // refusals.
    if (m_nCopiesLeft == 0)
        return true;
    if (m_nCopiesLeft != static_cast<size_t>(-1))
        --m_nCopiesLeft;
    return false;
}

void AcDbObjectStore::StartJournal()
{
    m_kept.clear();
    // The stub count and the virtual handle counter are noted, so a revert can retire the stubs
    // made since.
    m_nJournalStubs = m_stubs.size();
    m_nJournalVirtualHandle = m_nVirtualHandle;
    m_journal.Start();
    m_scratchJournal.Start();
    m_bJournal = true;
}

void AcDbObjectStore::StopJournal()
{
    m_journal.Stop();
    m_scratchJournal.Stop();
    m_kept.clear();
    m_bJournal = false;
}

void AcDbObjectStore::Keep(AcDbStub* stub)
{
    // try_emplace keeps only the first state of each stub within a journal: the state before its
    // first change.
    if (m_bJournal)
        m_kept.try_emplace(stub, StubState{stub->IsErased(), stub->GetBegin(), stub->GetEnd(), stub->Children()});
}

void AcDbObjectStore::RevertJournal()
{
    if (!m_bJournal)
        return;
    m_journal.Revert();
    m_scratchJournal.Revert();
    // Kept states are restored after both documents are reverted.
    for (auto& [stub, state] : m_kept)
    {
        stub->SetErased(state.erased);
        stub->SetBegin(state.begin);
        stub->SetEnd(state.end);
        stub->Children() = std::move(state.children);
    }
    // Stubs made during the journal are marked erased and unmapped, not removed, so ids to them
    // stay usable and report isErased().
    for (size_t i = m_nJournalStubs; i < m_stubs.size(); ++i)
    {
        AcDbStub& stub = m_stubs[i];
        stub.SetErased();
        m_stubOf.erase(stub.GetTags());
        if (stub.IsVirtual() && stub.GetTags())
            m_virtualHandles.erase(stub.GetTags()->GetObjectHandle());
    }
    m_nVirtualHandle = m_nJournalVirtualHandle;
    // The group list may have changed with the documents, so its cache goes stale. m_nReverts
    // counts completed reverts.
    m_groups.known = false;
    ++m_nReverts;
    StopJournal();
}
