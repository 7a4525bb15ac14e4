#pragma once
#include <acdb/AcDbObjectId.h>

#include <cstddef>
#include <string>
#include <vector>

class AcDbStub;

// Walks ids in their stored order: a table's records, a block's entities, a
// dictionary's entries (with their names), a reference's attributes, a
// polyline's vertices. The ids are taken when the iterator is made, so adding
// or erasing objects while walking never invalidates it; objects erased since
// are stepped over.
class AcDbObjectIterator
{
public:
    AcDbObjectIterator(std::vector<AcDbStub*> stubs, std::vector<std::wstring> names, bool skipErased);

    void start() { m_nPos = 0; Skip(); }
    bool done() const { return m_nPos >= m_stubs.size(); }
    void step() { ++m_nPos; Skip(); }
    AcDbObjectId objectId() const;
    // The entry's name for a dictionary, "" otherwise.
    std::wstring name() const;
    // The ids taken (erased ones left out when they are skipped).
    size_t count() const { return m_stubs.size(); }

    void getRecordId(AcDbObjectId& id) const { id = objectId(); }
    void getEntityId(AcDbObjectId& id) const { id = objectId(); }

private:
    void Skip();

    std::vector<AcDbStub*> m_stubs;
    std::vector<std::wstring> m_names;
    bool m_bSkipErased;
    size_t m_nPos = 0;
};

using AcDbSymbolTableIterator = AcDbObjectIterator;
using AcDbBlockTableRecordIterator = AcDbObjectIterator;
using AcDbDictionaryIterator = AcDbObjectIterator;
