#include <acdb/AcDbDeepClone.h>

#include <acdb/AcDbBlockReference.h>
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbDictionary.h>
#include <acdb/AcDbIdMapping.h>
#include <acdb/AcDbObjectStore.h>
#include <acdb/AcDbR12Downgrade.h>
#include <acdb/AcDbStub.h>
#include <acdb/AcDbSymbolTable.h>
#include <acdb/AcDbTags.h>
#include <acdb/AcDbXrefGraph.h>
#include <base/CFilePath.h>
#include <base/CCodePage.h>
#include <dxf/CDxfDocument.h>
#include <dxf/CDxfGroupType.h>
#include <dxf/CDxfObject.h>
#include <dxf/CDxfSection.h>
#include <base/CStrUtil.h>

#include <array>
#include <set>

namespace
{
// BLOCK flags a copy keeps: anonymous, external reference, overlay,
// dependent. Whether it has attribute definitions follows its copies
// (the store sees to it).
const long long kKeptBlockFlags = 1 | 4 | 8 | 16;
// What makes a block a reference: external, overlay, dependent, resolved.
const long long kReferenceFlags = 4 | 8 | 16 | 32;
// A record's flags that tie it to a reference: dependent, resolved.
const long long kDependentFlags = 16 | 32;

// Groups of application data that tie an object to others that never come
// along with a copy: the objects watching it and its extension dictionary.
const std::array<std::string_view, 2> kDroppedAppData = {"ACAD_REACTORS", "ACAD_XDICTIONARY"};

// How far up a chain of dictionaries a copy looks for its place; drawings
// nest a few levels, a longer chain is a broken file.
const int kMaxOwners = 16;

// The name under which a dictionary lists the object, if it does.
bool EntryName(const CDxfObject& dictionary, uint64_t handle, std::wstring& name)
{
    for (size_t i = 1; i + 1 < dictionary.GetCount(); ++i)
        if (AcDbDictionary::IsEntryAt(dictionary, i) && dictionary.GetHandle(i + 1) == handle)
        {
            name = dictionary.GetString(i);
            return true;
        }
    return false;
}

uint64_t EntryOf(const CDxfObject& dictionary, const std::wstring& name)
{
    for (size_t i = 1; i + 1 < dictionary.GetCount(); ++i)
        if (AcDbDictionary::IsEntryAt(dictionary, i) && CStrUtil::EqualNoCase(dictionary.GetString(i), name))
            return dictionary.GetHandle(i + 1);
    return 0;
}

// A copied dictionary starts empty: its entries come along one by one, as
// copies point at them.
void DropEntries(CDxfObject& dictionary)
{
    for (size_t i = dictionary.GetCount(); i-- > 1;)
        if (AcDbDictionary::IsEntryAt(dictionary, i))
            dictionary.RemoveTags(i, i + 2);
}

void AddEntry(CDxfObject& dictionary, const std::wstring& name, uint64_t handle, bool hardOwner)
{
    size_t at = dictionary.GetXDataStart();
    dictionary.InsertTag(at, 3);
    dictionary.SetString(at, name);
    dictionary.InsertTag(at + 1, hardOwner ? 360 : 350);
    dictionary.SetHandle(at + 1, handle);
}

// What every drawing has by these names stays the host's own when bound.
bool KeepsBoundName(AcDb::TableKind kind, const std::wstring& name)
{
    if (kind == AcDb::kRegAppTable)
        return true;
    if (kind == AcDb::kLayerTable)
        return name == L"0";
    return kind == AcDb::kLinetypeTable &&
           (CStrUtil::EqualNoCase(name, L"BYBLOCK") || CStrUtil::EqualNoCase(name, L"BYLAYER") ||
            CStrUtil::EqualNoCase(name, L"CONTINUOUS"));
}

// A record's flags follow its name (in every version and table but the
// blocks, whose flags live in the BLOCK entity).
void ClearRecordFlags(CDxfObject& record, long long flags)
{
    size_t name = record.Find(2);
    size_t at = name == CDxfObject::npos ? name : record.Find(70, name);
    if (at != CDxfObject::npos)
        record.SetInt(at, record.GetInt(at) & ~flags);
}

Acad::ErrorStatus NameRecord(AcDbStub* record, const std::wstring& name)
{
    AcDbSymbolTableRecord* open = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(open, AcDbObjectId(record), AcDb::kForWrite);
    if (es != Acad::eOk)
        return es;
    es = open->setName(name);
    open->close();
    return es;
}
}

