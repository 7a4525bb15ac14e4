#include <acdb/AcDbMText.h>

#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbTextExtents.h>
#include <dxf/CDxfObject.h>

#include <algorithm>
#include <cmath>

namespace
{
const std::string_view kSub = "AcDbMText";
const size_t kChunk = 250;
// AutoCAD's line pitch is 5/3 of the text height at spacing factor 1.
const double kLinePitch = 5.0 / 3.0;
}

void AcDbMText::newTags(NewTags& tags) const
{
    tags.emplace_back(0, L"MTEXT");
    AcDbEntity::newTags(tags);
    tags.emplace_back(100, L"AcDbMText");
    addPoint(tags, 10, AcGePoint3d());
    tags.emplace_back(40, L"2.5");
    tags.emplace_back(41, L"0.0");
    tags.emplace_back(71, L"1");
    tags.emplace_back(72, L"1");
    tags.emplace_back(1, L"");
}

std::wstring AcDbMText::contents() const
{
    std::wstring text;
    const CDxfObject* obj = tags();
    for (size_t i : fields().FindAll(3, kSub))
        text += obj->GetString(i);
    return text + getString(1, kSub);
}

Acad::ErrorStatus AcDbMText::setContents(const std::wstring& text)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    if (text.find_first_of(std::wstring(L"\r\n\0", 3)) != std::wstring::npos)
        return Acad::eInvalidInput;
    CDxfObject* obj = tags();
    std::vector<size_t> pieces = fields().FindAll(3, kSub);
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
        obj->RemoveTag(*it);
    if (!fields().SetString(1, kSub, L""))
        return Acad::eInvalidInput;
    size_t last = fields().Find(1, kSub);
    size_t full = text.empty() ? 0 : (text.size() - 1) / kChunk;
    for (size_t piece = 0; piece < full; ++piece)
    {
        obj->InsertTag(last + piece, 3);
        obj->SetString(last + piece, text.substr(piece * kChunk, kChunk));
    }
    return obj->SetString(last + full, text.substr(full * kChunk)) ? Acad::eOk : Acad::eInvalidInput;
}

AcGePoint3d AcDbMText::location() const { return getPoint(10, kSub); }
Acad::ErrorStatus AcDbMText::setLocation(const AcGePoint3d& p) { return putPoint(10, kSub, p); }
double AcDbMText::textHeight() const { return getReal(40, kSub, 0.0); }

Acad::ErrorStatus AcDbMText::setTextHeight(double height)
{
    return height <= 0 ? Acad::eInvalidInput : putReal(40, kSub, height);
}

double AcDbMText::width() const { return getReal(41, kSub, 0.0); }
int AcDbMText::attachment() const { return static_cast<int>(getInt(71, kSub, 1)); }
double AcDbMText::rotation() const { return getReal(50, kSub, 0.0); }
std::wstring AcDbMText::textStyleName() const { return getString(7, kSub, L"STANDARD"); }

AcDbObjectId AcDbMText::textStyle() const
{
    return recordIdByName(AcDb::kTextStyleTable, textStyleName());
}

Acad::ErrorStatus AcDbMText::setTextStyle(AcDbObjectId styleId)
{
    return putTextStyle(kSub, styleId);
}

AcGeVector3d AcDbMText::direction() const
{
    if (fields().Has(11, kSub))
    {
        AcGePoint3d d = getPoint(11, kSub);
        AcGeVector3d v(d.x, d.y, d.z);
        if (!v.isZeroLength())
            return v.normal();
    }
    AcGeVector3d v(std::cos(rotation()), std::sin(rotation()), 0.0);
    return v.transformBy(AcGeMatrix3d::planeToWorld(normal()));
}

Acad::ErrorStatus AcDbMText::transformBy(const AcGeMatrix3d& xform)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    AcGeVector3d x = direction(), y = normal().crossProduct(x);
    AcGeVector3d nx = x, ny = y;
    nx.transformBy(xform);
    ny.transformBy(xform);
    if (nx.isZeroLength() || ny.isZeroLength())
        return Acad::eCannotScaleNonUniformly;
    AcGePoint3d p = location();
    putPoint(10, kSub, p.transformBy(xform));
    AcGeVector3d n = nx.crossProduct(ny).normal();
    putPoint(210, kSub, AcGePoint3d(n.x, n.y, n.z));
    AcGeVector3d d = nx.normal();
    putPoint(11, kSub, AcGePoint3d(d.x, d.y, d.z));
    fields().Remove(50, kSub);
    if (width() > 0)
        putReal(41, kSub, width() * nx.length());
    return putReal(40, kSub, textHeight() * ny.length());
}

void AcDbMText::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting&) const
{
    double h = textHeight();
    if (h <= 0)
        return;
    // The characters, not the defined width, make the box: a title block's
    // text defined wider than its cell still lies within the cell.
    size_t wrap = width() > 0 ? std::max<size_t>(1, static_cast<size_t>(std::min(1e9, std::floor(width() / h + 1e-9)))) : 0;
    size_t lines = 0, longest = 0;
    AcDbTextExtents::MTextSize(contents(), wrap, lines, longest);
    if (longest == 0 && lines <= 1)
        return;
    double spacing = getReal(44, kSub, 1.0);
    double w = longest * h;
    double total = h + (lines - 1) * h * kLinePitch * spacing;
    int attach = std::clamp(attachment(), 1, 9);
    int column = (attach - 1) % 3, row = (attach - 1) / 3;
    double x0 = -w * column / 2.0;
    double y1 = row == 0 ? 0.0 : row == 1 ? total / 2 : total;
    AcGeVector3d x = direction(), n = normal(), y = n.crossProduct(x);
    AcGePoint3d at = location();
    AcGeMatrix3d frame = AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                                     AcGeVector3d::kZAxis, at, x, y, n);
    AcDbTextExtents::AddBox(extents, xform * frame, x0, y1 - total, x0 + w, y1);
}
