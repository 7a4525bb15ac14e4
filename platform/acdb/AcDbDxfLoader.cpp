/*
 * Turns the sections of a parsed DXF document into a tree of stubs in the object store: tables and
 * their records, blocks with their entities, ENTITIES placed under model or paper space, and
 * OBJECTS with the named object dictionary. Build fixes the order: tables come before the spaces
 * are found, spaces before blocks and entities are placed, and objects before dictionaries and
 * layouts are ensured, because each step looks up stubs that earlier steps created. Whatever the
 * drawing lacks is made as a virtual object in the scratch document and registered in the store
 * like an object that was read. A child stub records its owner and is also pushed onto that
 * owner's Children.
 */
#include <acdb/AcDbDxfLoader.h>

#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbDictionary.h>
#include <acdb/AcDbEntity.h>
#include <acdb/AcDbLayout.h>
#include <acdb/AcDbObjectStore.h>
#include <acdb/AcDbStub.h>
#include <acdb/AcDbTags.h>
#include <dxf/CDxfDocument.h>
#include <dxf/CDxfGroupType.h>
#include <dxf/CDxfObject.h>
#include <dxf/CDxfSection.h>
#include <dxf/CDxfValue.h>
#include <base/CStrUtil.h>

#include <array>
#include <unordered_map>

namespace
{
// Positions in this array are used directly as indexes into m_db.m_tables, so the names must stay
// in the order of AcDb's table kinds.
const std::array<const char*, AcDb::kTableCount> kTableNames = {
    "VPORT", "LTYPE", "LAYER", "STYLE", "VIEW", "UCS", "APPID", "DIMSTYLE", "BLOCK_RECORD"};

// Exact, case-sensitive linear search; -1 for an unknown name, which LoadTables then skips
// together with that table's records.
int TableKindOf(std::string_view name)
{
    for (size_t i = 0; i < kTableNames.size(); ++i)
        if (name == kTableNames[i])
            return static_cast<int>(i);
    return -1;
}

// Reads the name a BLOCK carries, through the block record's begin-name field; the const_cast is
// there only because AcDbTags takes a non-const pointer.
std::wstring Name(const CDxfObject& obj)
{
    return AcDbTags(const_cast<CDxfObject*>(&obj)).GetString(AcDbBlockTableRecord::kBeginNameField);
}

// R12 files written by newer programs keep their spaces as blocks.
bool IsSpaceBlock(const std::wstring& name, const wchar_t* space)
{
    // Ignores case and accepts both prefixes: for L"MODEL_SPACE", "$Model_Space" and
    // "*model_space" match, but "Model_Space" does not.
    std::wstring upper = CStrUtil::Upper(name);
    return upper == std::wstring(L"$") + space || upper == std::wstring(L"*") + space;
}

bool IsModelLayout(CDxfObject* obj)
{
    // Tolerates null so that callers can pass a handle lookup that found nothing; the layout name
    // is compared without regard to case.
    return obj && obj->IsType("LAYOUT") &&
           CStrUtil::EqualNoCase(AcDbTags(obj).GetString(AcDbLayout::kNameField), L"Model");
}
}

AcDbDxfLoader::AcDbDxfLoader(AcDbDatabase& db, CDxfDocument& doc, CDxfDocument& scratch, AcDbObjectStore& store)
    : m_db(db), m_doc(doc), m_scratch(scratch), m_store(store)
{
}

void AcDbDxfLoader::Build()
{
    // Set before LoadTables creates the first stub; Reserve sizes the store from the document's
    // count, and virtual objects come on top of that.
    m_store.SetUsesHandles(UsesHandles());
    m_store.Reserve(m_doc.GetObjectCount());
    LoadTables();
    // EnsureSpaces reads m_tables[AcDb::kBlockTable] and its records, so every table, virtual ones
    // included, must exist first.
    EnsureTables();
    EnsureSpaces();
    // Blocks and entities are placed only after the spaces are settled, since RecordOfBlock and
    // LoadEntities fall back on m_pModel and m_pPaper.
    LoadBlocks();
    LoadEntities();
    LoadObjects();
    // Needs m_pNod from LoadObjects and the spaces from EnsureSpaces for any virtual layouts.
    EnsureDictionaries();
    m_db.m_layouts.ResetCurrent();
    m_store.SnapshotVirtuals();
}

