/*
 * Finds named records of a drawing that nothing uses, lets a caller choose some, and erases them.
 * The constructor indexes every live object once: what it points at by handle (m_pointedBy) and
 * what it names by string (m_namedBy, keyed by table and upper-cased name). It also indexes names
 * held in header variables and the SHAPE entities. Choose lists a kind's candidates, drops kept
 * and gone ones, and checks use while ignoring users that are erased, chosen, or owned by the
 * candidate. Apply erases every choice made since the last Apply, in the order chosen.
 */
#include <cadhost/CHostPurge.h>

#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <dxf/CDxfGroupType.h>
#include <acdb/AcDbDictionary.h>
#include <acdb/AcDbObjectStore.h>
#include <acdb/AcDbStub.h>
#include <acdb/AcDbSymbolTable.h>
#include <acdb/AcDbTags.h>
#include <acdb/AcDbTextStyleTableRecord.h>
#include <dxf/CDxfObject.h>
#include <base/CStrUtil.h>
#include <base/CWcMatch.h>

#include <algorithm>
#include <array>

namespace
{
// The name key of the multiline styles, which live in a dictionary.
constexpr int kMlineStyleNames = AcDb::kTableCount;

// Names the drawing database's own reference table does not list; every tag
// of the code in such an object names a record.
struct MoreNames
{
    // Table index used for m_lastNames and m_namedBy, possibly kMlineStyleNames.
    int table;
    const char* type;
    // The group code whose values are the names.
    int code;
};
// An entry's position is the bit NamesOfType sets in a type's more mask, so LEADER and TOLERANCE
// each get their own bit.
const std::array kMoreNames = {
    MoreNames{AcDb::kDimStyleTable, "LEADER", 3},
    MoreNames{AcDb::kDimStyleTable, "TOLERANCE", 3},
    MoreNames{AcDb::kLinetypeTable, "MLINESTYLE", 6},
    MoreNames{AcDb::kTextStyleTable, "TABLESTYLE", 7},
    MoreNames{kMlineStyleNames, "MLINE", 2},
};

// Header variables that name what new objects use.
struct HeaderName
{
    const char* variable;
    int table;
};
// Header names are added with a null user, which Counts always treats as a use, so these records
// are never purged.
const std::array kHeaderNames = {
    HeaderName{"$CLAYER", AcDb::kLayerTable},       HeaderName{"$CELTYPE", AcDb::kLinetypeTable},
    HeaderName{"$TEXTSTYLE", AcDb::kTextStyleTable}, HeaderName{"$DIMSTYLE", AcDb::kDimStyleTable},
    HeaderName{"$CMLSTYLE", kMlineStyleNames},      HeaderName{"$DIMTXSTY", AcDb::kTextStyleTable},
    HeaderName{"$DIMBLK", AcDb::kBlockTable},       HeaderName{"$DIMBLK1", AcDb::kBlockTable},
    HeaderName{"$DIMBLK2", AcDb::kBlockTable},      HeaderName{"$DIMLDRBLK", AcDb::kBlockTable},
    HeaderName{"$DIMLTYPE", AcDb::kLinetypeTable},  HeaderName{"$DIMLTEX1", AcDb::kLinetypeTable},
    HeaderName{"$DIMLTEX2", AcDb::kLinetypeTable},
};

bool IsKept(CHostPurge::Kind kind, int table, const std::wstring& name)
{
    // A name of an external reference's drawing belongs to that drawing.
    if (name.find(L'|') != std::wstring::npos)
        return true;
    // Besides what the drawing cannot do without, what a purge never takes.
    if (kind == CHostPurge::kLayers && CStrUtil::EqualNoCase(name, L"DEFPOINTS"))
        return true;
    // For plot and multiline styles, only the one name is kept; the store's rule is not consulted.
    if (kind == CHostPurge::kPlotStyles)
        return CStrUtil::EqualNoCase(name, L"Normal");
    if (kind == CHostPurge::kMlineStyles)
        return CStrUtil::EqualNoCase(name, L"Standard");
    return AcDbObjectStore::IsKeptRecord(static_cast<AcDb::TableKind>(table), name);
}

// Whether a table's record is one the kind may remove at all.
bool IsOfKind(CHostPurge::Kind kind, AcDbSymbolTableRecord& record)
{
    // Records that depend on another drawing are never candidates.
    if (record.isDependent())
        return false;
    // Layout, anonymous and referenced blocks are never candidates.
    if (auto* block = dynamic_cast<AcDbBlockTableRecord*>(&record))
        return !block->isLayout() && !block->isAnonymous() && !block->isFromExternalReference() &&
               !block->isFromOverlayReference();
    // Shape-file records are candidates only for kShapes, and plain text styles only for
    // kTextStyles.
    if (auto* style = dynamic_cast<AcDbTextStyleTableRecord*>(&record))
        return style->isShapeFile() == (kind == CHostPurge::kShapes);
    return true;
}

// This bounds the owner walks, so a cycle of owners still ends.
constexpr int kMaxOwnerDepth = 64;
}

