#include <registry/CRegReadBatch.h>

#include <registry/CRegStore.h>

CRegReadBatch::CRegReadBatch()
{
    if (CRegStore::InBatch())
        return;
    // Registry calls never throw, and neither does what stands in for them;
    // a batch that cannot begin leaves every call to its own transaction, and
    // the failure to the first call that meets it.
    try
    {
        m_bOwner = CRegStore::BeginBatch(CRegStore::DefaultPath(), false) == ERROR_SUCCESS;
    }
    catch (...)
    {
        m_bOwner = false;
    }
}

CRegReadBatch::~CRegReadBatch()
{
    if (!m_bOwner)
        return;
    try
    {
        CRegStore::EndBatch(true);
    }
    catch (...)
    {
    }
}