bool AcDbDxfLoader::UsesHandles() const
{
    // From version number 1012 onward, handles are assumed without reading the header; below it
    // they are used only when a header exists and $HANDLING is nonzero, and a missing $HANDLING
    // counts as 0.
    if (m_doc.GetVersionNumber() >= 1012)
        return true;
    return m_doc.GetHeader().Exists() && m_doc.GetHeader().GetInt("$HANDLING", 0) != 0;
}

AcDbStub* AcDbDxfLoader::NewVirtual(const char* type, Values values, AcDbStub* owner, int kind)
{
    // The object lives in the scratch document, so it is never written into the drawing's own
    // sections.
    CDxfObject* obj = m_scratch.CreateObject(type);
    for (const auto& [code, value] : values)
    {
        // Each value is appended under its group code and stored by that code's kind: string kinds
        // take the text as given, and every other kind is parsed as an integer, e.g. {70, L"1"}
        // stores 1. The number starts at 0, which is what is stored if parsing does not set it.
        obj->AppendTag(code);
        size_t i = obj->GetCount() - 1;
        std::string text(value.begin(), value.end());
        if (obj->GetKind(i) == CDxfGroupType::String)
            obj->SetString(i, value);
        else
        {
            long long number = 0;
            CDxfValue::ParseInt(text, number);
            obj->SetInt(i, number);
        }
    }
    // The stub is attached to the owner's children here, so callers pass an owner only when the
    // object belongs in that list.
    AcDbStub* stub = m_store.NewStub(obj, owner, true, kind);
    if (owner)
        owner->Children().push_back(stub);
    return stub;
}

void AcDbDxfLoader::LoadTables()
{
    // TABLE opens a table, ENDTAB closes it, and every object in between is a record of the open
    // table.
    CDxfSection* section = m_doc.FindSection("TABLES");
    AcDbStub* table = nullptr;
    for (size_t i = 0; section && i < section->GetCount(); ++i)
    {
        CDxfObject* obj = section->GetObject(i);
        if (obj->IsType("TABLE"))
        {
            size_t name = obj->Find(2);
            // A table with no code 2, an unknown name, or a kind that is already loaded yields no
            // stub. The table then stays null, so its records and ENDTAB are skipped, and the
            // first table of each kind wins.
            int kind = name == CDxfObject::npos ? -1 : TableKindOf(CDxfValue::TrimBlanks(obj->GetRaw(name)));
            table = kind < 0 || m_db.m_tables[kind] ? nullptr : m_store.NewStub(obj, nullptr, false, AcDbStub::kTable);
            if (table)
                m_db.m_tables[kind] = table;
        }
        else if (obj->IsType("ENDTAB"))
        {
            if (table)
                table->SetEnd(obj);
            table = nullptr;
        }
        else if (table)
            table->Children().push_back(m_store.NewStub(obj, table, false, AcDbStub::kRecord));
    }
}

void AcDbDxfLoader::EnsureTables()
{
    // Each kind the file lacks gets an empty virtual TABLE that carries only its name, so later
    // steps can index m_tables without null checks.
    for (size_t kind = 0; kind < kTableNames.size(); ++kind)
    {
        if (m_db.m_tables[kind])
            continue;
        std::string name = kTableNames[kind];
        m_db.m_tables[kind] = NewVirtual("TABLE", {{2, std::wstring(name.begin(), name.end())}}, nullptr,
                                         AcDbStub::kTable);
    }
}

AcDbStub* AcDbDxfLoader::FindRecord(AcDbStub* table, const std::wstring& name) const
{
    // Linear search by the record name field, ignoring case; the first match wins, and the result
    // is null if nothing matches.
    for (AcDbStub* rec : table->Children())
        if (CStrUtil::EqualNoCase(AcDbTags(rec->GetTags()).GetString(AcDbBlockTableRecord::kNameField), name))
            return rec;
    return nullptr;
}

