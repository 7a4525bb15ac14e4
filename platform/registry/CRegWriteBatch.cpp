#include <registry/CRegWriteBatch.h>

#include <registry/CRegStore.h>
#include <registry/RegApi.h>

CRegWriteBatch::CRegWriteBatch()
{
    if (CRegStore::InBatch())
        return;
    // Registry calls never throw, and neither does what stands in for them.
    try
    {
        m_bOwner = CRegStore::BeginBatch(CRegStore::DefaultPath(), true) == ERROR_SUCCESS;
    }
    catch (...)
    {
        m_bOwner = false;
    }
}

CRegWriteBatch::~CRegWriteBatch()
{
    if (!m_bOwner)
        return;
    try
    {
        CRegStore::EndBatch(false);
    }
    catch (...)
    {
    }
}

bool CRegWriteBatch::Commit()
{
    if (!m_bOwner)
        return true;
    m_bOwner = false;
    try
    {
        return CRegStore::EndBatch(true) == ERROR_SUCCESS;
    }
    catch (...)
    {
        return false;
    }
}
