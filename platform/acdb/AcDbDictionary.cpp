/*
 * Keeps a dictionary as its own DXF tags, each entry a 3 name tag directly followed by a 350 or
 * 360 pointer tag, placed before any xdata. Lookups scan those pairs for the first name that
 * matches without regard to case, then resolve its handle through the drawing's object store; a
 * handle that resolves to nothing or to an erased object counts as no entry. setAt writes the
 * name, adds the object to the store under this dictionary, then writes the 350 pointer; iterators
 * list the live entries as they stood when made.
 */
#include <acdb/AcDbDictionary.h>

#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbObjectStore.h>
#include <acdb/AcDbSchema.h>
#include <acdb/AcDbStub.h>
#include <dxf/CDxfObject.h>
#include <base/CStrUtil.h>

#include <vector>

namespace
{
constexpr std::string_view kSub = "AcDbDictionary";
using F = AcDbField;

// The entries (3 name, 350 or 360 object) follow, pair after pair.
constexpr AcDbField kFields[] = {
    {kSub, "hardOwner", 280, F::kInt},
    {kSub, "cloning", 281, F::kInt, 1, F::kNew},
};

constexpr AcDbSchema kSchema(kFields);
}

bool AcDbDictionary::IsDictionary(const CDxfObject& tags)
{
    return tags.IsType("DICTIONARY") || tags.IsType("ACDBDICTIONARYWDFLT");
}

bool AcDbDictionary::IsEntryAt(const CDxfObject& tags, size_t i)
{
    return i + 1 < tags.GetCount() && tags.GetCode(i) == 3 &&
           (tags.GetCode(i + 1) == 350 || tags.GetCode(i + 1) == 360);
}

void AcDbDictionary::newTags(NewTags& tags) const
{
    tags.emplace_back(0, L"DICTIONARY");
    kSchema.AddNew(tags);
}

size_t AcDbDictionary::FindEntry(const std::wstring& name) const
{
    const CDxfObject* obj = tags();
    // Index 0 holds the type tag, so the scan starts at 1; only the first matching name is
    // returned, so a later entry of the same name is never reached.
    for (size_t i = 1; i + 1 < obj->GetCount(); ++i)
        if (IsEntryAt(*obj, i) && obj->EqualsNoCase(i, name))
            return i;
    return AcDbTags::npos;
}

int AcDbDictionary::numEntries() const
{
    // Counts through an iterator, so entries whose objects are missing or erased are left out.
    return static_cast<int>(newIterator()->count());
}

Acad::ErrorStatus AcDbDictionary::getAt(const std::wstring& name, AcDbObjectId& id) const
{
    id = AcDbObjectId();
    size_t i = FindEntry(name);
    // Without a drawing no handle can be resolved, so even a present name reports eKeyNotFound
    // with a null id.
    if (i == AcDbTags::npos || !database())
        return Acad::eKeyNotFound;
    AcDbStub* entry = database()->objectStore().StubOfHandle(tags()->GetHandle(i + 1));
    if (!entry || entry->IsErased())
        return Acad::eKeyNotFound;
    id = AcDbObjectId(entry);
    return Acad::eOk;
}

bool AcDbDictionary::has(const std::wstring& name) const
{
    AcDbObjectId id;
    return getAt(name, id) == Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::setAt(const std::wstring& name, AcDbObject* object, AcDbObjectId& id)
{
    id = AcDbObjectId();
    if (!object || name.empty())
        return Acad::eInvalidInput;
    if (!stub())
        return Acad::eNotInDatabase;
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    if (!object->isNewObject())
        return Acad::eAlreadyInDb;
    if (has(name))
        return Acad::eDuplicateKey;
    CDxfObject* obj = tags();
    // Entries go just before the xdata, so they stay among the dictionary's own values and the
    // newest comes last in stored order.
    size_t at = obj->GetXDataStart();
    if (!obj->InsertTag(at, 3) || !obj->SetString(at, name))
    {
        obj->RemoveTags(at, at + 1);
        return Acad::eInvalidInput;
    }
    // The object is added before its pointer is written because its handle is known only once the
    // store has it; if adding fails, the lone name tag is taken out again.
    Acad::ErrorStatus es = database()->objectStore().AddObject(stub(), object, id);
    if (es != Acad::eOk)
    {
        obj->RemoveTag(at);
        return es;
    }
    obj->InsertTag(at + 1, 350);
    obj->SetHandle(at + 1, id.handle());
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::remove(const std::wstring& name)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    size_t i = FindEntry(name);
    if (i == AcDbTags::npos)
        return Acad::eKeyNotFound;
    // The name and its pointer tag go together so the remaining pairs stay aligned.
    tags()->RemoveTags(i, i + 2);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::newIterator(AcDbDictionaryIterator*& iterator) const
{
    // The caller owns the released iterator and must delete it.
    iterator = newIterator().release();
    return Acad::eOk;
}

std::unique_ptr<AcDbDictionaryIterator> AcDbDictionary::newIterator() const
{
    std::vector<AcDbStub*> stubs;
    std::vector<std::wstring> names;
    const CDxfObject* obj = tags();
    AcDbDatabase* db = database();
    for (size_t i = 1; db && i + 1 < obj->GetCount(); ++i)
    {
        if (!IsEntryAt(*obj, i))
            continue;
        AcDbStub* entry = db->objectStore().StubOfHandle(obj->GetHandle(i + 1));
        if (!entry || entry->IsErased())
            continue;
        stubs.push_back(entry);
        names.push_back(obj->GetString(i));
    }
    return std::make_unique<AcDbDictionaryIterator>(std::move(stubs), std::move(names), true);
}