// Some writers misname the spaces' records (LibreDWG's R14 drawings call
// model space "*U", its BLOCK too, and point its layout nowhere), so a
// space is found as readers find it: model space through the model layout,
// then each space by its BLOCK's name, then by the record's own name, and
// model space last as the owner that the ENTITIES section's model entities
// name.
void AcDbDxfLoader::EnsureSpaces()
{
    AcDbStub* blocks = m_db.m_tables[AcDb::kBlockTable];
    AcDbStub *model = ModelLayoutRecord(blocks), *paper = nullptr, *modelBlock = nullptr;
    SpaceBlockRecords(blocks, modelBlock, paper);
    if (!model)
        model = modelBlock ? modelBlock : FindRecord(blocks, L"*Model_Space");
    // A paper space that coincides with model space is discarded and looked up again by name.
    if (!paper || paper == model)
        paper = FindRecord(blocks, L"*Paper_Space");
    if (!model)
        model = ModelEntitiesOwner(blocks, paper);
    // Spaces still not found become virtual records appended to the block table, so both pointers
    // are non-null after this.
    m_db.m_pModel = model ? model : NewVirtual("BLOCK_RECORD", {{2, L"*Model_Space"}}, blocks, AcDbStub::kRecord);
    m_db.m_pPaper = paper && paper != model
                        ? paper
                        : NewVirtual("BLOCK_RECORD", {{2, L"*Paper_Space"}}, blocks, AcDbStub::kRecord);
}

AcDbStub* AcDbDxfLoader::ModelLayoutRecord(AcDbStub* blocks) const
{
    for (AcDbStub* record : blocks->Children())
        if (IsModelLayout(m_doc.FindObject(AcDbTags(record->GetTags()).GetHandle(AcDbBlockTableRecord::kLayoutField))))
            return record;
    CDxfSection* objects = m_doc.FindSection("OBJECTS");
    for (size_t i = 0; objects && i < objects->GetCount(); ++i)
    {
        CDxfObject* layout = objects->GetObject(i);
        if (!IsModelLayout(layout))
            continue;
        // Second pass: a model layout in OBJECTS whose block handle resolves to a record of this
        // block table.
        AcDbStub* record = m_store.StubOfHandle(AcDbTags(layout).GetHandle(AcDbLayout::kBlockField));
        if (record && record->GetOwner() == blocks)
            return record;
    }
    return nullptr;
}

AcDbStub* AcDbDxfLoader::ModelEntitiesOwner(AcDbStub* blocks, const AcDbStub* paper) const
{
    CDxfSection* section = m_doc.FindSection("ENTITIES");
    for (size_t i = 0; section && i < section->GetCount(); ++i)
    {
        CDxfObject* obj = section->GetObject(i);
        AcDbStub* owner = m_store.StubOfHandle(obj->GetOwnerHandle());
        // Passes over entities flagged by the paper space field, owners that are not records of
        // this block table, and the paper space already chosen.
        if (owner && owner != paper && owner->GetKind() == AcDbStub::kRecord && owner->GetOwner() == blocks &&
            !AcDbTags(obj).GetInt(AcDbEntity::kPaperSpaceField))
            return owner;
    }
    return nullptr;
}

void AcDbDxfLoader::SpaceBlockRecords(AcDbStub* blocks, AcDbStub*& model, AcDbStub*& paper) const
{
    // Both outputs are cleared first; the first BLOCK naming each space wins, and the scan stops
    // once both are found.
    model = paper = nullptr;
    CDxfSection* section = m_doc.FindSection("BLOCKS");
    for (size_t i = 0; section && i < section->GetCount() && !(model && paper); ++i)
    {
        CDxfObject* block = section->GetObject(i);
        if (!block->IsType("BLOCK"))
            continue;
        // BLOCKs whose owner handle resolves to no record of this table are skipped here and left
        // to RecordOfBlock.
        AcDbStub* record = m_store.StubOfHandle(block->GetOwnerHandle());
        if (!record || record->GetOwner() != blocks)
            continue;
        std::wstring name = Name(*block);
        if (!model && IsSpaceBlock(name, L"MODEL_SPACE"))
            model = record;
        else if (!paper && IsSpaceBlock(name, L"PAPER_SPACE"))
            paper = record;
    }
}

