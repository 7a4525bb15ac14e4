/*
 * Owns the thread's batch only when BeginOwnBatch began one; destruction without Commit ends it
 * undone.
 */
#include <registry/CRegWriteBatch.h>

#include <registry/CRegStore.h>

CRegWriteBatch::CRegWriteBatch() : m_bOwner(CRegStore::BeginOwnBatch(true))
{
}

CRegWriteBatch::~CRegWriteBatch()
{
    if (m_bOwner)
        CRegStore::EndOwnBatch(false);
}

bool CRegWriteBatch::Commit()
{
    if (!m_bOwner)
        return true;
    // Cleared first, so the destructor never ends the batch a second time.
    m_bOwner = false;
    return CRegStore::EndOwnBatch(true);
}
