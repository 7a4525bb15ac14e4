#include <acdb/AcDbObject.h>

#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbObjectStore.h>
#include <acdb/AcDbStub.h>
#include <dxf/CDxfDocument.h>
#include <dxf/CDxfObject.h>
#include <dxf/CDxfValue.h>

namespace
{
// A value of a template, given as DXF text, into a new tag.
bool SetFromText(CDxfObject& obj, size_t i, const std::wstring& text)
{
    std::string narrow(text.begin(), text.end());
    switch (obj.GetKind(i))
    {
    case CDxfGroupType::Real:
    {
        double value = 0.0;
        return CDxfValue::ParseReal(narrow, value) && obj.SetReal(i, value);
    }
    case CDxfGroupType::Int16:
    case CDxfGroupType::Int32:
    case CDxfGroupType::Int64:
    case CDxfGroupType::Bool:
    {
        long long value = 0;
        return CDxfValue::ParseInt(narrow, value) && obj.SetInt(i, value);
    }
    case CDxfGroupType::Handle:
    {
        uint64_t value = 0;
        return CDxfValue::ParseHex(narrow, value) && obj.SetHandle(i, value);
    }
    default:
        return obj.SetString(i, text);
    }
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
    m_pNewTags = nullptr;
    m_pScratch.reset();
}

std::wstring AcDbObject::realText(double value)
{
    std::string text = CDxfValue::FormatReal(value);
    return std::wstring(text.begin(), text.end());
}

void AcDbObject::addPoint(NewTags& tags, int code, const AcGePoint3d& p)
{
    tags.emplace_back(code, realText(p.x));
    tags.emplace_back(code + 10, realText(p.y));
    tags.emplace_back(code + 20, realText(p.z));
}

void AcDbObject::newTags(NewTags& tags) const
{
    tags.emplace_back(0, L"OBJECT");
}

Acad::ErrorStatus AcDbObject::writeRefusal() const
{
    return Acad::eOk;
}

void AcDbObject::Materialize() const
{
    NewTags values;
    newTags(values);
    m_pScratch = std::make_unique<CDxfDocument>();
    m_pScratch->HoldTextsAsUtf8();
    const std::wstring& type = values.front().second;
    m_pNewTags = m_pScratch->CreateObject(std::string(type.begin(), type.end()));
    m_pNewTags->Reserve(values.size() + 4);
    for (size_t i = 1; i < values.size(); ++i)
    {
        m_pNewTags->AppendTag(values[i].first);
        SetFromText(*m_pNewTags, m_pNewTags->GetCount() - 1, values[i].second);
    }
}

CDxfObject* AcDbObject::tags() const
{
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
    obj = nullptr;
    AcDbStub* stub = id.stub();
    if (!stub)
        return Acad::eNullObjectId;
    if (stub->IsErased() && !openErased)
        return Acad::eWasErased;
    if (stub->IsOpenForWrite())
        return Acad::eWasOpenedForWrite;
    AcDbObject* candidate = stub->GetObject();
    if (isKind && !isKind(candidate))
        return Acad::eNotThatKindOfClass;
    if (mode == AcDb::kForWrite)
    {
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
    long long flags = getInt(code, subclass, 0, occurrence);
    return putInt(code, subclass, on ? (flags | bits) : (flags & ~bits), occurrence);
}