// Tries, in order: the record the BLOCK's owner handle names, the space record for a space-named
// block, then a record of the same name. A candidate is taken only while no BLOCK is bound to it
// yet (GetBegin null), so a second BLOCK aimed at a taken record falls through to a new record.
AcDbStub* AcDbDxfLoader::RecordOfBlock(CDxfObject& block)
{
    AcDbStub* blocks = m_db.m_tables[AcDb::kBlockTable];
    AcDbStub* owner = m_store.StubOfHandle(block.GetOwnerHandle());
    if (owner && owner->GetOwner() == blocks && !owner->GetBegin())
        return owner;
    std::wstring name = Name(block);
    if (IsSpaceBlock(name, L"MODEL_SPACE") && !m_db.m_pModel->GetBegin())
        return m_db.m_pModel;
    if (IsSpaceBlock(name, L"PAPER_SPACE") && !m_db.m_pPaper->GetBegin())
        return m_db.m_pPaper;
    // A virtual block table holds only records made here, so it is not searched by name.
    AcDbStub* record = blocks->IsVirtual() ? nullptr : FindRecord(blocks, name);
    if (record && !record->GetBegin())
        return record;
    // An R12 block is its own record.
    AcDbStub* own = m_store.NewStub(&block, blocks, false, AcDbStub::kRecord);
    blocks->Children().push_back(own);
    return own;
}

void AcDbDxfLoader::LoadBlocks()
{
    CDxfSection* section = m_doc.FindSection("BLOCKS");
    // Objects before a BLOCK are skipped. After a BLOCK, entities are taken until ENDBLK or the
    // next BLOCK; a missing ENDBLK leaves the record without an end, and i stays on the next BLOCK
    // for the following turn.
    for (size_t i = 0; section && i < section->GetCount();)
    {
        CDxfObject* obj = section->GetObject(i);
        if (!obj->IsType("BLOCK"))
        {
            ++i;
            continue;
        }
        AcDbStub* record = RecordOfBlock(*obj);
        record->SetBegin(obj);
        for (++i; i < section->GetCount() && !section->GetObject(i)->IsType("ENDBLK") &&
                  !section->GetObject(i)->IsType("BLOCK");)
            i = TakeEntity(*section, i, record);
        if (i < section->GetCount() && section->GetObject(i)->IsType("ENDBLK"))
            record->SetEnd(section->GetObject(i++));
    }
}

// Returns the index past what was consumed: one object, or for a POLYLINE its run of VERTEX and
// for an INSERT its run of ATTRIB, plus a following SEQEND. For example, POLYLINE, VERTEX, VERTEX,
// SEQEND at i = 5 adds two children, sets the SEQEND as end and returns 9.
size_t AcDbDxfLoader::TakeEntity(CDxfSection& section, size_t i, AcDbStub* owner)
{
    CDxfObject* obj = section.GetObject(i);
    AcDbStub* stub = m_store.NewStub(obj, owner, false, AcDbStub::kEntity);
    owner->Children().push_back(stub);
    const char* childType = obj->IsType("POLYLINE") ? "VERTEX" : obj->IsType("INSERT") ? "ATTRIB" : nullptr;
    if (!childType)
        return i + 1;
    size_t j = i + 1;
    for (; j < section.GetCount() && section.GetObject(j)->IsType(childType); ++j)
        stub->Children().push_back(m_store.NewStub(section.GetObject(j), stub, false, AcDbStub::kEntity));
    if (j < section.GetCount() && section.GetObject(j)->IsType("SEQEND"))
        stub->SetEnd(section.GetObject(j++));
    return j;
}

