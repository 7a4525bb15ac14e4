/*
 * Holds one object's record in the database and builds the viewing object lazily. The first
 * GetObject asks the factory for an object of the stub's kind, and the stub then owns it.
 */
#include <acdb/AcDbStub.h>

#include <acdb/AcDbObject.h>
#include <acdb/AcDbObjectFactory.h>
#include <dxf/CDxfObject.h>

AcDbStub::AcDbStub(AcDbDatabase* db, CDxfObject* tags, AcDbStub* owner, bool isVirtual)
    : m_pDb(db), m_pTags(tags), m_pOwner(owner), m_bVirtual(isVirtual)
{
}

AcDbStub::~AcDbStub() = default;

uint64_t AcDbStub::GetHandle() const
{
    // A stub without tags has handle 0.
    return m_pTags ? m_pTags->GetObjectHandle() : 0;
}

AcDbObject* AcDbStub::GetObject()
{
    if (!m_pObject)
        Adopt(AcDbObjectFactory::Create(*this).release());
    return m_pObject.get();
}

void AcDbStub::Adopt(AcDbObject* obj)
{
    // Replacing the owned object destroys the one held before it.
    m_pObject.reset(obj);
    obj->Attach(this);
}
