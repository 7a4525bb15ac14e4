/*
 * Owns copies of the stubs and names taken at construction and walks them by index. With
 * skipErased, stubs that are already erased are dropped here; Skip steps over stubs erased later.
 */
#include <acdb/AcDbObjectIterator.h>

#include <acdb/AcDbStub.h>

AcDbObjectIterator::AcDbObjectIterator(std::vector<AcDbStub*> stubs, std::vector<std::wstring> names, bool skipErased)
    : m_stubs(std::move(stubs)), m_names(std::move(names)), m_bSkipErased(skipErased)
{
    if (skipErased)
        for (size_t i = m_stubs.size(); i-- > 0;)
            if (m_stubs[i]->IsErased())
            {
                m_stubs.erase(m_stubs.begin() + static_cast<std::ptrdiff_t>(i));
                if (i < m_names.size())
                    m_names.erase(m_names.begin() + static_cast<std::ptrdiff_t>(i));
            }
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
