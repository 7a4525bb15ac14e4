/*
 * Answers pick queries against a cached list of the current space's entities. Entries rebuilds the
 * list when the database's change count or its current space differs from the last fill. Learn
 * fills in each entry's type and layer visibility on first use, and BoxOf works out its extents
 * only when a query needs them. Window and AtPoint walk the list in drawing order and filter on
 * visibility and type before boxing. Layer visibility is cached by upper-case layer name and
 * cleared together with the entry list.
 */
#include <cadhost/CHostPicker.h>

#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbEntity.h>
#include <acdb/AcDbLayerTableRecord.h>
#include <base/CStrUtil.h>

#include <algorithm>
#include <cwctype>
#include <limits>

namespace
{
AcDbExtents Box(const AcGePoint3d& a, const AcGePoint3d& b, double margin)
{
    // Z runs from -1e300 to 1e300, so containment tests judge only x and y.
    return AcDbExtents(AcGePoint3d(std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin, -1e300),
                       AcGePoint3d(std::max(a.x, b.x) + margin, std::max(a.y, b.y) + margin, 1e300));
}

double Area(const AcDbExtents& e)
{
    // Plan area only; a box from (0,0) to (10,2) gives 20.
    return (e.maxPoint().x - e.minPoint().x) * (e.maxPoint().y - e.minPoint().y);
}
}

// The entities of the current space, listed again after any change of the
// drawing or of its current space.
std::vector<CHostPicker::Entry>& CHostPicker::Entries() const
{
    uint64_t changes = m_db.ContentChangeCount();
    AcDbObjectId space = m_db.currentSpaceId();
    if (m_bFilled && changes == m_nChangeCount && space == m_space)
        return m_entries;
    // Layer states may have changed with the drawing, so their cache is dropped along with the
    // entries.
    m_entries.clear();
    m_layerShown.clear();
    AcDbBlockTableRecord* record = nullptr;
    // If the space record cannot be opened, the list stays empty but is still marked filled for
    // this change count and space.
    if (acdbOpenObject(record, space, AcDb::kForRead) == Acad::eOk)
    {
        for (auto it = record->newIterator(); !it->done(); it->step())
            m_entries.emplace_back().id = it->objectId();
        record->close();
    }
    m_nChangeCount = changes;
    m_space = space;
    m_bFilled = true;
    return m_entries;
}

// False while the entity cannot be opened (another caller writes it): it is
// asked again next time rather than remembered as missing.
bool CHostPicker::Learn(Entry& entry) const
{
    if (entry.known)
        return true;
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, entry.id, AcDb::kForRead) != Acad::eOk)
        return false;
    std::string_view type = entity->dxfName();
    entry.type.assign(type.begin(), type.end());
    entry.shown = IsShown(entity->layer());
    entity->close();
    entry.known = true;
    return true;
}

bool CHostPicker::IsShown(const std::wstring& layer) const
{
    std::wstring key = CStrUtil::Upper(layer);
    auto it = m_layerShown.find(key);
    if (it != m_layerShown.end())
        return it->second;
    // A layer that cannot be found or opened counts as shown.
    bool shown = true;
    AcDbLayerTableRecord* record = nullptr;
    if (acdbOpenObject(record, m_db.getRecordId(AcDb::kLayerTable, layer), AcDb::kForRead) == Acad::eOk)
    {
        shown = !record->isOff() && !record->isFrozen();
        record->close();
    }
    // Keyed by upper case, so "Walls" and "WALLS" share one lookup.
    return m_layerShown[key] = shown;
}

const AcDbExtents* CHostPicker::BoxOf(Entry& entry) const
{
    if (!entry.boxed)
    {
        AcDbEntity* entity = nullptr;
        // An open failure is not remembered: boxed stays false and the next query tries again.
        if (acdbOpenObject(entity, entry.id, AcDb::kForRead) != Acad::eOk)
            return nullptr;
        // Failed extents are remembered as no box until the list is rebuilt.
        entry.hasBox = entity->getGeomExtents(entry.box) == Acad::eOk;
        entity->close();
        entry.boxed = true;
    }
    return entry.hasBox ? &entry.box : nullptr;
}

bool CHostPicker::IsOfType(const std::wstring& type, const std::vector<std::wstring>& types)
{
    // An empty list means every type.
    return types.empty() ||
           std::any_of(types.begin(), types.end(), [&](const std::wstring& t) { return CStrUtil::EqualNoCase(t, type); });
}

bool CHostPicker::IsTypeOf(AcDbObjectId id, const std::vector<std::wstring>& types)
{
    // Returns before opening anything, so with no types any id passes.
    if (types.empty())
        return true;
    AcDbObject* object = nullptr;
    if (AcDbObject::open(object, id, AcDb::kForRead) != Acad::eOk)
        return false;
    std::string_view type = object->dxfName();
    object->close();
    return IsOfType(std::wstring(type.begin(), type.end()), types);
}

std::vector<AcDbObjectId> CHostPicker::Window(const AcGePoint3d& first, const AcGePoint3d& second,
                                              const std::vector<std::wstring>& types) const
{
    AcDbExtents window = Box(first, second, 0.0);
    std::vector<AcDbObjectId> inside;
    for (Entry& entry : Entries())
    {
        // The type is checked before BoxOf, so entities of other types are never boxed.
        if (!Learn(entry) || !entry.shown || !IsOfType(entry.type, types))
            continue;
        const AcDbExtents* box = BoxOf(entry);
        // Both corners inside means the whole box is inside; an entity without a box is never
        // found by a window.
        if (box && window.contains(box->minPoint()) && window.contains(box->maxPoint()))
            inside.push_back(entry.id);
    }
    return inside;
}

AcDbObjectId CHostPicker::ByHandle(const std::wstring& text) const
{
    // At most 16 hex digits fit in 64 bits, so stoull cannot overflow; the below-0x80 test keeps
    // only ASCII characters, which stoull can read.
    if (text.empty() || text.size() > 16 ||
        !std::all_of(text.begin(), text.end(), [](wchar_t c) { return c < 0x80 && std::iswxdigit(c); }))
        return AcDbObjectId();
    AcDbObjectId id;
    if (m_db.getAcDbObjectId(id, std::stoull(text, nullptr, 16)) != Acad::eOk || id.isErased())
        return AcDbObjectId();
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
        return AcDbObjectId();
    // Entities owned by any other block or layout are rejected.
    bool inSpace = entity->blockId() == m_db.currentSpaceId();
    entity->close();
    return inSpace ? id : AcDbObjectId();
}

AcDbObjectId CHostPicker::AtPoint(const AcGePoint3d& point, double margin) const
{
    AcDbObjectId best;
    double bestArea = std::numeric_limits<double>::infinity();
    for (Entry& entry : Entries())
    {
        if (!Learn(entry) || !entry.shown)
            continue;
        const AcDbExtents* box = BoxOf(entry);
        // The box grows by margin on every side: with margin 0.5, point (10.3, 5) hits a box from
        // (0,0) to (10,10).
        if (!box || !Box(box->minPoint(), box->maxPoint(), margin).contains(point))
            continue;
        // Strict less-than keeps the first entity on equal areas; a text box of area 20 beats a
        // surrounding frame of area 5000.
        if (double area = Area(*box); area < bestArea)
        {
            best = entry.id;
            bestArea = area;
        }
    }
    return best;
}
