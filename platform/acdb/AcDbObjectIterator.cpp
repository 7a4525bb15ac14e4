#include "AcDbObjectIterator.h"

#include "AcDbStub.h"

AcDbObjectIterator::AcDbObjectIterator(std::vector<AcDbStub*> stubs, std::vector<std::wstring> names, bool skipErased)
    : m_stubs(std::move(stubs)), m_names(std::move(names)), m_bSkipErased(skipErased)
{
    Skip();
}

void AcDbObjectIterator::Skip()
{
    while (m_bSkipErased && m_nPos < m_stubs.size() && m_stubs[m_nPos]->IsErased())
        ++m_nPos;
}

AcDbObjectId AcDbObjectIterator::objectId() const
{
    return done() ? AcDbObjectId() : AcDbObjectId(m_stubs[m_nPos]);
}

std::wstring AcDbObjectIterator::name() const
{
    return m_nPos < m_names.size() ? m_names[m_nPos] : std::wstring();
}