CHostPurge::CHostPurge(AcDbDatabase& db) : m_db(db)
{
    // The references are grouped first because IndexNames reads them; header names come after the
    // objects.
    GroupReferences();
    for (const AcDbStub& stub : db.objectStore().Stubs())
        if (!stub.IsErased() && stub.GetTags())
            IndexObject(const_cast<AcDbStub&>(stub));
    IndexHeader();
}

void CHostPurge::GroupReferences()
{
    // A reference with no type applies to every entity, while a typed one applies only to objects
    // of that type.
    for (const AcDbObjectStore::NameReference& ref : m_db.objectStore().NameReferences())
        (ref.type.empty() ? m_entityReferences : m_typeReferences[ref.type]).push_back(&ref);
}

void CHostPurge::IndexObject(AcDbStub& stub)
{
    IndexPointers(stub);
    IndexNames(stub);
    // Shape entities are kept for HasShapes.
    if (stub.GetKind() == AcDbStub::kEntity && stub.GetTags()->IsType("SHAPE"))
        m_shapes.push_back(&stub);
}

void CHostPurge::IndexPointers(AcDbStub& stub)
{
    const CDxfObject& tags = *stub.GetTags();
    // Pointer codes and name codes are read differently before and after the start of the extended
    // data.
    const size_t xdata = tags.GetXDataStart();
    // A pointer at the object's own owner never makes that owner used (see
    // Owns), and every entity has one: it is left out unlooked-up.
    const AcDbStub* owner = stub.GetOwner();
    // The owner handle is compared only when no owner stub is known; otherwise the owner is left
    // out by the check below.
    const uint64_t ownerHandle = owner ? 0 : tags.GetOwnerHandle();
    // Codes found before the extended data are recorded per object so IndexReferences can skip
    // fields that are absent. This is why IndexPointers runs before IndexNames.
    m_codes.reset();
    for (size_t i = 1; i < tags.GetCount(); ++i)
    {
        const int code = tags.GetCode(i);
        if (i < xdata && CDxfGroupType::IsValidCode(code))
            m_codes.set(static_cast<size_t>(code));
        // Extended data names layers by 1003 as entities do by 8.
        if (i >= xdata && code == 1003)
            AddName(AcDb::kLayerTable, tags, i, &stub);
        if (!CDxfGroupType::IsPointer(code, i >= xdata))
            continue;
        const uint64_t handle = tags.GetHandle(i);
        if (!owner && handle == ownerHandle)
            continue;
        AcDbStub* target = StubOfHandle(handle);
        // Unknown handles, self-pointers and pointers to the owner record no use.
        if (target && target != &stub && target != owner)
            m_pointedBy[target].push_back(&stub);
    }
}

AcDbStub* CHostPurge::StubOfHandle(uint64_t handle)
{
    // The objects of a block point at its record one after the other.
    if (handle != m_lastPointer.handle)
        m_lastPointer = {handle, m_db.objectStore().StubOfHandle(handle)};
    return m_lastPointer.target;
}

void CHostPurge::IndexNames(AcDbStub& stub)
{
    CDxfObject* tags = stub.GetTags();
    const TypeNames& names = NamesOfType(tags->GetType());
    if (stub.GetKind() == AcDbStub::kEntity)
        IndexReferences(m_entityReferences, stub);
    if (names.references)
        IndexReferences(*names.references, stub);
    // Every tag with the entry's code in the body, not in the extended data, adds a name.
    for (size_t k = 0; k < kMoreNames.size(); ++k)
        if (names.more & (1u << k))
            for (size_t i = 1; i < tags->GetXDataStart(); ++i)
                if (tags->GetCode(i) == kMoreNames[k].code)
                    AddName(kMoreNames[k].table, *tags, i, &stub);
    // A block's header entity sits on a layer too.
    CDxfObject* begin = stub.GetBegin();
    // When the begin entity is the object's own tags, they were already indexed; code 8 is its
    // layer.
    if (begin && begin != tags)
        if (size_t i = begin->Find(8); i != CDxfObject::npos)
            AddName(AcDb::kLayerTable, *begin, i, &stub);
}

const CHostPurge::TypeNames& CHostPurge::NamesOfType(std::string_view type)
{
    // Objects of one type mostly come one after the other.
    if (type == m_strLastType)
        return m_lastType;
    // The returned reference stays valid until a call with another type refills it.
    m_strLastType = type;
    auto typed = m_typeReferences.find(type);
    m_lastType.references = typed == m_typeReferences.end() ? nullptr : &typed->second;
    m_lastType.more = 0;
    for (size_t k = 0; k < kMoreNames.size(); ++k)
        if (type == kMoreNames[k].type)
            m_lastType.more |= 1u << k;
    return m_lastType;
}

