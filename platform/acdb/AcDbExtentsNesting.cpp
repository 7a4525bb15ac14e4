/*
 * Boxes nested block contents once per linear part and then moves the box. AddBlock strips the
 * translation from the transform and looks the box up in a cache keyed by content, attribute mode
 * and the bit patterns of the 3x3 part. On a miss it walks the entities through BoxOf and
 * AddEntities, and each entity may recurse back into AddBlock through addExtents. Enter keeps the
 * stack of blocks being walked, cutting self-insertions and bounding depth, and Spend charges each
 * visited entity against the work budget. m_status and m_bCut are shared by the whole walk, and
 * once m_status fails every later step returns at once.
 */
#include <acdb/AcDbExtentsNesting.h>

#include <acdb/AcDbAttributeDefinition.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbEntity.h>
#include <acdb/AcDbStub.h>
#include <acdb/AcDbSymbolTableRecord.h>
#include <base/CStrUtil.h>

#include <algorithm>
#include <bit>

namespace
{
std::array<uint64_t, 9> LinearBits(const AcGeMatrix3d& m)
{
    std::array<uint64_t, 9> bits;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            bits[row * 3 + column] = std::bit_cast<uint64_t>(m(row, column) + 0.0);   // -0 counts as 0
    return bits;
}
}

size_t AcDbExtentsNesting::KeyHash::operator()(const Key& key) const
{
    // The pointer and the referenced flag seed the hash; each of the nine bit patterns is then
    // mixed in by xor and multiply, and the final shift folds high bits into the low ones.
    uint64_t hash = reinterpret_cast<uintptr_t>(key.content) * 2 + (key.referenced ? 1 : 0);
    for (uint64_t bits : key.linear)
        hash = (hash ^ bits) * 0x100000001B3ull;
    return static_cast<size_t>(hash ^ (hash >> 29));
}

AcDbStub* AcDbExtentsNesting::BlockNamed(const AcDbDatabase& db, const std::wstring& name)
{
    auto indexed = m_names.find(&db);
    // A database not indexed is asked directly and remembered; the index is built only when that
    // same database is asked again right after, so a walk that needs one name never scans the
    // table.
    if (indexed == m_names.end() && m_pLookedUp != &db)
    {
        m_pLookedUp = &db;
        return db.getRecordId(AcDb::kBlockTable, name).stub();
    }
    if (indexed == m_names.end())
    {
        // Names are upper-cased on both sides, so lookup ignores case; erased records are left
        // out, and try_emplace keeps the first record when two names collide.
        indexed = m_names.try_emplace(&db).first;
        if (AcDbStub* table = db.tableStub(AcDb::kBlockTable))
            for (AcDbStub* record : table->Children())
                if (!record->IsErased())
                    indexed->second.try_emplace(
                        CStrUtil::Upper(static_cast<AcDbSymbolTableRecord*>(record->GetObject())->getName()), record);
    }
    auto found = indexed->second.find(CStrUtil::Upper(name));
    return found == indexed->second.end() ? nullptr : found->second;
}

void AcDbExtentsNesting::AddBlock(AcDbExtents& extents, const AcGeMatrix3d& xform, const AcDbStub* block,
                                  AcDbStub* content, bool referenced)
{
    if (!Enter(block))
        return;
    // The translation column is zeroed so the cached box depends only on turn and scale; e.g. two
    // unrotated references of one block at (0,0,0) and (50,0,0) share one box, the second shifted
    // by 50 in x.
    AcGeMatrix3d linear = xform;
    for (int row = 0; row < 3; ++row)
        linear(row, 3) = 0.0;
    Key key{content, referenced, LinearBits(linear)};
    auto found = m_boxes.find(key);
    AcDbExtents box = found != m_boxes.end() ? found->second : BoxOf(key, linear, content);
    // Pops the block Enter pushed, before the empty check, so the stack stays balanced on every
    // return.
    m_blocks.pop_back();
    if (box.isEmpty())
        return;
    // Moving the box's two corners by the translation gives the exact box of the moved content.
    AcGeVector3d move(xform(0, 3), xform(1, 3), xform(2, 3));
    extents.addPoint(box.minPoint() + move);
    extents.addPoint(box.maxPoint() + move);
}

bool AcDbExtentsNesting::Enter(const AcDbStub* block)
{
    if (m_status != Acad::eOk)
        return false;
    // A block already on the stack inserts itself; it is skipped on this path and the cut is
    // recorded for BoxOf.
    if (std::find(m_blocks.begin(), m_blocks.end(), block) != m_blocks.end())
    {
        m_bCut = true;
        return false;
    }
    if (m_blocks.size() >= kMaxDepth)
    {
        m_status = Acad::eNestingTooDeep;
        return false;
    }
    m_blocks.push_back(block);
    return true;
}

AcDbExtents AcDbExtentsNesting::BoxOf(const Key& key, const AcGeMatrix3d& linear, AcDbStub* content)
{
    // m_bCut is saved and cleared so only cuts inside this block decide whether its box is kept;
    // it is or-ed back afterwards, because a box that contains a path-dependent box depends on the
    // path too.
    bool outer = m_bCut;
    m_bCut = false;
    AcDbExtents box;
    AddEntities(box, linear, content, key.referenced);
    bool shared = !m_bCut && m_status == Acad::eOk && m_boxes.size() < kMaxBoxes;
    m_bCut = outer || m_bCut;
    if (shared)
        m_boxes.emplace(key, box);
    return box;
}

// A small drawing that needs more than the free work multiplies its
// references; a large one may need more, in proportion to its size, which is
// counted only once the free work is spent.
bool AcDbExtentsNesting::Spend(const AcDbStub* content)
{
    // Each call is one child visited. Example: a drawing of 100000 entities that passes 524288
    // visits gets its limit raised once to 524288 + 16 * 100000 = 2124288; a drawing without a
    // block table fails at the first visit past the free work.
    if (++m_nWork <= m_nWorkLimit)
        return true;
    AcDbDatabase* db = content->GetDatabase();
    AcDbStub* table = db ? db->tableStub(AcDb::kBlockTable) : nullptr;
    if (!m_bSized && table)
    {
        m_bSized = true;
        long long entities = 0;
        for (const AcDbStub* record : table->Children())
            entities += static_cast<long long>(record->Children().size());
        m_nWorkLimit += kWorkPerEntity * entities;
        if (m_nWork <= m_nWorkLimit)
            return true;
    }
    m_status = Acad::eTooComplex;
    return false;
}

void AcDbExtentsNesting::AddEntities(AcDbExtents& box, const AcGeMatrix3d& linear, AcDbStub* content,
                                     bool referenced)
{
    for (AcDbStub* child : content->Children())
    {
        // Work is charged before the erased check, so erased entities count against the budget
        // too.
        if (m_status != Acad::eOk || !Spend(content))
            return;
        if (child->IsErased())
            continue;
        auto* entity = dynamic_cast<AcDbEntity*>(child->GetObject());
        // References show only constant attribute definitions.
        auto* definition = referenced ? dynamic_cast<AcDbAttributeDefinition*>(entity) : nullptr;
        if (entity && !(definition && !definition->isConstant()))
            entity->addExtents(box, linear, *this);
    }
}