AcDbDeepClone::AcDbDeepClone(AcDbDatabase& source, AcDbDatabase& dest, AcDbIdMapping& map)
    : m_source(source), m_dest(dest), m_map(map)
{
}

void AcDbDeepClone::Remember(AcDbStub* key, AcDbObjectId value, bool cloned, bool primary)
{
    m_map.assign(AcDbIdPair(AcDbObjectId(key), value, cloned, primary));
}

void AcDbDeepClone::SetBinding(const std::wstring& reference, bool insertBind)
{
    m_bBinding = true;
    m_bInsertBind = insertBind;
    m_strReference = reference;
}

// A name of the source as bound: a source record that came with a reference
// of its own ("Y|GRID") is named after that reference.
std::wstring AcDbDeepClone::BoundName(AcDb::TableKind kind, const std::wstring& name) const
{
    std::wstring reference = m_strReference;
    std::wstring own = name;
    if (size_t bar = name.rfind(L'|'); bar != std::wstring::npos)
    {
        reference = name.substr(0, bar);
        own = name.substr(bar + 1);
        if (size_t outer = reference.rfind(L'|'); outer != std::wstring::npos)
            reference.erase(0, outer + 1);
    }
    if (m_bInsertBind || KeepsBoundName(kind, own))
        return own;
    if (auto it = m_renamed.find({kind, CStrUtil::Upper(reference + L"|" + own)}); it != m_renamed.end())
        return it->second;
    for (int n = 0;; ++n)
    {
        std::wstring candidate = reference + L"$" + std::to_wstring(n) + L"$" + own;
        if (m_dest.getRecordId(kind, candidate).isNull())
            return candidate;
    }
}

void AcDbDeepClone::RenameDependents()
{
    std::wstring prefix = CStrUtil::Upper(m_strReference + L"|");
    for (int k = 0; k < AcDb::kTableCount; ++k)
    {
        auto kind = static_cast<AcDb::TableKind>(k);
        AcDbStub* table = m_dest.tableStub(kind);
        if (!table)
            continue;
        std::vector<std::pair<AcDbStub*, std::wstring>> dependents;
        for (AcDbStub* record : table->Children())
            if (!record->IsErased() && record->GetKind() == AcDbStub::kRecord)
                if (std::wstring name = static_cast<AcDbSymbolTableRecord*>(record->GetObject())->getName();
                    CStrUtil::Upper(name).starts_with(prefix))
                    dependents.emplace_back(record, name);
        for (auto& [record, name] : dependents)
            RenameDependent(kind, record, name);
    }
}

void AcDbDeepClone::RenameDependent(AcDb::TableKind kind, AcDbStub* record, const std::wstring& name)
{
    auto* block = dynamic_cast<AcDbBlockTableRecord*>(record->GetObject());
    // A nested reference's record: its drawing comes along as a bound block
    // of its own, so an unused record goes.
    if (block && block->isFromExternalReference())
    {
        m_dest.objectStore().Erase(record);
        return;
    }
    std::wstring bound = BoundName(kind, name.substr(m_strReference.size() + 1));
    if (!m_dest.getRecordId(kind, bound).isNull())
    {
        // Binding as inserting: the host's record of that name wins.
        m_dest.objectStore().Rename(record, name, bound);
        m_dest.objectStore().Erase(record);
    }
    else if (Acad::ErrorStatus es = NameRecord(record, bound); es == Acad::eOk)
    {
        if (block)
            block->putBlockFlag(kDependentFlags, false);
        else
            ClearRecordFlags(*record->GetTags(), kDependentFlags);
    }
    else
        Failed(es);
    m_renamed[{kind, CStrUtil::Upper(name)}] = bound;
}