void AcDbDxfLoader::LoadEntities()
{
    CDxfSection* section = m_doc.FindSection("ENTITIES");
    for (size_t i = 0; section && i < section->GetCount();)
    {
        CDxfObject* obj = section->GetObject(i);
        AcDbStub* owner = m_store.StubOfHandle(obj->GetOwnerHandle());
        // An owner handle that resolves to no record of the block table is replaced by a space:
        // paper space if the paper space field is nonzero, otherwise model space.
        if (!owner || owner->GetKind() != AcDbStub::kRecord || owner->GetOwner() != m_db.m_tables[AcDb::kBlockTable])
            owner = AcDbTags(obj).GetInt(AcDbEntity::kPaperSpaceField) ? m_db.m_pPaper : m_db.m_pModel;
        i = TakeEntity(*section, i, owner);
    }
}

void AcDbDxfLoader::LoadObjects()
{
    CDxfSection* section = m_doc.FindSection("OBJECTS");
    for (size_t i = 0; section && i < section->GetCount(); ++i)
    {
        // Objects get stubs without an owner stub here; only orphans that TakeListedOwners
        // resolves get one afterwards.
        AcDbStub* stub = m_store.NewStub(section->GetObject(i), nullptr, false, AcDbStub::kObject);
        // The named object dictionary comes first.
        if (i == 0 && section->GetObject(i)->IsType("DICTIONARY"))
            m_db.m_pNod = stub;
    }
    if (section)
        TakeListedOwners(*section);
}

// Some writers leave an object's owner code out (an image definition with
// only its reactors): the dictionary that lists it owns it, as readers take
// it, so that copies find their place and bring it along.
void AcDbDxfLoader::TakeListedOwners(const CDxfSection& objects)
{
    // Orphans are objects with a handle but no owner handle; when there are none, the dictionary
    // scan is skipped.
    std::vector<AcDbStub*> orphans;
    for (CDxfObject* obj : objects.GetObjects())
        if (obj->GetObjectHandle() && !obj->GetOwnerHandle())
            orphans.push_back(m_store.StubOf(obj));
    if (orphans.empty())
        return;
    std::unordered_map<uint64_t, AcDbStub*> listedBy;
    for (CDxfObject* obj : objects.GetObjects())
        if (AcDbDictionary::IsDictionary(*obj))
            for (size_t i = 2, end = obj->GetXDataStart(); i < end; ++i)
                if (AcDbDictionary::IsEntryAt(*obj, i - 1))
                    listedBy.try_emplace(obj->GetHandle(i), m_store.StubOf(obj));
    for (AcDbStub* orphan : orphans)
        if (auto it = listedBy.find(orphan->GetHandle()); it != listedBy.end() && it->second != orphan)
            orphan->SetOwner(it->second);
}

void AcDbDxfLoader::AddEntry(AcDbStub* dictionary, const std::wstring& name, AcDbStub* entry)
{
    CDxfObject* obj = dictionary->GetTags();
    // A dictionary entry is a name under code 3 followed by a handle under code 350; HasLayouts
    // and LinkLayouts read entries by code 350.
    obj->AppendTag(3);
    obj->SetString(obj->GetCount() - 1, name);
    obj->AppendTag(350);
    obj->SetHandle(obj->GetCount() - 1, entry->GetHandle());
}

AcDbStub* AcDbDxfLoader::NewVirtualDictionary(AcDbStub* parent, const std::wstring& name)
{
    // A dictionary has no owner stub, and its nesting shows only as the entry added to parent.
    AcDbStub* dict =
        NewVirtual("DICTIONARY", {{CDxfGroupType::kSubclass, L"AcDbDictionary"}}, nullptr, AcDbStub::kObject);
    if (parent)
        AddEntry(parent, name, dict);
    return dict;
}

AcDbStub* AcDbDxfLoader::NewVirtualLayout(AcDbStub* dictionary, const std::wstring& name, int tab, AcDbStub* block)
{
    std::wstring flags = block == m_db.m_pModel ? L"1024" : L"0";
    AcDbStub* layout = NewVirtual("LAYOUT",
                                  {{CDxfGroupType::kSubclass, L"AcDbPlotSettings"},
                                   {1, L""},
                                   {70, flags},
                                   {CDxfGroupType::kSubclass, L"AcDbLayout"},
                                   {1, name},
                                   {70, L"1"},
                                   {71, std::to_wstring(tab)}},
                                  nullptr, AcDbStub::kObject);
    // Recorded directly in the database map, because the virtual layout's tags carry no block
    // handle.
    m_db.m_layoutBlocks[layout] = block;
    AddEntry(dictionary, name, layout);
    return layout;
}

