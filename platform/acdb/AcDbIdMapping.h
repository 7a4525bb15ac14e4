#pragma once
#include <acdb/AcDbIdPair.h>

#include <unordered_map>
#include <vector>

class AcDbDatabase;

// What a deep clone made of each source object, in the order the pairs were
// made, so that a caller can walk the copies in a stable order. A map serves
// one source and one destination drawing; giving it to a clone between
// other drawings is refused.
class AcDbIdMapping
{
public:
    AcDbIdMapping() = default;

    AcDbDatabase* origDb() const { return m_pOrig; }
    AcDbDatabase* destDb() const { return m_pDest; }
    // Binds an empty map to its drawings; false when it serves others.
    bool bind(AcDbDatabase* orig, AcDbDatabase* dest);

    // Adds the pair, or replaces the one with the same key.
    void assign(const AcDbIdPair& pair);
    // Fills in the pair whose key is pair.key(); false when there is none.
    bool compute(AcDbIdPair& pair) const;
    const std::vector<AcDbIdPair>& pairs() const { return m_pairs; }

private:
    AcDbDatabase* m_pOrig = nullptr;
    AcDbDatabase* m_pDest = nullptr;
    std::vector<AcDbIdPair> m_pairs;
    std::unordered_map<AcDbObjectId, size_t> m_index;
};