Acad::ErrorStatus AcDbDeepClone::BindXref(AcDbStub* block)
{
    AcDbBlockTableRecord* record = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(record, AcDbObjectId(block), AcDb::kForWrite);
    if (es != Acad::eOk)
        return es;
    record->putBlockFlag(kReferenceFlags, false);
    record->setPathName(L"");
    record->setOrigin(m_source.getPointVar("$INSBASE"));
    record->close();
    return BindInto(block);
}

Acad::ErrorStatus AcDbDeepClone::BindInto(AcDbStub* block)
{
    RenameDependents();
    Acad::ErrorStatus es = CloneContents(m_source.m_pModel, block, true);
    Translate();
    return es != Acad::eOk ? es : m_esFailed;
}

void AcDbDeepClone::Failed(Acad::ErrorStatus es)
{
    if (m_esFailed == Acad::eOk)
        m_esFailed = es;
}

Acad::ErrorStatus AcDbDeepClone::BindNested(AcDbStub* block, const std::wstring& name, AcDbObjectId& id)
{
    AcDbDatabase* xref = m_source.xrefDatabase(AcDbObjectId(block));
    if (!xref)
        return Acad::eKeyNotFound;
    Acad::ErrorStatus es = NewBlock(name, xref->getPointVar("$INSBASE"), 0, L"", id);
    if (es != Acad::eOk)
        return es;
    Remember(block, id, true, false);
    AcDbIdMapping map;
    map.bind(xref, &m_dest);
    AcDbDeepClone nested(*xref, m_dest, map);
    nested.SetBinding(static_cast<AcDbBlockTableRecord*>(block->GetObject())->getName(), m_bInsertBind);
    return nested.BindInto(id.stub());
}

AcDbStub* AcDbDeepClone::Lookup(AcDbStub* key) const
{
    AcDbIdPair pair(AcDbObjectId(key), AcDbObjectId(), false);
    return m_map.compute(pair) ? pair.value().stub() : nullptr;
}

Acad::ErrorStatus AcDbDeepClone::CloneEntity(AcDbStub* entity, AcDbStub* owner, bool primary, AcDbObjectId& copy)
{
    if (m_dest.version() < 1012 && AcDbR12Downgrade::IsConverted(*entity->GetTags()))
        return CloneInR12Form(entity, owner, primary, copy);
    Acad::ErrorStatus es = m_dest.objectStore().AddEntityCopy(owner, *entity->GetTags(), copy);
    if (es != Acad::eOk)
        return es;
    Remember(entity, copy, true, primary);
    m_copies.push_back(copy.stub());
    BringNames(copy.stub());
    std::vector<AcDbStub*> children = entity->Children();
    for (AcDbStub* child : children)
    {
        AcDbObjectId childCopy;
        if (!child->IsErased() && (es = CloneEntity(child, copy.stub(), false, childCopy)) != Acad::eOk)
            return es;
    }
    CDxfObject* tags = copy.stub()->GetTags();
    // A reference whose attributes were all erased announces none.
    if (tags->IsType("INSERT") && !copy.stub()->GetEnd())
        AcDbTags(tags).Remove(AcDbBlockReference::kAttributesFollowField);
    return Acad::eOk;
}

