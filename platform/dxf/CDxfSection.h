#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

class CDxfDocument;
class CDxfObject;

// One section: its (0, SECTION) (2, name) head, its objects in order, and its
// (0, ENDSEC). The header section keeps all its variables in the head, since
// they hold no (0, ...) tag. Tables, blocks and sequences (TABLE ... ENDTAB,
// BLOCK ... ENDBLK, POLYLINE ... SEQEND) are runs of objects here; the
// drawing database builds its structure over them.
//
// The objects are chained to their neighbours, so that placing one before or
// after another and taking one out cost the same in a drawing of any size.
// Positions come from a list of the order that is made again, once, when
// asked for after a change within the section; edits that name their
// neighbour never need it.
class CDxfSection
{
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    CDxfSection(CDxfDocument& doc, CDxfObject& head);
    CDxfSection(const CDxfSection&) = delete;
    CDxfSection& operator=(const CDxfSection&) = delete;

    std::string_view GetName() const;
    CDxfObject& GetHead() const { return *m_pHead; }
    CDxfObject* GetEnd() const { return m_pEnd; }

    size_t GetCount() const { return m_nCount; }
    CDxfObject* GetObject(size_t i) const { return GetObjects()[i]; }
    const std::vector<CDxfObject*>& GetObjects() const;
    size_t IndexOf(const CDxfObject* obj) const;
    // The next object of that type at or after from.
    size_t FindNext(std::string_view type, size_t from = 0) const;
    // The object after obj; null at the end or when obj is in another section.
    CDxfObject* GetNext(const CDxfObject& obj) const;

    // Puts an object of the same document that is in no section at pos, or
    // before another object of this section (at the end when before is null
    // or in no section of this one). False when it is in a section, belongs
    // to another document, or has a handle another object of the drawing has.
    bool Insert(size_t pos, CDxfObject& obj);
    bool Insert(CDxfObject& obj, CDxfObject* before);
    // Takes the object out; it stays owned by the document, in no section.
    CDxfObject* Remove(size_t pos);
    bool Remove(CDxfObject& obj);

private:
    friend class CDxfDocument;
    friend class CDxfJournal;

    void AppendRead(CDxfObject& obj);
    void SetEnd(CDxfObject& end) { m_pEnd = &end; }
    // Puts a taken-out object back before next, as it was, with no check.
    void Restore(CDxfObject& obj, CDxfObject* next);
    void Link(CDxfObject& obj, CDxfObject* before);
    void Unlink(CDxfObject& obj);

    CDxfDocument* m_pDoc;
    CDxfObject* m_pHead;
    CDxfObject* m_pEnd = nullptr;
    CDxfObject* m_pFirst = nullptr;
    CDxfObject* m_pLast = nullptr;
    size_t m_nCount = 0;
    mutable std::vector<CDxfObject*> m_order;   // valid while m_bOrdered
    mutable bool m_bOrdered = true;
};