void CHostPurge::IndexReferences(const References& refs, AcDbStub& stub)
{
    CDxfObject* tags = stub.GetTags();
    const AcDbTags fields(tags);
    for (const AcDbObjectStore::NameReference* ref : refs)
        if (size_t i = m_codes.test(static_cast<size_t>(ref->field.code())) ? fields.Find(ref->field) : AcDbTags::npos;
            i != AcDbTags::npos)
            AddName(ref->table, *tags, i, &stub);
}

void CHostPurge::IndexHeader()
{
    for (const HeaderName& header : kHeaderNames)
        if (m_db.hasVar(header.variable))
            AddName(header.table, m_db.getStringVar(header.variable), nullptr);
}

void CHostPurge::AddName(int table, const CDxfObject& tags, size_t i, AcDbStub* by)
{
    // Most objects name the layer and linetype the one before them named:
    // the same bytes need no reading again.
    LastName& last = m_lastNames.at(static_cast<size_t>(table));
    const std::string_view raw = tags.GetRaw(i);
    // On a hit with the same code and bytes, the user goes onto the list found last time. An empty
    // name caches null, so nothing is recorded for it.
    if (!last.known || last.code != tags.GetCode(i) || last.raw != raw)
    {
        const std::wstring name = tags.GetString(i);
        last = {true, tags.GetCode(i), std::string(raw), name.empty() ? nullptr : &NamedBy(table, name)};
    }
    if (last.namedBy)
        last.namedBy->push_back(by);
}

void CHostPurge::AddName(int table, const std::wstring& name, AcDbStub* by)
{
    if (!name.empty())
        NamedBy(table, name).push_back(by);
}

std::vector<const AcDbStub*>& CHostPurge::NamedBy(int table, const std::wstring& name)
{
    // Names are upper-cased, so use is matched without regard to case.
    return m_namedBy[{table, CStrUtil::Upper(name)}];
}

int CHostPurge::NameTable(Kind kind)
{
    switch (kind)
    {
    case kBlocks: return AcDb::kBlockTable;
    case kDimStyles: return AcDb::kDimStyleTable;
    case kLayers: return AcDb::kLayerTable;
    case kLinetypes: return AcDb::kLinetypeTable;
    case kShapes:
    // Shapes and text styles share one table; plot styles get -1, under which nothing is indexed,
    // so only pointers can keep them.
    case kTextStyles: return AcDb::kTextStyleTable;
    case kMlineStyles: return kMlineStyleNames;
    default: return -1;
    }
}

std::vector<CHostPurge::Item> CHostPurge::Candidates(Kind kind) const
{
    std::vector<Item> items;
    if (kind == kPlotStyles)
        DictionaryCandidates(L"ACAD_PLOTSTYLENAME", items);
    else if (kind == kMlineStyles)
        DictionaryCandidates(L"ACAD_MLINESTYLE", items);
    else
        TableCandidates(kind, items);
    // Items that are kept, erased, chosen earlier, or owned by something gone are dropped.
    items.erase(std::remove_if(items.begin(), items.end(),
                               [&](const Item& item) {
                                   return IsKept(kind, NameTable(kind), item.key) || IsGone(item.stub);
                               }),
                items.end());
    return items;
}

void CHostPurge::TableCandidates(Kind kind, std::vector<Item>& items) const
{
    AcDbStub* table = m_db.tableStub(static_cast<AcDb::TableKind>(NameTable(kind)));
    if (!table)
        return;
    for (AcDbStub* stub : table->Children())
    {
        if (stub->IsErased() || stub->IsVirtual() || stub->GetKind() != AcDbStub::kRecord)
            continue;
        auto* record = dynamic_cast<AcDbSymbolTableRecord*>(stub->GetObject());
        if (!record || !IsOfKind(kind, *record))
            continue;
        std::wstring name = record->getName();
        // A shape file is known by its file; its record often has no name.
        std::wstring shown = kind == kShapes ? static_cast<AcDbTextStyleTableRecord*>(record)->fileName() : name;
        items.push_back({stub, shown.empty() ? name : shown, name});
    }
}

