/*
 * Keeps a section's objects as a doubly linked chain with a count, and builds the position list
 * m_order from that chain only when a position is asked for after a change inside the section; the
 * rebuild also sets each object's m_nIndex, which IndexOf returns. Insert has the document attach
 * the object before linking it and tells the journal afterwards. Remove tells the journal the old
 * next neighbour before unlinking and detaching, and Restore relinks such an object before that
 * neighbour. Reading fills the chain through AppendRead, which bypasses the document and the
 * journal.
 */
#include <dxf/CDxfSection.h>

#include <dxf/CDxfDocument.h>
#include <dxf/CDxfObject.h>
#include <dxf/CDxfValue.h>

CDxfSection::CDxfSection(CDxfDocument& doc, CDxfObject& head) : m_pDoc(&doc), m_pHead(&head)
{
}

std::string_view CDxfSection::GetName() const
{
    // The name is the head's (2, ...) value without surrounding blanks; it is an empty view when
    // the head holds no such tag.
    size_t i = m_pHead->Find(2, 1, 2);
    return i == CDxfObject::npos ? std::string_view() : CDxfValue::TrimBlanks(m_pHead->GetRaw(i));
}

const std::vector<CDxfObject*>& CDxfSection::GetObjects() const
{
    if (m_bOrdered)
        return m_order;
    // One walk of the chain rebuilds the list and numbers every object in chain order.
    m_order.clear();
    m_order.reserve(m_nCount);
    for (CDxfObject* obj = m_pFirst; obj; obj = obj->m_pNext)
    {
        obj->m_nIndex = static_cast<uint32_t>(m_order.size());
        m_order.push_back(obj);
    }
    m_bOrdered = true;
    return m_order;
}

size_t CDxfSection::IndexOf(const CDxfObject* obj) const
{
    if (!obj || obj->GetSection() != this)
        return npos;
    // GetObjects is called here to refresh m_nIndex, which is stale after a change inside the
    // section.
    GetObjects();
    return obj->m_nIndex;
}

size_t CDxfSection::FindNext(std::string_view type, size_t from) const
{
    const std::vector<CDxfObject*>& objects = GetObjects();
    for (size_t i = from; i < objects.size(); ++i)
        if (objects[i]->IsType(type))
            return i;
    return npos;
}

CDxfObject* CDxfSection::GetNext(const CDxfObject& obj) const
{
    return obj.GetSection() == this ? obj.m_pNext : nullptr;
}

bool CDxfSection::Insert(size_t pos, CDxfObject& obj)
{
    if (pos > m_nCount)
        return false;
    // A pos equal to the count appends: with 3 objects, pos 3 passes a null before, and pos 4 is
    // refused.
    return Insert(obj, pos < m_nCount ? GetObjects()[pos] : nullptr);
}

bool CDxfSection::Insert(CDxfObject& obj, CDxfObject* before)
{
    if (&obj.GetDocument() != m_pDoc || obj.GetSection() || obj.GetType().empty())
        return false;
    // Attach may still refuse the object, and then nothing is linked.
    if (!m_pDoc->Attach(obj, *this))
        return false;
    // A before that lies outside this section, or is obj itself, means the object is appended.
    Link(obj, before && before->GetSection() == this && before != &obj ? before : nullptr);
    if (m_pDoc->m_pJournal)
        m_pDoc->m_pJournal->Placed(obj, *this);
    return true;
}

CDxfObject* CDxfSection::Remove(size_t pos)
{
    if (pos >= m_nCount)
        return nullptr;
    CDxfObject* obj = GetObjects()[pos];
    Remove(*obj);
    return obj;
}

bool CDxfSection::Remove(CDxfObject& obj)
{
    if (obj.GetSection() != this)
        return false;
    // The neighbour is taken before Unlink clears m_pNext, so Restore can put the object back
    // before that same object.
    if (m_pDoc->m_pJournal)
        m_pDoc->m_pJournal->Removed(obj, *this, obj.m_pNext);
    Unlink(obj);
    m_pDoc->Detach(obj);
    return true;
}

void CDxfSection::AppendRead(CDxfObject& obj)
{
    obj.m_pSection = this;
    Link(obj, nullptr);
}

// An object added at the end keeps the order list valid, as reading and
// appending do; one placed within the section leaves it to be made again.
void CDxfSection::Link(CDxfObject& obj, CDxfObject* before)
{
    // Inserting X before B in A, B gives after = A, so A's next and B's prev both become X; a null
    // before links X after m_pLast.
    CDxfObject* after = before ? before->m_pPrev : m_pLast;
    obj.m_pPrev = after;
    obj.m_pNext = before;
    (after ? after->m_pNext : m_pFirst) = &obj;
    (before ? before->m_pPrev : m_pLast) = &obj;
    ++m_nCount;
    if (before)
        m_bOrdered = false;
    else if (m_bOrdered)
    {
        obj.m_nIndex = static_cast<uint32_t>(m_order.size());
        m_order.push_back(&obj);
    }
}

void CDxfSection::Unlink(CDxfObject& obj)
{
    // Only taking out the last object keeps the list valid, by dropping its end; any other removal
    // marks it for rebuilding.
    if (m_bOrdered && &obj == m_pLast)
        m_order.pop_back();
    else
        m_bOrdered = false;
    (obj.m_pPrev ? obj.m_pPrev->m_pNext : m_pFirst) = obj.m_pNext;
    (obj.m_pNext ? obj.m_pNext->m_pPrev : m_pLast) = obj.m_pPrev;
    obj.m_pPrev = obj.m_pNext = nullptr;
    --m_nCount;
}

void CDxfSection::Restore(CDxfObject& obj, CDxfObject* next)
{
    obj.m_pSection = this;
    // Restore indexes the object in the document again before linking it, and the journal is not
    // told.
    m_pDoc->Index(obj);
    m_pDoc->OwnersChanged();
    Link(obj, next);
}
