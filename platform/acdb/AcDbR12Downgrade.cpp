/*
 * Builds the R12 form of a lightweight polyline and checks whether a set of entities can go into
 * an R12 drawing at all. Read gathers the whole polyline's values and, for each vertex, the
 * positions of its tags. Polyline then writes a POLYLINE header from them, copying layer, linetype
 * and colour through AppendCommon, and writes one VERTEX per point that takes the header's layer
 * and the polyline's elevation. Refusal walks the entities with AcDbReach and follows the block
 * that an INSERT or DIMENSION names, so blocks nested inside blocks are checked too.
 */
#include <acdb/AcDbR12Downgrade.h>

#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbReach.h>
#include <acdb/AcDbStub.h>
#include <dxf/CDxfDocument.h>
#include <dxf/CDxfGroupType.h>
#include <dxf/CDxfObject.h>

#include <array>
#include <string_view>

namespace
{
// The entities an R12 drawing holds.
constexpr std::array<std::string_view, 16> kR12Kinds = {
    "LINE",   "POINT",  "CIRCLE", "ARC",      "TRACE",  "SOLID",  "TEXT",   "SHAPE",
    "INSERT", "ATTDEF", "ATTRIB", "POLYLINE", "VERTEX", "SEQEND", "3DFACE", "DIMENSION"};

// A lightweight polyline's flags that a polyline keeps: closed, and the
// linetype generated along the whole polyline.
constexpr long long kKeptFlags = 1 | 128;

// Values of the whole polyline: what an R12 polyline and its vertices take
// from it.
struct Whole
{
    // Only group 70 is read here, and Polyline keeps just the kKeptFlags bits of it.
    long long flags = 0;
    double elevation = 0.0;
    // Positions of tags rather than their values, so the writer's own tag is copied later; npos
    // when the tag is absent.
    size_t width = CDxfObject::npos;       // 43, the constant width
    size_t thickness = CDxfObject::npos;   // 39
    // Every 210, 220 and 230 tag found, in the order found, duplicates included.
    std::vector<size_t> extrusion;         // 210, 220, 230
};

// One vertex: its x and y and what follows them up to the next.
struct Vertex
{
    size_t x = CDxfObject::npos;
    size_t y = CDxfObject::npos;
    // Positions of the 40, 41 and 42 tags met after this vertex's x and before the next x.
    std::vector<size_t> more;   // 40, 41, 42
};

// Scans the tags at positions from up to, but not including, to. A 20, 40, 41 or 42 met before any
// 10 is dropped, since no vertex exists yet. A later 70 or 38 overwrites an earlier one. Example:
// 10, 20, 40, 41, 10, 20 gives two vertices; the first has more = {40, 41} and the second has
// none.
void Read(const CDxfObject& lw, size_t from, size_t to, Whole& whole, std::vector<Vertex>& vertices)
{
    for (size_t i = from; i < to; ++i)
        switch (lw.GetCode(i))
        {
        case 70: whole.flags = lw.GetInt(i); break;
        case 38: whole.elevation = lw.GetReal(i); break;
        case 43: whole.width = i; break;
        case 39: whole.thickness = i; break;
        case 210:
        case 220:
        case 230: whole.extrusion.push_back(i); break;
        case 10: vertices.emplace_back().x = i; break;
        case 20:
            if (!vertices.empty())
                vertices.back().y = i;
            break;
        case 40:
        case 41:
        case 42:
            if (!vertices.empty())
                vertices.back().more.push_back(i);
            break;
        default: break;
        }
}

// The common values an R12 entity has (layer, linetype, colour), the first
// of each wherever the writer put it; what R12 has no place for (line
// weight, true colour, transparency, plot style, material) stays behind.
void AppendCommon(CDxfObject& to, const CDxfObject& lw, size_t xdata)
{
    // The loop runs over the codes, so the copies come out as 8, 6, 62 whatever the source order
    // was. The break keeps only the first match of each code.
    for (int code : {8, 6, 62})
        for (size_t i = 1; i < xdata; ++i)
        {
            if (lw.GetCode(i) == CDxfGroupType::kAppData)
            {
                // The scan jumps to the end of an app-data group so that tags inside the group are
                // not copied. When the group has no end, i becomes xdata and the scan stops.
                size_t close = lw.GetAppDataEnd(i);
                i = close == CDxfObject::npos ? xdata : close;
                continue;
            }
            if (lw.GetCode(i) == code)
            {
                to.AppendCopy(lw, i);
                break;
            }
        }
}
}