void CHostPurge::DictionaryCandidates(const wchar_t* dictionary, std::vector<Item>& items) const
{
    AcDbDictionary* root = nullptr;
    AcDbObjectId id;
    // A missing root or dictionary simply gives no candidates.
    if (acdbOpenObject(root, m_db.namedObjectsDictionaryId(), AcDb::kForRead) != Acad::eOk)
        return;
    Acad::ErrorStatus found = root->getAt(dictionary, id);
    root->close();
    AcDbDictionary* entries = nullptr;
    if (found != Acad::eOk || acdbOpenObject(entries, id, AcDb::kForRead) != Acad::eOk)
        return;
    for (auto it = entries->newIterator(); !it->done(); it->step())
        if (AcDbStub* stub = it->objectId().stub(); stub && !stub->IsErased() && !stub->IsVirtual())
            items.push_back({stub, it->name(), it->name()});
    entries->close();
}

bool CHostPurge::IsUsed(Kind kind, const Item& item) const
{
    if (auto named = m_namedBy.find({NameTable(kind), CStrUtil::Upper(item.key)}); named != m_namedBy.end())
        for (const AcDbStub* by : named->second)
            if (Counts(by, item.stub))
                return true;
    // The owner's pointer is the ownership itself (a dictionary's entry).
    if (auto pointed = m_pointedBy.find(item.stub); pointed != m_pointedBy.end())
        for (const AcDbStub* by : pointed->second)
            if (by != Parent(item.stub) && Counts(by, item.stub))
                return true;
    return false;
}

bool CHostPurge::Counts(const AcDbStub* by, const AcDbStub* candidate) const
{
    // A null user is a header variable and always counts. A user inside the candidate, such as an
    // entity of a block pointing back at the block's record, does not.
    return !by || (!IsGone(by) && !Owns(candidate, by));
}

const AcDbStub* CHostPurge::Parent(const AcDbStub* stub) const
{
    if (stub->GetOwner())
        return stub->GetOwner();
    // Without an owner stub, the owner handle in the tags is used; an object listed as its own
    // owner has no parent.
    const AcDbStub* owner = stub->GetTags() ? m_db.objectStore().StubOfHandle(stub->GetTags()->GetOwnerHandle())
                                            : nullptr;
    return owner == stub ? nullptr : owner;
}

bool CHostPurge::Owns(const AcDbStub* owner, const AcDbStub* stub) const
{
    // Depth 0 checks the stub itself, so a candidate counts as owning itself.
    for (int depth = 0; stub && depth < kMaxOwnerDepth; ++depth, stub = Parent(stub))
        if (stub == owner)
            return true;
    return false;
}

bool CHostPurge::IsGone(const AcDbStub* stub) const
{
    // An object is gone when it or any owner up the chain is erased or chosen.
    for (int depth = 0; stub && depth < kMaxOwnerDepth; ++depth, stub = Parent(stub))
        if (stub->IsErased() || m_chosen.count(stub))
            return true;
    return false;
}

bool CHostPurge::HasShapes() const
{
    // Any live shape entity blocks the whole shape purge.
    return std::any_of(m_shapes.begin(), m_shapes.end(), [&](const AcDbStub* shape) { return !IsGone(shape); });
}

bool CHostPurge::Matches(const std::wstring& name, const std::vector<std::wstring>& patterns)
{
    // An empty pattern list matches every name.
    return patterns.empty() || std::any_of(patterns.begin(), patterns.end(), [&](const std::wstring& pattern) {
               return CWcMatch::Match(name, pattern, true);
           });
}

std::vector<CHostPurge::Item> CHostPurge::Choose(Kind kind, const std::vector<std::wstring>& patterns,
                                                 const Confirm& confirm)
{
    std::vector<Item> chosen;
    // A shape's entity does not say which file its shape comes from.
    if (kind == kShapes && HasShapes())
        return chosen;
    for (const Item& item : Candidates(kind))
        if (Matches(item.name, patterns) && !IsUsed(kind, item) && (!confirm || confirm(kind, item.name)))
            chosen.push_back(item);
    // Only now: what this kind removes leaves the others of the kind used.
    for (const Item& item : chosen)
    {
        m_chosen.insert(item.stub);
        // m_order keeps the choices of successive Choose calls in order for Apply.
        m_order.push_back(item.stub);
    }
    return chosen;
}

Acad::ErrorStatus CHostPurge::Apply()
{
    std::vector<AcDbObject*> opened;
    Acad::ErrorStatus es = Acad::eOk;
    for (AcDbStub* stub : m_order)
    {
        AcDbObject* object = nullptr;
        // All objects are opened before any is erased; one failed open leaves everything unerased.
        if ((es = AcDbObject::open(object, AcDbObjectId(stub), AcDb::kForWrite)) != Acad::eOk)
            break;
        opened.push_back(object);
    }
    // Erasing stops at the first failure; earlier erasures stand.
    for (size_t i = 0; es == Acad::eOk && i < opened.size(); ++i)
        es = opened[i]->erase();
    for (AcDbObject* object : opened)
        object->close();
    m_order.clear();
    // Choices are cleared even on failure; objects erased by now count as gone through IsErased.
    m_chosen.clear();
    return es;
}
