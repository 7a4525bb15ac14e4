/*
 * Keeps clone pairs in a vector in the order of first assignment, with a hash index from key to
 * position.
 */
#include <acdb/AcDbIdMapping.h>

bool AcDbIdMapping::bind(AcDbDatabase* orig, AcDbDatabase* dest)
{
    if (m_pOrig || m_pDest)
        return m_pOrig == orig && m_pDest == dest;
    m_pOrig = orig;
    m_pDest = dest;
    return true;
}

void AcDbIdMapping::assign(const AcDbIdPair& pair)
{
    // A repeated key overwrites its pair in place and keeps its first position.
    auto [it, added] = m_index.try_emplace(pair.key(), m_pairs.size());
    if (added)
        m_pairs.push_back(pair);
    else
        m_pairs[it->second] = pair;
}

bool AcDbIdMapping::compute(AcDbIdPair& pair) const
{
    auto it = m_index.find(pair.key());
    if (it == m_index.end())
        return false;
    pair = m_pairs[it->second];
    return true;
}
