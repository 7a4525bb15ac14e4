#include "CDxfSection.h"

#include "CDxfDocument.h"
#include "CDxfObject.h"
#include "CDxfValue.h"

CDxfSection::CDxfSection(CDxfDocument& doc, CDxfObject& head) : m_pDoc(&doc), m_pHead(&head)
{
}

std::string_view CDxfSection::GetName() const
{
    size_t i = m_pHead->Find(2, 1, 2);
    return i == CDxfObject::npos ? std::string_view() : CDxfValue::TrimBlanks(m_pHead->GetRaw(i));
}

size_t CDxfSection::IndexOf(const CDxfObject* obj) const
{
    for (size_t i = 0; i < m_objects.size(); ++i)
        if (m_objects[i] == obj)
            return i;
    return npos;
}

size_t CDxfSection::FindNext(std::string_view type, size_t from) const
{
    for (size_t i = from; i < m_objects.size(); ++i)
        if (m_objects[i]->IsType(type))
            return i;
    return npos;
}

bool CDxfSection::Insert(size_t pos, CDxfObject& obj)
{
    if (&obj.GetDocument() != m_pDoc || obj.GetSection() || obj.GetType().empty() || pos > m_objects.size())
        return false;
    if (!m_pDoc->Attach(obj, *this))
        return false;
    m_objects.insert(m_objects.begin() + static_cast<std::ptrdiff_t>(pos), &obj);
    return true;
}

CDxfObject* CDxfSection::Remove(size_t pos)
{
    if (pos >= m_objects.size())
        return nullptr;
    CDxfObject* obj = m_objects[pos];
    m_objects.erase(m_objects.begin() + static_cast<std::ptrdiff_t>(pos));
    m_pDoc->Detach(*obj);
    return obj;
}

void CDxfSection::AppendRead(CDxfObject& obj)
{
    obj.m_pSection = this;
    m_objects.push_back(&obj);
}
