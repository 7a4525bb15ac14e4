/*
 * Maps handles to objects by linear probing in a power-of-two table that stays at most half full,
 * so a probe always reaches an empty slot and ends. Insert doubles the table before one more entry
 * would pass half. Resize puts every entry back, because a slot depends on the bit count. Erase
 * moves later entries back into the hole instead of leaving markers.
 */
#include <dxf/CDxfHandleIndex.h>

#include <dxf/CDxfObject.h>

// Handles run in sequence; the multiplication spreads them over the table.
size_t CDxfHandleIndex::Home(uint64_t handle) const
{
    // The top m_nBits bits of the product pick the slot, so the result is always below the table
    // size. Callers only get here once the table has slots.
    return static_cast<size_t>((handle * 0x9E3779B97F4A7C15ull) >> (64 - m_nBits));
}

CDxfObject* CDxfHandleIndex::Find(uint64_t handle) const
{
    // Handle 0 is never stored, so it is never found.
    if (m_nCount == 0 || handle == 0)
        return nullptr;
    size_t mask = m_slots.size() - 1;
    for (size_t i = Home(handle);; i = (i + 1) & mask)
    {
        CDxfObject* obj = m_slots[i];
        // An empty slot ends the probe, because the handle would have been placed there or
        // earlier.
        if (!obj || obj->GetObjectHandle() == handle)
            return obj;
    }
}

bool CDxfHandleIndex::Insert(CDxfObject& obj)
{
    uint64_t handle = obj.GetObjectHandle();
    if (handle == 0 || Find(handle))
        return false;
    // With 1024 slots the 513th insert doubles the table to 2048, since 513 * 2 exceeds 1024.
    if ((m_nCount + 1) * 2 > m_slots.size())
        Grow();
    size_t mask = m_slots.size() - 1;
    size_t i = Home(handle);
    while (m_slots[i])
        i = (i + 1) & mask;
    m_slots[i] = &obj;
    ++m_nCount;
    return true;
}

// Linear probing without tombstones: the entries after the hole that belong
// before it move back into it.
void CDxfHandleIndex::Erase(const CDxfObject& obj, uint64_t handle)
{
    if (m_nCount == 0 || handle == 0)
        return;
    size_t mask = m_slots.size() - 1;
    size_t hole = Home(handle);
    // The match is by pointer, not by handle, because obj's handle may differ from the one it was
    // filed under.
    while (m_slots[hole] && m_slots[hole] != &obj)
        hole = (hole + 1) & mask;
    if (!m_slots[hole])
        return;
    for (size_t next = (hole + 1) & mask; m_slots[next]; next = (next + 1) & mask)
    {
        size_t home = Home(m_slots[next]->GetObjectHandle());
        // An entry stays when its home lies cyclically in (hole, next]. Otherwise it moves into
        // the hole, which keeps it reachable from its home.
        bool stays = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
        if (!stays)
        {
            m_slots[hole] = m_slots[next];
            hole = next;
        }
    }
    m_slots[hole] = nullptr;
    --m_nCount;
}

void CDxfHandleIndex::Clear()
{
    std::vector<CDxfObject*>().swap(m_slots);
    m_nCount = 0;
    m_nBits = 0;
}

void CDxfHandleIndex::Grow()
{
    // The first table has 1024 slots.
    Resize(m_nBits ? m_nBits + 1 : 10);
}

void CDxfHandleIndex::Reserve(size_t count)
{
    int bits = m_nBits ? m_nBits : 10;
    // Doubles until count fits at half load. For 1500 objects, 3000 slots are needed, so the bits
    // go from 10 to 12 (4096 slots). The table never shrinks here.
    while ((size_t(1) << bits) < count * 2)
        ++bits;
    if (bits != m_nBits)
        Resize(bits);
}

void CDxfHandleIndex::Resize(int bits)
{
    std::vector<CDxfObject*> old;
    old.swap(m_slots);
    m_nBits = bits;
    m_slots.assign(size_t(1) << m_nBits, nullptr);
    // The count restarts at zero because Insert counts each entry again as it goes back in.
    m_nCount = 0;
    for (CDxfObject* obj : old)
        if (obj)
            Insert(*obj);
}
