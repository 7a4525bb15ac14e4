/*
 * Gives each database object its tags and its open state. An object attached to a stub reads its
 * tags from the stub; one not attached builds them on first use from its newTags template into a
 * scratch document it owns, and drops them in BecomeResident. Open, close, upgrade and downgrade
 * keep the stub's reader count and writer flag, and every put checks write access before changing
 * a field through fields().
 */
#include <acdb/AcDbObject.h>

#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbObjectStore.h>
#include <acdb/AcDbStub.h>
#include <dxf/CDxfDocument.h>
#include <dxf/CDxfObject.h>
#include <dxf/CDxfValue.h>

#include <algorithm>

namespace
{
bool IsAscii(std::string_view text)
{
    // Compares as unsigned, so bytes at or above 0x80 count as non-ASCII whatever the signedness
    // of char.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A template's tag in one step: a number or a marker name the template
// holds as such is stored without passing through text.
bool AppendNew(CDxfObject& obj, const AcDbSchema::NewTag& tag)
{
    using NewTag = AcDbSchema::NewTag;
    // A typed append is used only when the template's form matches the kind its group code holds;
    // anything else goes in as text, tag.second for text forms and tag.Text() for the others, and
    // the caller deals with a false return.
    CDxfGroupType::Kind kind = CDxfGroupType::Of(tag.first);
    if (tag.form == NewTag::kReal && kind == CDxfGroupType::Real)
        return obj.AppendReal(tag.first, tag.real);
    if (tag.form == NewTag::kInt && CDxfGroupType::IsInteger(kind))
        return obj.AppendInt(tag.first, tag.integer);
    if (tag.form == NewTag::kAscii && kind == CDxfGroupType::String && IsAscii(tag.ascii))
        return obj.AppendAscii(tag.first, tag.ascii);
    return obj.AppendValue(tag.first, tag.form == NewTag::kText ? tag.second : tag.Text());
}
}

AcDbObject::AcDbObject() = default;
AcDbObject::~AcDbObject() = default;

void AcDbObject::Attach(AcDbStub* stub)
{
    m_pStub = stub;
}

void AcDbObject::BecomeResident()
{
    // m_pNewTags points into m_pScratch, so both go together; while a stub is attached, tags()
    // then reads only from it.
    m_pNewTags = nullptr;
    m_pScratch.reset();
}

void AcDbObject::newTags(NewTags& tags) const
{
    // The template's first entry is the type: Materialize names the object with it and
    // AppendNewTags skips it.
    tags.emplace_back(0, L"OBJECT");
}

Acad::ErrorStatus AcDbObject::writeRefusal() const
{
    // Nothing is refused here; open and upgradeOpen call this before granting write access.
    return Acad::eOk;
}

void AcDbObject::Materialize() const
{
    NewTags values;
    values.reserve(24);   // room for most templates, so one is not copied as it grows
    newTags(values);
    m_pScratch = std::make_unique<CDxfDocument>();
    m_pScratch->HoldTextsAsUtf8();
    // front() must hold the type, so newTags must leave at least one entry; the type is copied one
    // wide character to one char.
    const std::wstring& type = values.front().second;
    m_pNewTags = m_pScratch->CreateObject(std::string(type.begin(), type.end()), values.size() + 4);
    AppendNewTags(*m_pNewTags, values);
}

bool AcDbObject::isUntouched() const
{
    // True only for an object neither in a database nor materialized.
    return !m_pStub && !m_pNewTags;
}

void AcDbObject::AppendNewTags(CDxfObject& obj, const NewTags& values)
{
    // A value the code cannot hold leaves the code's empty value.
    for (size_t i = 1; i < values.size(); ++i)
        if (!AppendNew(obj, values[i]))
            obj.AppendTag(values[i].first);
}

CDxfObject* AcDbObject::tags() const
{
    // Attached objects always take the stub's tags; unattached ones materialize once, on the first
    // call.
    if (m_pStub)
        return m_pStub->GetTags();
    if (!m_pNewTags)
        Materialize();
    return m_pNewTags;
}

AcDbObjectId AcDbObject::objectId() const
{
    return AcDbObjectId(m_pStub);
}

AcDbObjectId AcDbObject::ownerId() const
{
    if (!m_pStub)
        return AcDbObjectId();
    // The stub's owner pointer wins; without it the owner handle in the tags is looked up in the
    // database's store.
    if (m_pStub->GetOwner())
        return AcDbObjectId(m_pStub->GetOwner());
    return AcDbObjectId(m_pStub->GetDatabase()->objectStore().StubOfHandle(tags()->GetOwnerHandle()));
}

AcDbDatabase* AcDbObject::database() const
{
    return m_pStub ? m_pStub->GetDatabase() : nullptr;
}

uint64_t AcDbObject::handle() const
{
    return m_pStub ? m_pStub->GetHandle() : 0;
}

std::string_view AcDbObject::dxfName() const
{
    return tags()->GetType();
}

bool AcDbObject::isReadEnabled() const
{
    // An object outside the database counts as open for reading and writing.
    return !m_pStub || m_pStub->GetReaders() > 0 || m_pStub->IsOpenForWrite();
}

bool AcDbObject::isWriteEnabled() const
{
    return !m_pStub || m_pStub->IsOpenForWrite();
}

bool AcDbObject::isErased() const
{
    return m_pStub && m_pStub->IsErased();
}

Acad::ErrorStatus AcDbObject::assertWriteEnabled() const
{
    return isWriteEnabled() ? Acad::eOk : Acad::eNotOpenForWrite;
}

Acad::ErrorStatus AcDbObject::open(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased,
                                   bool (*isKind)(AcDbObject*))
{
    // obj is cleared first, so any failure leaves it null.
    obj = nullptr;
    AcDbStub* stub = id.stub();
    if (!stub)
        return Acad::eNullObjectId;
    if (stub->IsErased() && !openErased)
        return Acad::eWasErased;
    // Any write open blocks further opens, even for reading, while several readers may share an
    // object.
    if (stub->IsOpenForWrite())
        return Acad::eWasOpenedForWrite;
    AcDbObject* candidate = stub->GetObject();
    if (isKind && !isKind(candidate))
        return Acad::eNotThatKindOfClass;
    if (mode == AcDb::kForWrite)
    {
        // Write needs no readers, and refusal is checked before the writer flag is set, so a
        // refused open changes no state.
        if (stub->GetReaders() > 0)
            return Acad::eWasOpenedForRead;
        if (Acad::ErrorStatus es = candidate->writeRefusal(); es != Acad::eOk)
            return es;
        stub->SetWriter(true);
    }
    else
        stub->AddReader();
    obj = candidate;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::close()
{
    if (!m_pStub)
        return Acad::eNotInDatabase;
    // A write open is ended first; a reader is taken off only if there is one, and closing an
    // object that is not open still returns eOk.
    if (m_pStub->IsOpenForWrite())
        m_pStub->SetWriter(false);
    else if (m_pStub->GetReaders() > 0)
        m_pStub->RemoveReader();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::upgradeOpen()
{
    if (!m_pStub)
        return Acad::eNotInDatabase;
    if (m_pStub->IsOpenForWrite())
        return Acad::eWasOpenedForWrite;
    // The one reader is taken to be the caller, which becomes the writer; refusal is checked
    // before that reader is removed, so a refused upgrade stays open for read.
    if (m_pStub->GetReaders() > 1)
        return Acad::eHadMultipleReaders;
    if (Acad::ErrorStatus es = writeRefusal(); es != Acad::eOk)
        return es;
    if (m_pStub->GetReaders() == 1)
        m_pStub->RemoveReader();
    m_pStub->SetWriter(true);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::downgradeOpen()
{
    if (!m_pStub)
        return Acad::eNotInDatabase;
    if (!m_pStub->IsOpenForWrite())
        return Acad::eNotOpenForWrite;
    // A writer becomes exactly one reader.
    m_pStub->SetWriter(false);
    m_pStub->AddReader();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::erase()
{
    if (!m_pStub)
        return Acad::eNotInDatabase;
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    // Erasing twice returns eWasErased and leaves the store alone.
    if (m_pStub->IsErased())
        return Acad::eWasErased;
    return m_pStub->GetDatabase()->objectStore().Erase(m_pStub);
}

double AcDbObject::getReal(int code, std::string_view subclass, double otherwise, int occurrence) const
{
    return fields().GetReal(code, subclass, otherwise, occurrence);
}

long long AcDbObject::getInt(int code, std::string_view subclass, long long otherwise, int occurrence) const
{
    return fields().GetInt(code, subclass, otherwise, occurrence);
}

bool AcDbObject::decodesCleanly() const
{
    const CDxfObject* obj = tags();
    std::wstring value;
    // A null tags() counts as clean; only string tags are decoded, and the first failure ends the
    // check.
    for (size_t i = 0; obj && i < obj->GetCount(); ++i)
        if (obj->GetKind(i) == CDxfGroupType::String && !obj->GetString(i, value))
            return false;
    return true;
}

std::wstring AcDbObject::getString(int code, std::string_view subclass, const std::wstring& otherwise,
                                   int occurrence) const
{
    return fields().GetString(code, subclass, otherwise, occurrence);
}

AcGePoint3d AcDbObject::getPoint(int code, std::string_view subclass, const AcGePoint3d& otherwise,
                                 int occurrence) const
{
    return fields().GetPoint(code, subclass, otherwise, occurrence);
}

Acad::ErrorStatus AcDbObject::putReal(int code, std::string_view subclass, double value, int occurrence)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    // A setter that cannot place the value turns into eInvalidInput.
    return fields().SetReal(code, subclass, value, occurrence) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbObject::putInt(int code, std::string_view subclass, long long value, int occurrence)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    return fields().SetInt(code, subclass, value, occurrence) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbObject::putString(int code, std::string_view subclass, const std::wstring& value,
                                        int occurrence)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    return fields().SetString(code, subclass, value, occurrence) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbObject::putPoint(int code, std::string_view subclass, const AcGePoint3d& p, bool withZ,
                                       int occurrence)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    return fields().SetPoint(code, subclass, p, withZ, occurrence) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbObject::putFlag(int code, std::string_view subclass, long long bits, bool on, int occurrence)
{
    // Read, change, write: a missing value reads as 0; flags 5 with bits 2 on gives 7, and with
    // bits 4 off gives 1. Write access is checked only in putInt, after the read.
    long long flags = getInt(code, subclass, 0, occurrence);
    return putInt(code, subclass, on ? (flags | bits) : (flags & ~bits), occurrence);
}

Acad::ErrorStatus AcDbObject::putReal(const AcDbFieldRef& field, double value)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    return fields().SetReal(field, value) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbObject::putInt(const AcDbFieldRef& field, long long value)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    return fields().SetInt(field, value) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbObject::putString(const AcDbFieldRef& field, const std::wstring& value)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    return fields().SetString(field, value) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbObject::putPoint(const AcDbFieldRef& field, const AcGePoint3d& p, bool withZ)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    return fields().SetPoint(field, p, withZ) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbObject::putFlag(const AcDbFieldRef& field, long long bits, bool on)
{
    // The same read-modify-write, by field reference.
    long long flags = getInt(field, 0);
    return putInt(field, on ? (flags | bits) : (flags & ~bits));
}
