#pragma once
#include <base/AcDbExtents.h>
#include <base/AcGeMatrix3d.h>
#include <acdb/Acad.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

class AcDbDatabase;
class AcDbStub;

// One box being made of blocks inside blocks. The box of a block's entities
// under a transform depends only on the transform's turn and scale (its
// linear part); a move moves the box. So each block is walked once per linear
// part, however many paths of references reach it, and the work grows with
// the drawing, not with its paths. What still multiplies (references turned
// differently at every level) is bounded by a budget of work, and the nesting
// by a depth, so that a hostile drawing ends as an error instead of a hang or
// an overflowing stack.
class AcDbExtentsNesting
{
public:
    static constexpr size_t kMaxDepth = 1000;
    // Entities visited: any drawing may take kFreeWork, a larger one
    // kWorkPerEntity more for each entity it has.
    static constexpr long long kFreeWork = 1LL << 19;
    static constexpr long long kWorkPerEntity = 16;
    // Boxes kept for sharing; past this, boxes are made and not kept.
    static constexpr size_t kMaxBoxes = 1 << 18;

    // eOk, eNestingTooDeep or eTooComplex; once failed, nothing more is added.
    Acad::ErrorStatus status() const { return m_status; }

    // The block record a reference of db names. Names are looked up in the
    // table at first and indexed once a walk asks for a second one.
    AcDbStub* BlockNamed(const AcDbDatabase& db, const std::wstring& name);

    // Adds the box of the entities of content under xform; block is the
    // record being entered (content is its entities' owner, which for an
    // xref is the model space of the xref's drawing). A block that is being
    // boxed already (it inserts itself) is left out on that path. References
    // show constant attribute definitions only (referenced).
    void AddBlock(AcDbExtents& extents, const AcGeMatrix3d& xform, const AcDbStub* block, AcDbStub* content,
                  bool referenced);

private:
    struct Key
    {
        const AcDbStub* content;
        bool referenced;
        std::array<uint64_t, 9> linear;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash
    {
        size_t operator()(const Key& key) const;
    };

    bool Enter(const AcDbStub* block);
    bool Spend(const AcDbStub* content);
    AcDbExtents BoxOf(const Key& key, const AcGeMatrix3d& linear, AcDbStub* content);
    void AddEntities(AcDbExtents& box, const AcGeMatrix3d& linear, AcDbStub* content, bool referenced);

    std::vector<const AcDbStub*> m_blocks;   // being entered, outermost first
    // Whether a self-insertion was cut since the walk of the innermost block
    // began. A box made without a cut has no block that reaches back to it
    // below it, so it is the same on every path; one with a cut depends on
    // the path and is not shared.
    bool m_bCut = false;
    std::unordered_map<Key, AcDbExtents, KeyHash> m_boxes;
    std::map<const AcDbDatabase*, std::unordered_map<std::wstring, AcDbStub*>> m_names;
    const AcDbDatabase* m_pLookedUp = nullptr;   // asked once, not indexed yet
    long long m_nWork = 0;
    long long m_nWorkLimit = kFreeWork;
    bool m_bSized = false;   // the limit has been set by the drawing's size
    Acad::ErrorStatus m_status = Acad::eOk;
};
