#pragma once
#include "AcDbObjectId.h"
#include "AcGePoint3d.h"

#include <string>
#include <vector>

class AcDbDatabase;

// Finds entities of a drawing's current space as the console's pick rule
// says: by handle, by a point on them, or by a window that holds them
// wholly. The host has no display, so "on it" is judged by the entity's
// box: of the boxes within the margin of the point, the smallest wins (a
// text inside a frame is picked rather than the frame), the first in drawing
// order on a tie.
class CHostPicker
{
public:
    explicit CHostPicker(const AcDbDatabase& db) : m_db(db) {}
    virtual ~CHostPicker() = default;

    // Entities wholly inside the window, in drawing order; types are DXF
    // type names without case ("TEXT"), every type when empty.
    std::vector<AcDbObjectId> Window(const AcGePoint3d& first, const AcGePoint3d& second,
                                     const std::vector<std::wstring>& types) const;
    // A handle typed as hexadecimal digits; null unless it names an entity
    // of the space that is not erased.
    AcDbObjectId ByHandle(const std::wstring& text) const;
    AcDbObjectId AtPoint(const AcGePoint3d& point, double margin) const;

    static bool IsTypeOf(AcDbObjectId id, const std::vector<std::wstring>& types);

private:
    std::vector<AcDbObjectId> SpaceEntities() const;

    const AcDbDatabase& m_db;
};