// A lightweight polyline goes into an R12 drawing as a polyline with its
// vertices (the drawing gives it its SEQEND).
Acad::ErrorStatus AcDbDeepClone::CloneInR12Form(AcDbStub* entity, AcDbStub* owner, bool primary, AcDbObjectId& copy)
{
    AcDbR12Downgrade::HeavyForm form = AcDbR12Downgrade::Polyline(*entity->GetTags());
    AcDbObjectStore& store = m_dest.objectStore();
    Acad::ErrorStatus es = store.AddEntityCopy(owner, *form.polyline, copy);
    if (es != Acad::eOk)
        return es;
    Remember(entity, copy, true, primary);
    m_copies.push_back(copy.stub());
    BringNames(copy.stub());
    for (const CDxfObject* vertex : form.vertices)
    {
        AcDbObjectId vertexCopy;
        if ((es = store.AddEntityCopy(copy.stub(), *vertex, vertexCopy)) != Acad::eOk)
            return es;
        m_copies.push_back(vertexCopy.stub());
        BringNames(vertexCopy.stub());
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDeepClone::CloneContents(AcDbStub* block, AcDbStub* owner, bool primary)
{
    std::vector<AcDbStub*> entities = block->Children();
    for (AcDbStub* entity : entities)
    {
        AcDbObjectId copy;
        if (entity->IsErased())
            continue;
        if (Acad::ErrorStatus es = CloneEntity(entity, owner, primary, copy); es != Acad::eOk)
            return es;
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDeepClone::NewBlock(const std::wstring& name, const AcGePoint3d& origin, long long flags,
                                          const std::wstring& path, AcDbObjectId& id)
{
    AcDbSymbolTable* table = nullptr;
    Acad::ErrorStatus es = m_dest.getBlockTable(table, AcDb::kForWrite);
    if (es != Acad::eOk)
        return es;
    auto* block = new AcDbBlockTableRecord();
    es = block->setName(name);
    if (es == Acad::eOk)
    {
        block->setOrigin(origin);
        block->setPathName(path);
        block->putBlockFlag(flags, true);
        es = table->add(id, block);
    }
    if (es == Acad::eOk)
        block->close();
    else
        delete block;
    table->close();
    return es;
}

bool AcDbDeepClone::TableOf(const AcDbStub* record, AcDb::TableKind& kind) const
{
    for (int k = 0; k < AcDb::kTableCount; ++k)
        if (record->GetOwner() && record->GetOwner() == m_source.tableStub(static_cast<AcDb::TableKind>(k)))
        {
            kind = static_cast<AcDb::TableKind>(k);
            return true;
        }
    return false;
}

AcDbStub* AcDbDeepClone::BringAlong(AcDbStub* record)
{
    if (AcDbStub* known = Lookup(record))
        return known;
    AcDb::TableKind kind = AcDb::kTableCount;
    if (record->IsErased() || record->GetKind() != AcDbStub::kRecord || !TableOf(record, kind))
        return nullptr;
    std::wstring name = static_cast<AcDbSymbolTableRecord*>(record->GetObject())->getName();
    return kind == AcDb::kBlockTable ? BringBlock(record, name) : BringRecord(record, kind, name);
}

AcDbStub* AcDbDeepClone::BringRecord(AcDbStub* record, AcDb::TableKind kind, const std::wstring& name)
{
    std::wstring target = m_bBinding ? BoundName(kind, name) : name;
    AcDbObjectId id = m_dest.getRecordId(kind, target);
    if (!id.isNull())
    {
        Remember(record, id, false, false);
        return id.stub();
    }
    if (Acad::ErrorStatus es = m_dest.objectStore().AddRecordCopy(m_dest.tableStub(kind), *record->GetTags(), id);
        es != Acad::eOk)
    {
        Failed(es);
        return nullptr;
    }
    if (target != name)
    {
        // A bound name too long for a record leaves no copy under the
        // source's name, which could stand for another record here.
        if (Acad::ErrorStatus es = NameRecord(id.stub(), target); es != Acad::eOk)
        {
            Failed(es);
            m_dest.objectStore().Erase(id.stub());
            return nullptr;
        }
        ClearRecordFlags(*id.stub()->GetTags(), kDependentFlags);
    }
    Remember(record, id, true, false);
    m_copies.push_back(id.stub());
    BringNames(id.stub());
    return id.stub();
}

std::wstring AcDbDeepClone::UniqueAnonymousName(const std::wstring& name) const
{
    std::wstring prefix = name.substr(0, 2);
    for (int n = 1;; ++n)
        if (m_dest.getRecordId(AcDb::kBlockTable, prefix + std::to_wstring(n)).isNull())
            return prefix + std::to_wstring(n);
}

// A block of the same name in the destination stands for the source's, as
// inserting does; an anonymous block belongs to the entity that names it, so
// between drawings it comes along under a fresh anonymous name.
AcDbStub* AcDbDeepClone::BringBlock(AcDbStub* block, const std::wstring& name)
{
    auto* source = static_cast<AcDbBlockTableRecord*>(block->GetObject());
    if (source->isLayout())
        return nullptr;
    bool sameDrawing = &m_source == &m_dest;
    std::wstring target = m_bBinding && !source->isAnonymous() ? BoundName(AcDb::kBlockTable, name) : name;
    AcDbObjectId existing = m_dest.getRecordId(AcDb::kBlockTable, target);
    if (!existing.isNull() && (sameDrawing || !source->isAnonymous()))
    {
        Remember(block, existing, false, false);
        return existing.stub();
    }
    std::wstring newName = source->isAnonymous() && !existing.isNull() ? UniqueAnonymousName(name) : target;
    AcDbObjectId id;
    Acad::ErrorStatus es = CloneBlock(block, newName, id);
    if (es == Acad::eOk)
        return id.stub();
    Failed(es);
    return nullptr;
}

Acad::ErrorStatus AcDbDeepClone::CloneBlock(AcDbStub* block, const std::wstring& name, AcDbObjectId& id)
{
    auto* source = static_cast<AcDbBlockTableRecord*>(block->GetObject());
    bool xref = source->isFromExternalReference();
    if (xref && m_bBinding)
        return BindNested(block, name, id);
    // A reference's relative path starts from its drawing's folder: the copy
    // names the same file from the destination's.
    std::wstring path = xref ? AcDbXrefGraph::Rebase(source->pathName(), CFilePath::GetFolder(m_source.filename()),
                                                     CFilePath::GetFolder(m_dest.filename()))
                             : source->pathName();
    Acad::ErrorStatus es = NewBlock(name, source->origin(), source->blockFlags() & kKeptBlockFlags, path, id);
    if (es != Acad::eOk)
        return es;
    Remember(block, id, true, false);
    // An external reference's entities live in its own drawing, which the
    // destination reads as it reads its own references.
    if (!xref)
        return CloneContents(block, id.stub(), false);
    if (&m_source != &m_dest)
        m_dest.m_xrefs.ResolveAdded(m_dest, id.stub());
    return Acad::eOk;
}

void AcDbDeepClone::BringNames(AcDbStub* copy)
{
    CDxfObject* tags = copy->GetTags();
    for (const AcDbObjectStore::NameReference& ref : m_source.objectStore().NameReferences())
    {
        if (!AcDbObjectStore::Names(ref, *copy))
            continue;
        size_t i = AcDbTags(tags).Find(ref.field);
        if (i == AcDbTags::npos)
            continue;
        std::wstring name = tags->GetString(i);
        AcDbStub* record = m_source.getRecordId(ref.table, name).stub();
        AcDbStub* brought = record ? BringAlong(record) : nullptr;
        if (!brought)
            continue;
        std::wstring newName = static_cast<AcDbSymbolTableRecord*>(brought->GetObject())->getName();
        if (newName != name)
            tags->SetString(i, newName);
    }
    BringApplications(*tags);
}

void AcDbDeepClone::BringApplications(CDxfObject& copy)
{
    for (size_t i = copy.GetXDataStart(); i < copy.GetCount(); ++i)
    {
        if (copy.GetCode(i) != CDxfGroupType::kXDataApp)
            continue;
        std::wstring name = copy.GetString(i);
        if (AcDbStub* record = m_source.getRecordId(AcDb::kRegAppTable, name).stub())
            BringAlong(record);
        else
            m_dest.registerApplication(name);
    }
}

void AcDbDeepClone::DropAppData(CDxfObject& copy)
{
    for (std::string_view group : kDroppedAppData)
        for (size_t start = copy.FindAppData(group); start != CDxfObject::npos;
             start = copy.FindAppData(group))
        {
            size_t end = copy.GetAppDataEnd(start);
            copy.RemoveTags(start, end == CDxfObject::npos ? start + 1 : end + 1);
        }
}

// What a copy points at with a hard pointer (a multiline's style, an
// image's definition, a table's style, a material) comes along between
// drawings, into the destination's dictionary of the same name, or stands
// for the destination's object of the same name there.
AcDbStub* AcDbDeepClone::BringObject(AcDbStub* object, int depth)
{
    if (AcDbStub* known = Lookup(object))
        return known;
    if (depth > kMaxOwners || object->IsErased() || object->IsVirtual() || object->GetKind() != AcDbStub::kObject)
        return nullptr;
    AcDbStub* owner = m_source.objectStore().OwnerOf(object);
    if (!owner || owner->IsErased() || owner->IsVirtual())
        return nullptr;
    std::wstring name;
    if (AcDbDictionary::IsDictionary(*owner->GetTags()) && EntryName(*owner->GetTags(), object->GetHandle(), name))
        return BringEntry(object, owner, name, depth);
    // Owned by an object that came along, as an image owns its reactor.
    AcDbStub* ownerCopy = Lookup(owner);
    return ownerCopy ? CopyObject(object, ownerCopy) : nullptr;
}

AcDbStub* AcDbDeepClone::BringEntry(AcDbStub* object, AcDbStub* dictionary, const std::wstring& name, int depth)
{
    AcDbStub* target = dictionary == m_source.namedObjectsDictionaryId().stub()
                           ? m_dest.namedObjectsDictionaryId().stub()
                           : BringObject(dictionary, depth + 1);
    if (!target || target->IsVirtual() || !AcDbDictionary::IsDictionary(*target->GetTags()))
        return nullptr;
    if (AcDbStub* same = m_dest.objectStore().StubOfHandle(EntryOf(*target->GetTags(), name)))
    {
        Remember(object, AcDbObjectId(same), false, false);
        return same;
    }
    AcDbStub* copy = CopyObject(object, target);
    if (copy)
        AddEntry(*target->GetTags(), name, copy->GetHandle(), target->GetTags()->Find(360) != CDxfObject::npos);
    return copy;
}

AcDbStub* AcDbDeepClone::CopyObject(AcDbStub* object, AcDbStub* owner)
{
    AcDbObjectId id;
    if (m_dest.objectStore().AddObjectCopy(owner, *object->GetTags(), id) != Acad::eOk)
        return nullptr;
    if (AcDbDictionary::IsDictionary(*id.stub()->GetTags()))
        DropEntries(*id.stub()->GetTags());
    Remember(object, id, true, false);
    m_copies.push_back(id.stub());
    return id.stub();
}

// The CLASS records of the kinds copied, which the destination's readers
// need to know them.
void AcDbDeepClone::BringClasses()
{
    CDxfSection* classes = m_source.document() ? m_source.document()->FindSection("CLASSES") : nullptr;
    if (!classes || &m_source == &m_dest)
        return;
    std::set<std::string, std::less<>> kinds;
    for (const AcDbStub* copy : m_copies)
        kinds.emplace(copy->GetTags()->GetType());
    for (const CDxfObject* record : classes->GetObjects())
    {
        size_t name = record->Find(1);
        if (name != CDxfObject::npos && kinds.count(CCodePage::Utf8(record->GetString(name))))
            m_dest.objectStore().AddClassCopy(*record);
    }
    for (AcDbStub* copy : m_copies)
        if (!copy->IsVirtual())
            RenumberProxyClass(*copy->GetTags(), *classes);
}

// A proxy names its application's class by the class's place in the
// CLASSES section (500 the first): the class comes along, and the copy
// names its place in the destination, which is another.
void AcDbDeepClone::RenumberProxyClass(CDxfObject& copy, const CDxfSection& classes)
{
    constexpr int kFirstClass = 500;
    const std::string_view subclass = copy.IsType("ACAD_PROXY_ENTITY")   ? "AcDbProxyEntity"
                                      : copy.IsType("ACAD_PROXY_OBJECT") ? "AcDbProxyObject"
                                                                         : "";
    CDxfSection* destination = m_dest.document() ? m_dest.document()->FindSection("CLASSES") : nullptr;
    size_t begin = 0, end = 0;
    if (subclass.empty() || !destination || !AcDbTags(&copy).GetSpan(subclass, 0, begin, end))
        return;
    const size_t at = copy.Find(91, begin, end);
    const long long place = at == CDxfObject::npos ? -1 : copy.GetInt(at) - kFirstClass;
    if (place < 0 || place >= static_cast<long long>(classes.GetObjects().size()))
        return;
    const CDxfObject& record = *classes.GetObjects()[static_cast<size_t>(place)];
    const size_t name = record.Find(1);
    if (name == CDxfObject::npos || !m_dest.objectStore().AddClassCopy(record))
        return;
    const std::wstring className = record.GetString(name);
    const std::vector<CDxfObject*>& known = destination->GetObjects();
    for (size_t k = 0; k < known.size(); ++k)
        if (size_t i = known[k]->Find(1); i != CDxfObject::npos && known[k]->GetString(i) == className)
        {
            if (static_cast<size_t>(place) != k)
                copy.SetInt(at, kFirstClass + static_cast<long long>(k));
            return;
        }
}

uint64_t AcDbDeepClone::TranslateHandle(uint64_t handle, bool hard)
{
    bool sameDrawing = &m_source == &m_dest;
    AcDbStub* source = m_source.objectStore().StubOfHandle(handle);
    if (!source)
        return sameDrawing ? handle : 0;
    AcDbStub* target = Lookup(source);
    if (!target && source->GetKind() == AcDbStub::kRecord)
        target = BringAlong(source);
    if (!target && hard && !sameDrawing)
        target = BringObject(source, 0);
    if (target)
        return target->GetHandle();
    return sameDrawing ? handle : 0;
}

void AcDbDeepClone::TranslateTags(CDxfObject& copy)
{
    DropAppData(copy);
    // The owner the destination gave the copy comes right after its handle.
    size_t owner = copy.GetObjectHandle() ? 2 : 1;
    size_t xdata = copy.GetXDataStart();
    // A copied dictionary lists only the copies made for it, already
    // pointing into the destination: read as source handles, they would name
    // whatever source object happens to share the number.
    bool dictionary = AcDbDictionary::IsDictionary(copy);
    for (size_t i = 1; i < copy.GetCount(); ++i)
    {
        int code = copy.GetCode(i);
        if ((i == owner && code == CDxfGroupType::kOwner) || !CDxfGroupType::IsPointer(code, i >= xdata))
            continue;
        if (dictionary && AcDbDictionary::IsEntryAt(copy, i - 1))
            continue;
        uint64_t handle = copy.GetHandle(i);
        if (handle)
            copy.SetHandle(i, TranslateHandle(handle, i < xdata && CDxfGroupType::IsHardPointer(code)));
    }
}

void AcDbDeepClone::Translate()
{
    // Translating can bring records along, which adds copies to translate.
    for (size_t i = 0; i < m_copies.size(); ++i)
        if (!m_copies[i]->IsVirtual())
            TranslateTags(*m_copies[i]->GetTags());
    BringClasses();
}
