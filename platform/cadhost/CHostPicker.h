#pragma once
#include <base/AcDbExtents.h>
#include <acdb/AcDbObjectId.h>
#include <base/AcGePoint3d.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class AcDbDatabase;

// Finds entities of a drawing's current space as the console's pick rule
// says: by handle, by a point on them, or by a window that holds them
// wholly. The host has no display, so "on it" is judged by the entity's
// box: of the boxes within the margin of the point, the smallest wins (a
// text inside a frame is picked rather than the frame), the first in drawing
// order on a tie. Entities on layers that are off or frozen are not shown,
// so neither a window nor a pick finds them.
//
// A picker keeps what it learnt of each entity (its type, whether it is
// shown, its box) for as long as the drawing is unchanged and its space
// stays current, so a command that asks for many windows boxes the space
// once. A box is worked out when a window or a pick first needs it: a window
// for lines never boxes a text.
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
    struct Entry
    {
        AcDbObjectId id;
        bool known = false;     // opened once: type and shown are set
        bool shown = false;
        bool boxed = false;     // box is set (an entity without extent has none)
        bool hasBox = false;
        std::wstring type;
        AcDbExtents box;
    };

    std::vector<Entry>& Entries() const;
    bool Learn(Entry& entry) const;
    bool IsShown(const std::wstring& layer) const;
    const AcDbExtents* BoxOf(Entry& entry) const;
    static bool IsOfType(const std::wstring& type, const std::vector<std::wstring>& types);

    const AcDbDatabase& m_db;
    mutable std::vector<Entry> m_entries;
    mutable std::map<std::wstring, bool> m_layerShown;   // by upper-case name
    mutable uint64_t m_nChangeCount = 0;
    mutable AcDbObjectId m_space;
    mutable bool m_bFilled = false;
};
