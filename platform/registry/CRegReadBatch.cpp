/*
 * Begins a read batch on construction; ends it only if it began one.
 */
#include <registry/CRegReadBatch.h>

#include <registry/CRegStore.h>

CRegReadBatch::CRegReadBatch() : m_bOwner(CRegStore::BeginOwnBatch(false))
{
}

CRegReadBatch::~CRegReadBatch()
{
    if (m_bOwner)
        CRegStore::EndOwnBatch(true);
}
