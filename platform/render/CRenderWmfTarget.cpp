/*
 * Builds a placeable Windows metafile of a page in memory: each drawing call is turned into whole
 * records, kept in order, and Bytes() puts the two file headers in front of them and an end record
 * behind. Pens and brushes are created only when they change and live in a three-slot object table
 * that Replace() keeps track of, so the current pen and brush slots are shared by all drawing
 * calls and by PopClip. Strokes become polylines; fills and text outlines become even-odd
 * polypolygons with no outline. Text is first laid out by CRenderGlyphs on a scratch cairo
 * context, then read back as flattened outlines.
 */
#include <render/CRenderWmfTarget.h>

#include <render/CRenderGlyphs.h>

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <memory>

namespace
{
// Record functions.
constexpr uint16_t kEof = 0x0000;
constexpr uint16_t kSetWindowOrg = 0x020B;
constexpr uint16_t kSetWindowExt = 0x020C;
constexpr uint16_t kSetPolyFillMode = 0x0106;
constexpr uint16_t kSelectObject = 0x012D;
constexpr uint16_t kDeleteObject = 0x01F0;
constexpr uint16_t kCreatePenIndirect = 0x02FA;
constexpr uint16_t kCreateBrushIndirect = 0x02FC;
constexpr uint16_t kRectangle = 0x041B;
constexpr uint16_t kPolyline = 0x0325;
constexpr uint16_t kPolyPolygon = 0x0538;
constexpr uint16_t kSaveDc = 0x001E;
constexpr uint16_t kRestoreDc = 0x0127;
constexpr uint16_t kIntersectClipRect = 0x0416;
constexpr uint16_t kPenNull = 5;
constexpr uint16_t kAlternate = 1;

// Writes the low bytes of value, least significant first, as the file format stores them; e.g.
// Put(out, 0x020B, 2) appends 0x0B then 0x02.
void Put(std::string& out, uint32_t value, int bytes)
{
    for (int k = 0; k < bytes; ++k)
        out.push_back(static_cast<char>((value >> (8 * k)) & 0xFF));
}

struct SurfaceFree
{
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextFree
{
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
}

CRenderWmfTarget::CRenderWmfTarget(const CRenderPage& page) : m_page(page)
{
    // The window's origin and extent are stored y first. The brush and pen selected next then
    // paint the whole page white as its background.
    Record(kSetWindowOrg, {0, 0});
    Record(kSetWindowExt, {Coordinate(page.Height()), Coordinate(page.Width())});
    Record(kSetPolyFillMode, {static_cast<int16_t>(kAlternate)});
    // The sentinel starting values of m_brush and m_pen never equal a real selection, so these
    // first calls always create objects, the brush in slot 0 and the pen in slot 1.
    SelectBrush(0xFFFFFF);
    SelectPen({0xFFFFFF, 1, kPenNull});
    // The rectangle's words run bottom, right, top, left, one past the page on each far side so
    // its far edges still cover the page.
    Record(kRectangle, {Coordinate(page.Height() + 1), Coordinate(page.Width() + 1), 0, 0});
}

uint32_t CRenderWmfTarget::ColorRef(const CRenderColor& color)
{
    // Each channel is clamped to 0..1 and rounded to 0..255, with red in the low byte; e.g. r 1, g
    // 0.5, b 0 gives 255 | 128 << 8 = 0x0080FF.
    auto part = [](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); };
    return part(color.r) | part(color.g) << 8 | part(color.b) << 16;
}

int16_t CRenderWmfTarget::Coordinate(double value)
{
    // Rounds to the nearest device unit, halves away from zero, and clamps to 16 bits, so a point
    // at 40000 is drawn at 32767 rather than wrapping.
    return static_cast<int16_t>(std::clamp(std::lround(value), -32768L, 32767L));
}

void CRenderWmfTarget::Record(uint16_t function, const std::vector<int16_t>& words)
{
    std::string record;
    // A record's size is in 16-bit words: two for the size itself, one for the function, then one
    // per parameter; a select record with one slot is 4 words, 8 bytes.
    const uint32_t size = 3 + static_cast<uint32_t>(words.size());
    Put(record, size, 4);
    Put(record, function, 2);
    for (int16_t word : words)
        Put(record, static_cast<uint16_t>(word), 2);
    // The largest record is kept for the metafile header, which has to give it.
    m_nMaxRecordWords = std::max(m_nMaxRecordWords, size);
    m_records.push_back(std::move(record));
}

// A new object takes the lowest free slot of the table, is selected, and
// the one it replaces is deleted, freeing its slot.
void CRenderWmfTarget::Replace(uint16_t create, const std::vector<int16_t>& words, int& slot)
{
    Record(create, words);
    // A created object takes the lowest free table index, so the same search here tells which
    // index it got. Trace: brush in 0, pen in 1; a new pen goes to 2 and frees 1; the next new
    // brush goes to 1 and frees 0. So three slots are enough.
    const int fresh = static_cast<int>(std::find(m_used.begin(), m_used.end(), false) - m_used.begin());
    m_used[static_cast<size_t>(fresh)] = true;
    Record(kSelectObject, {static_cast<int16_t>(fresh)});
    if (slot >= 0)
    {
        Record(kDeleteObject, {static_cast<int16_t>(slot)});
        m_used[static_cast<size_t>(slot)] = false;
    }
    slot = fresh;
}

void CRenderWmfTarget::SelectPen(const Pen& pen)
{
    if (pen == m_pen)
        return;
    // The pen record holds style, width as a point whose y is unused, then the colour as low and
    // high words.
    Replace(kCreatePenIndirect,
            {static_cast<int16_t>(pen.style), static_cast<int16_t>(pen.width), 0,
             static_cast<int16_t>(pen.color & 0xFFFF), static_cast<int16_t>(pen.color >> 16)},
            m_nPenSlot);
    m_pen = pen;
}

void CRenderWmfTarget::SelectBrush(uint32_t color)
{
    if (color == m_brush)
        return;
    // Style 0 is a solid brush; the last word is the unused hatch.
    Replace(kCreateBrushIndirect,
            {0, static_cast<int16_t>(color & 0xFFFF), static_cast<int16_t>(color >> 16), 0}, m_nBrushSlot);
    m_brush = color;
}

void CRenderWmfTarget::PushClip(const std::vector<AcGePoint3d>& loop)
{
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (const AcGePoint3d& point : loop)
    {
        double x, y;
        m_page.ToDevice(point, x, y);
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    Record(kSaveDc, {});
    // An empty loop would leave the bounds infinite, which lround cannot turn into a coordinate,
    // so it clips to an empty box at the origin instead.
    if (loop.empty())
        left = top = right = bottom = 0.0;
    // The saved state before this lets PopClip undo exactly this intersection. Parameters are
    // stored last first, so the box goes in bottom, right, top, left.
    Record(kIntersectClipRect, {Coordinate(bottom), Coordinate(right), Coordinate(top), Coordinate(left)});
}

// The saved state may hold a pen or brush deleted since; the ones in use
// are selected again.
void CRenderWmfTarget::PopClip()
{
    // -1 restores the most recently saved state, the one PushClip saved. The constructor has
    // already filled both slots, so the indices selected below are valid.
    Record(kRestoreDc, {-1});
    Record(kSelectObject, {static_cast<int16_t>(m_nPenSlot)});
    Record(kSelectObject, {static_cast<int16_t>(m_nBrushSlot)});
}

void CRenderWmfTarget::Stroke(const std::vector<AcGePoint3d>& points, bool closed, const CRenderColor& color,
                              double widthMm)
{
    // A single point or none makes no line and no pen change.
    if (points.size() < 2)
        return;
    SelectPen({ColorRef(color), static_cast<int>(std::lround(m_page.LineWidth(widthMm))), 0});
    std::vector<AcGePoint3d> all = points;
    if (closed)
        all.push_back(points.front());
    // Long polylines go in pieces that share their ends.
    for (size_t start = 0; start + 1 < all.size(); start += kMaxPoints - 1)
    {
        const size_t end = std::min(all.size(), start + kMaxPoints);
        std::vector<int16_t> words = {static_cast<int16_t>(end - start)};
        for (size_t k = start; k < end; ++k)
        {
            double x, y;
            m_page.ToDevice(all[k], x, y);
            words.push_back(Coordinate(x));
            words.push_back(Coordinate(y));
        }
        Record(kPolyline, words);
    }
}

void CRenderWmfTarget::Text(const std::wstring& text, const AcGePoint3d& position, double height, double rotation,
                            double widthFactor, double alignment, Stretch stretch, double length,
                            const char* family, const CRenderColor& color)
{
    Outlines(
        position,
        [&](const CRenderGlyphs& glyphs) {
            return glyphs.Run(text, position, height, rotation, widthFactor, alignment, stretch, length, family);
        },
        color);
}

void CRenderWmfTarget::TextPieces(const std::vector<Piece>& pieces, const AcGePoint3d& position, double rotation,
                                  double alignment, const char* family, const CRenderColor& color)
{
    Outlines(
        position,
        [&](const CRenderGlyphs& glyphs) { return glyphs.Pieces(pieces, position, rotation, alignment, family); },
        color);
}

// The outlines are made around the scratch surface's origin, the text's
// anchor moved there, and moved back point by point: cairo leaves out
// glyphs that lie far outside the surface it draws on, which a small
// text far from the page's corner would be.
void CRenderWmfTarget::Outlines(const AcGePoint3d& anchor,
                                const std::function<bool(const CRenderGlyphs& glyphs)>& setPath,
                                const CRenderColor& color)
{
    double ax = 0.0, ay = 0.0;
    m_page.ToDevice(anchor, ax, ay);
    // A recording surface is built with no extents, so no glyph is cut away by the scratch
    // surface's bounds.
    std::unique_ptr<cairo_surface_t, SurfaceFree> surface(cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr));
    std::unique_ptr<cairo_t, ContextFree> cr(cairo_create(surface.get()));
    // Moves the anchor's device point to the scratch origin, so the outlines are made near it.
    cairo_translate(cr.get(), -ax, -ay);
    // When the layout sets no path, nothing is filled, and the surface and context are still freed
    // by their holders.
    if (!setPath(CRenderGlyphs(cr.get(), m_page)))
        return;
    // With the identity matrix the copied path is in the scratch context's device space, that is,
    // relative to the anchor. The flat copy has curves already cut into lines.
    cairo_identity_matrix(cr.get());
    cairo_path_t* path = cairo_copy_path_flat(cr.get());
    std::vector<std::vector<int16_t>> polygons;
    // Each element spans header.length entries, its point in the next one. Close-path elements add
    // nothing, as a polygon closes by itself.
    for (int i = 0; i < path->num_data; i += path->data[i].header.length)
    {
        const cairo_path_data_t& data = path->data[i];
        // Each move starts a new polygon, one per glyph contour.
        if (data.header.type == CAIRO_PATH_MOVE_TO)
            polygons.emplace_back();
        if ((data.header.type == CAIRO_PATH_MOVE_TO || data.header.type == CAIRO_PATH_LINE_TO) && !polygons.empty() &&
            polygons.back().size() / 2 < kMaxPoints)
        {
            // Adding the anchor back returns each point to its place on the page.
            polygons.back().push_back(Coordinate(path->data[i + 1].point.x + ax));
            polygons.back().push_back(Coordinate(path->data[i + 1].point.y + ay));
        }
    }
    cairo_path_destroy(path);
    PolyPolygon(polygons, ColorRef(color));
}

// Loops are kept one polygon each, so holes fill by the even-odd rule that the constructor set.
void CRenderWmfTarget::Fill(const std::vector<std::vector<AcGePoint3d>>& loops, const CRenderColor& color)
{
    std::vector<std::vector<int16_t>> polygons;
    for (const std::vector<AcGePoint3d>& loop : loops)
    {
        polygons.emplace_back();
        for (const AcGePoint3d& point : loop)
        {
            double x, y;
            m_page.ToDevice(point, x, y);
            polygons.back().push_back(Coordinate(x));
            polygons.back().push_back(Coordinate(y));
        }
    }
    PolyPolygon(polygons, ColorRef(color));
}

void CRenderWmfTarget::PolyPolygon(const std::vector<std::vector<int16_t>>& polygons, uint32_t color)
{
    std::vector<int16_t> counts;
    std::vector<int16_t> points;
    for (const auto& polygon : polygons)
    {
        // A glyph's outline ends with a move to where the next one starts.
        if (polygon.size() < 6)
            continue;
        counts.push_back(static_cast<int16_t>(polygon.size() / 2));
        points.insert(points.end(), polygon.begin(), polygon.end());
    }
    // A polypolygon whose points exceed the 16-bit limit is dropped whole, as one record must hold
    // all of them.
    if (counts.empty() || points.size() / 2 > kMaxPoints)
        return;
    SelectBrush(color);
    // The null pen style leaves out the outline, so only the brush paints.
    SelectPen({color, 1, kPenNull});
    // The words are the polygon count, each polygon's point count, then all the points in order.
    std::vector<int16_t> words = {static_cast<int16_t>(counts.size())};
    words.insert(words.end(), counts.begin(), counts.end());
    words.insert(words.end(), points.begin(), points.end());
    Record(kPolyPolygon, words);
}

std::string CRenderWmfTarget::Bytes() const
{
    std::string out;
    // The placeable header: key, no handle, the bounding box, units an
    // inch, reserved, and the XOR of its first ten words.
    std::string head;
    // The placeable header's box is left 0, top 0, right the width and bottom the height, at 96
    // units to the inch; so far it is 20 bytes, ten words.
    Put(head, kPlaceableKey, 4);
    Put(head, 0, 2);
    Put(head, 0, 2);
    Put(head, 0, 2);
    Put(head, static_cast<uint16_t>(Coordinate(m_page.Width())), 2);
    Put(head, static_cast<uint16_t>(Coordinate(m_page.Height())), 2);
    Put(head, 96, 2);
    Put(head, 0, 4);
    uint16_t checksum = 0;
    // The checksum is the XOR of those ten words, making 22 bytes with it.
    for (size_t k = 0; k + 1 < head.size(); k += 2)
        checksum ^= static_cast<uint16_t>(static_cast<unsigned char>(head[k]) | static_cast<unsigned char>(head[k + 1]) << 8);
    Put(head, checksum, 2);
    out += head;
    // The file's size in words counts the 9-word metafile header and the 3-word end record, but
    // not the placeable header.
    uint32_t words = 9 + 3;
    for (const std::string& record : m_records)
        words += static_cast<uint32_t>(record.size() / 2);
    Put(out, 1, 2);        // in memory
    Put(out, 9, 2);        // header words
    Put(out, 0x0300, 2);   // version
    Put(out, words, 4);
    // The table size tells a player how many object slots to keep; it matches the three that
    // Replace uses.
    Put(out, static_cast<uint32_t>(kObjects), 2);
    Put(out, m_nMaxRecordWords, 4);
    Put(out, 0, 2);
    for (const std::string& record : m_records)
        out += record;
    // The end record is 3 words with function 0 and no parameters.
    Put(out, 3, 4);
    Put(out, kEof, 2);
    return out;
}