void AcDbDxfLoader::EnsureDictionaries()
{
    // With no dictionary as the first object, a virtual named object dictionary is made with empty
    // ACAD_GROUP and ACAD_PLOTSETTINGS entries.
    if (!m_db.m_pNod)
    {
        m_db.m_pNod = NewVirtualDictionary(nullptr, L"");
        NewVirtualDictionary(m_db.m_pNod, L"ACAD_GROUP");
        NewVirtualDictionary(m_db.m_pNod, L"ACAD_PLOTSETTINGS");
    }
    m_db.m_pLayoutDict = m_db.DictionaryEntry(m_db.m_pNod, L"ACAD_LAYOUT");
    // A layout dictionary with at least one LAYOUT entry is kept and only linked; an absent or
    // layout-less one is replaced by virtual layouts.
    if (HasLayouts(m_db.m_pLayoutDict))
    {
        LinkLayouts();
        return;
    }
    // Before R2000 a drawing has model space and one paper space, shown as
    // the two layouts AutoCAD gives such a drawing when it opens it (R13
    // and R14 drawings may carry an ACAD_LAYOUT dictionary without layouts).
    m_db.m_pLayoutDict = NewVirtualDictionary(m_db.m_pNod->IsVirtual() ? m_db.m_pNod : nullptr, L"ACAD_LAYOUT");
    NewVirtualLayout(m_db.m_pLayoutDict, L"Model", 0, m_db.m_pModel);
    NewVirtualLayout(m_db.m_pLayoutDict, L"Layout1", 1, m_db.m_pPaper);
}

bool AcDbDxfLoader::HasLayouts(AcDbStub* dictionary) const
{
    if (!dictionary)
        return false;
    const CDxfObject* obj = dictionary->GetTags();
    // Walks every code-350 entry and returns true at the first one that resolves to a LAYOUT stub.
    for (size_t i = obj->Find(350); i != CDxfObject::npos; i = obj->Find(350, i + 1))
        if (AcDbStub* entry = m_store.StubOfHandle(obj->GetHandle(i)); entry && entry->GetTags()->IsType("LAYOUT"))
            return true;
    return false;
}

void AcDbDxfLoader::LinkLayouts()
{
    AcDbStub* blocks = m_db.m_tables[AcDb::kBlockTable];
    for (AcDbStub* block : blocks->Children())
    {
        uint64_t handle = AcDbTags(block->GetTags()).GetHandle(AcDbBlockTableRecord::kLayoutField);
        AcDbStub* layout = m_store.StubOfHandle(handle);
        if (layout && layout->GetTags()->IsType("LAYOUT"))
            m_db.m_layoutBlocks.emplace(layout, block);
    }
    // A model layout pointing at no record (LibreDWG's R14 drawings name a
    // handle nobody has) shows model space, wherever that was found.
    const CDxfObject* dictionary = m_db.m_pLayoutDict->GetTags();
    for (size_t i = dictionary->Find(350); i != CDxfObject::npos; i = dictionary->Find(350, i + 1))
    {
        AcDbStub* layout = m_store.StubOfHandle(dictionary->GetHandle(i));
        // Handles only model layouts that are still unlinked.
        if (!layout || !IsModelLayout(layout->GetTags()) || m_db.LayoutBlock(layout))
            continue;
        const AcDbStub* named = m_store.StubOfHandle(AcDbTags(layout->GetTags()).GetHandle(AcDbLayout::kBlockField));
        // A model layout whose block handle resolves to a record is left as it is; only one naming
        // nothing, or a non-record, falls back to model space.
        if (!named || named->GetKind() != AcDbStub::kRecord)
            m_db.m_layoutBlocks.emplace(layout, m_db.m_pModel);
    }
}