bool AcDbR12Downgrade::IsConverted(const CDxfObject& obj)
{
    return obj.IsType("LWPOLYLINE");
}

// True for the kinds R12 holds as they are, and for lightweight polylines, which Polyline
// converts.
bool AcDbR12Downgrade::HoldsKind(const CDxfObject& obj)
{
    for (std::string_view kind : kR12Kinds)
        if (obj.IsType(kind))
            return true;
    return IsConverted(obj);
}

std::wstring AcDbR12Downgrade::Refusal(const AcDbDatabase& source, const std::vector<AcDbStub*>& entities)
{
    AcDbReach reach(entities);
    return reach.FirstRefusal([&](const AcDbStub& stub) -> std::wstring {
        // Objects that are not entities, such as the blocks reached, are never refused.
        if (stub.GetKind() != AcDbStub::kEntity)
            return L"";
        CDxfObject* tags = stub.GetTags();
        if (!HoldsKind(*tags))
            return L"an R12 drawing cannot hold a " + std::wstring(tags->GetType().begin(), tags->GetType().end()) +
                   L", so nothing was copied into it";
        // Only an INSERT or a DIMENSION names a block, in group 2. Visiting that block queues it,
        // so its own entities are looked at as children.
        size_t block = tags->IsType("INSERT") || tags->IsType("DIMENSION") ? tags->Find(2) : CDxfObject::npos;
        if (block != CDxfObject::npos)
            reach.Visit(source.getRecordId(AcDb::kBlockTable, tags->GetString(block)).stub());
        return L"";
    });
}

AcDbR12Downgrade::HeavyForm AcDbR12Downgrade::Polyline(const CDxfObject& lw)
{
    HeavyForm form;
    form.doc = std::make_unique<CDxfDocument>();
    form.doc->HoldTextsAsUtf8();
    size_t xdata = lw.GetXDataStart();
    Whole whole;
    std::vector<Vertex> vertices;
    size_t body = lw.FindSubclass("AcDbPolyline");
    // When the AcDbPolyline marker is missing, the scan starts at 1. It stops where the xdata
    // starts, so xdata tags are never read as vertices.
    Read(lw, body == CDxfObject::npos ? 1 : body + 1, xdata, whole, vertices);

    CDxfObject& polyline = *(form.polyline = form.doc->CreateObject("POLYLINE", 32));
    AppendCommon(polyline, lw, xdata);
    // Group 66 set to 1 tells readers that vertices follow.
    polyline.AppendInt(66, 1);
    polyline.AppendReal(10, 0.0);
    polyline.AppendReal(20, 0.0);
    // The header's point is (0, 0, elevation): R12 carries a 2D polyline's elevation in that
    // point's z.
    polyline.AppendReal(30, whole.elevation);
    if (whole.thickness != CDxfObject::npos)
        polyline.AppendCopy(lw, whole.thickness);
    // Example: flags 129 (closed, linetype generated) stay 129, while 1 | 512 becomes 1.
    polyline.AppendInt(70, whole.flags & kKeptFlags);
    if (whole.width != CDxfObject::npos)
    {
        // One constant width becomes both the default start width (40) and the default end width
        // (41).
        polyline.AppendReal(40, lw.GetReal(whole.width));
        polyline.AppendReal(41, lw.GetReal(whole.width));
    }
    for (size_t i : whole.extrusion)
        polyline.AppendCopy(lw, i);
    // The xdata is copied whole and placed after every other tag of the header.
    polyline.AppendCopies(lw, xdata, lw.GetCount());

    // The layer tag is looked up in the header just built, so every vertex repeats the layer
    // AppendCommon chose; with no layer, vertices get no layer tag.
    size_t layer = polyline.Find(8);
    for (const Vertex& v : vertices)
    {
        CDxfObject& vertex = *form.vertices.emplace_back(form.doc->CreateObject("VERTEX", 10));
        if (layer != CDxfObject::npos)
            vertex.AppendCopy(polyline, layer);
        vertex.AppendCopy(lw, v.x);
        if (v.y != CDxfObject::npos)
            vertex.AppendCopy(lw, v.y);
        else
            vertex.AppendReal(20, 0.0);
        // Each vertex's z is the polyline's elevation.
        vertex.AppendReal(30, whole.elevation);
        for (size_t i : v.more)
            vertex.AppendCopy(lw, i);
        vertex.AppendInt(70, 0);
    }
    return form;
}
