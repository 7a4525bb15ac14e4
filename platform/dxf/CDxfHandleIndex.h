#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class CDxfObject;

// Objects by handle: an open-addressing table of object pointers, keyed by
// each object's own handle, so an entry costs one pointer (a drawing holds
// hundreds of thousands). The first object given a handle keeps it.
class CDxfHandleIndex
{
public:
    CDxfObject* Find(uint64_t handle) const;
    // False when another object has that handle already (or it is 0).
    bool Insert(CDxfObject& obj);
    // Takes out obj, which was inserted under handle (its handle may have
    // changed since).
    void Erase(const CDxfObject& obj, uint64_t handle);
    void Clear();
    // Room for count objects, so that indexing a whole file never grows the
    // table on the way.
    void Reserve(size_t count);

private:
    size_t Home(uint64_t handle) const;
    void Grow();
    void Resize(int bits);

    std::vector<CDxfObject*> m_slots;
    size_t m_nCount = 0;
    int m_nBits = 0;
};
