#include "CHostPicker.h"

#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbEntity.h"
#include "CStrUtil.h"

#include <algorithm>
#include <cwctype>
#include <limits>

namespace
{
bool ExtentsOf(AcDbObjectId id, AcDbExtents& extents)
{
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
        return false;
    bool found = entity->getGeomExtents(extents) == Acad::eOk;
    entity->close();
    return found;
}

AcDbExtents Box(const AcGePoint3d& a, const AcGePoint3d& b, double margin)
{
    return AcDbExtents(AcGePoint3d(std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin, -1e300),
                       AcGePoint3d(std::max(a.x, b.x) + margin, std::max(a.y, b.y) + margin, 1e300));
}

double Area(const AcDbExtents& e)
{
    return (e.maxPoint().x - e.minPoint().x) * (e.maxPoint().y - e.minPoint().y);
}
}

std::vector<AcDbObjectId> CHostPicker::SpaceEntities() const
{
    std::vector<AcDbObjectId> ids;
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, m_db.currentSpaceId(), AcDb::kForRead) != Acad::eOk)
        return ids;
    for (auto it = space->newIterator(); !it->done(); it->step())
        ids.push_back(it->objectId());
    space->close();
    return ids;
}

bool CHostPicker::IsTypeOf(AcDbObjectId id, const std::vector<std::wstring>& types)
{
    if (types.empty())
        return true;
    AcDbObject* object = nullptr;
    if (AcDbObject::open(object, id, AcDb::kForRead) != Acad::eOk)
        return false;
    std::string_view type = object->dxfName();
    object->close();
    std::wstring name(type.begin(), type.end());
    return std::any_of(types.begin(), types.end(), [&](const std::wstring& t) { return CStrUtil::EqualNoCase(t, name); });
}

std::vector<AcDbObjectId> CHostPicker::Window(const AcGePoint3d& first, const AcGePoint3d& second,
                                              const std::vector<std::wstring>& types) const
{
    AcDbExtents window = Box(first, second, 0.0);
    std::vector<AcDbObjectId> inside;
    for (AcDbObjectId id : SpaceEntities())
    {
        AcDbExtents extents;
        if (IsTypeOf(id, types) && ExtentsOf(id, extents) && window.contains(extents.minPoint()) &&
            window.contains(extents.maxPoint()))
            inside.push_back(id);
    }
    return inside;
}

AcDbObjectId CHostPicker::ByHandle(const std::wstring& text) const
{
    if (text.empty() || text.size() > 16 ||
        !std::all_of(text.begin(), text.end(), [](wchar_t c) { return c < 0x80 && std::iswxdigit(c); }))
        return AcDbObjectId();
    AcDbObjectId id;
    if (m_db.getAcDbObjectId(id, std::stoull(text, nullptr, 16)) != Acad::eOk || id.isErased())
        return AcDbObjectId();
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
        return AcDbObjectId();
    bool inSpace = entity->blockId() == m_db.currentSpaceId();
    entity->close();
    return inSpace ? id : AcDbObjectId();
}

AcDbObjectId CHostPicker::AtPoint(const AcGePoint3d& point, double margin) const
{
    AcDbObjectId best;
    double bestArea = std::numeric_limits<double>::infinity();
    for (AcDbObjectId id : SpaceEntities())
    {
        AcDbExtents extents;
        if (!ExtentsOf(id, extents) || !Box(extents.minPoint(), extents.maxPoint(), margin).contains(point))
            continue;
        if (double area = Area(extents); area < bestArea)
        {
            best = id;
            bestArea = area;
        }
    }
    return best;
}
