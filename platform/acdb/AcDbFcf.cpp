/*
 * Boxes a feature control frame without fonts. measure counts the rows and the widest row's
 * symbols in the text, and textHeight takes DIMTXT of the named dimension style. addExtents lays a
 * rectangle from the insertion point along direction and up, then adds its four corners through
 * xform.
 */
#include <acdb/AcDbFcf.h>

#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbDimStyleTableRecord.h>
#include <acdb/AcDbGeomExtents.h>

#include <algorithm>

namespace
{
constexpr std::string_view kSub = "AcDbFcf";
using F = AcDbField;

constexpr AcDbField kFields[] = {
    {kSub, "style", 3, F::kText},
    {kSub, "location", 10, F::kPoint},
    {kSub, "text", 1, F::kText},
    {kSub, "normal", 210, F::kPoint, {0, 0, 1}},
    {kSub, "direction", 11, F::kPoint, {1, 0, 0}},
};

constexpr AcDbSchema kSchema(kFields);
}

const AcDbSchema& AcDbFcf::schema()
{
    return kSchema;
}

AcGePoint3d AcDbFcf::location() const { return getPoint(kSchema.Field("location")); }
AcGeVector3d AcDbFcf::normal() const { return extrusion(kSchema.Field("normal")); }
std::wstring AcDbFcf::text() const { return getString(kSchema.Field("text")); }

AcGeVector3d AcDbFcf::direction() const
{
    const AcGePoint3d d = getPoint(kSchema.Field("direction"));
    const AcGeVector3d v(d.x, d.y, d.z);
    // A zero direction falls back to the x axis so the frame always has a width vector.
    return v.isZeroLength() ? AcGeVector3d::kXAxis : v.normal();
}

double AcDbFcf::textHeight() const
{
    AcDbDatabase* db = database();
    const std::wstring style = getString(kSchema.Field("style"));
    return AcDbDimStyleTableRecord::dimtxtOf(db ? db->getRecordId(AcDb::kDimStyleTable, style) : AcDbObjectId(),
                                             db);
}

void AcDbFcf::measure(const std::wstring& text, int& rows, int& symbols)
{
    rows = 1;
    symbols = 0;
    int row = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        // Steps over the whole "^J" pair; the new row's count restarts at zero.
        if (text.compare(i, 2, L"^J") == 0)
        {
            ++rows;
            row = 0;
            ++i;
            continue;
        }
        if (text[i] == L'{' || text[i] == L'}')
            continue;
        if (text.compare(i, 2, L"\\F") == 0 || text.compare(i, 2, L"\\f") == 0)
        {
            // Skips a font change up to its ';'; without one, find gives npos, min clamps it to
            // the end and the loop stops. Example: "%%v{\Fgdt;j}%%v0.1" counts %%v, j, %%v, 0, .,
            // 1 as six symbols in one row.
            i = std::min(text.find(L';', i), text.size());
            continue;
        }
        if (text.compare(i, 3, L"%%v") == 0 || text.compare(i, 3, L"%%V") == 0)
            i += 2;
        symbols = std::max(symbols, ++row);
    }
}

void AcDbFcf::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting&) const
{
    int rows = 1;
    int symbols = 0;
    measure(text(), rows, symbols);
    const double h = textHeight();
    const AcGeVector3d along = direction();
    AcGeVector3d up = normal().crossProduct(along);
    // A direction parallel to the normal makes up zero, so the y axis stands in.
    up = up.isZeroLength() ? AcGeVector3d::kYAxis : up.normal();
    const AcGePoint3d at = location();
    // An empty text still gets one symbol's width.
    const AcGeVector3d width = along * (h * std::max(symbols, 1));
    const AcGeVector3d top = up * h;
    // Rows stack downward from one height above the line: one row spans +h to -h, two rows +h to
    // -3h.
    const AcGeVector3d bottom = up * (h - 2 * h * rows);
    AcDbGeomExtents::AddPoints(extents, xform, {at + top, at + top + width, at + bottom, at + bottom + width});
}
