/*
 * Answers an id's questions through the stub it holds: a null id reports not erased, no database
 * and handle 0.
 */
#include <acdb/AcDbObjectId.h>

#include <acdb/AcDbStub.h>

const AcDbObjectId AcDbObjectId::kNull;

bool AcDbObjectId::isErased() const
{
    return m_pStub && m_pStub->IsErased();
}

AcDbDatabase* AcDbObjectId::database() const
{
    return m_pStub ? m_pStub->GetDatabase() : nullptr;
}

uint64_t AcDbObjectId::handle() const
{
    return m_pStub ? m_pStub->GetHandle() : 0;
}
