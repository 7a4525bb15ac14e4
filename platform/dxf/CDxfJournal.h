#pragma once
#include <dxf/CDxfTag.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CDxfDocument;
class CDxfObject;
class CDxfSection;

// What a run of changes did to one document, so that the run can be taken
// back whole when it fails part-way: each object's tags as they were before
// its first change, the objects placed into and taken out of sections in
// order, and the handle seed. The bytes the file was read from and the
// blocks of changed tags are never overwritten, so keeping an object's old
// tags keeps its old values.
//
// Records from Start() until Stop() or Revert(); one run at a time.
class CDxfJournal
{
public:
    explicit CDxfJournal(CDxfDocument& doc);
    ~CDxfJournal();
    CDxfJournal(const CDxfJournal&) = delete;
    CDxfJournal& operator=(const CDxfJournal&) = delete;

    void Start();
    // Keeps the changes.
    void Stop();
    // The document as it was at Start(), written byte for byte as then.
    void Revert();

private:
    friend class CDxfObject;
    friend class CDxfSection;

    struct Tags
    {
        std::vector<CDxfTag> tags;
        bool modified = false;
    };
    struct Move
    {
        CDxfObject* obj;
        CDxfSection* section;
        CDxfObject* next;    // what followed a removed object
        bool placed;
    };

    friend class CDxfDocument;

    // Changed bytes stored at pos since Start(), which may be written over.
    bool IsNewEdit(uint32_t pos) const;
    void Created(CDxfObject& obj) { m_created.insert(&obj); }
    void BeforeEdit(CDxfObject& obj);
    void Placed(CDxfObject& obj, CDxfSection& section) { m_moves.push_back({&obj, &section, nullptr, true}); }
    void Removed(CDxfObject& obj, CDxfSection& section, CDxfObject* next)
    {
        m_moves.push_back({&obj, &section, next, false});
    }
    void Clear();

    CDxfDocument& m_doc;
    std::unordered_map<CDxfObject*, Tags> m_tags;
    std::unordered_set<const CDxfObject*> m_created;
    std::vector<Move> m_moves;
    size_t m_nEditBlock = 0;     // where changed bytes were stored next at Start()
    size_t m_nEditOffset = 0;
    uint64_t m_nHandSeed = 0;
    uint64_t m_nMaxHandle = 0;
    size_t m_nSeedTag = 0;
    bool m_bModified = false;
};
