#include <acdb/AcDbProxyGraphics.h>

#include <acdb/AcDbGeomExtents.h>
#include <acdb/AcDbTextExtents.h>
#include <dxf/CDxfCodePage.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
constexpr double kPi = 3.14159265358979323846;

// Type codes of the primitives and attribute changes.
enum Code : unsigned
{
    kExtents = 1,
    kCircle = 2,
    kCircle3P = 3,
    kCircularArc = 4,
    kArc3P = 5,
    kPolylineCode = 6,
    kPolygon = 7,
    kMesh = 8,
    kShell = 9,
    kTextCode = 10,
    kText2 = 11,
    kColor = 14,
    kLayer = 16,
    kLinetype = 18,
    kMarker = 19,
    kFill = 20,
    kTrueColor = 22,
    kLineWeight = 23,
    kLtScale = 24,
    kThickness = 25,
    kPlotStyle = 26,
    kPushTransform = 29,
    kPopTransform = 31,
    kPolylineNormal = 32,
    kLightPolyline = 33,
    kMaterial = 34,
    kMapper = 35,
    kUnicodeText = 36,
    kUnicodeText2 = 38,
};

// The system whose axes are x, y, z (columns) and whose origin is origin.
AcGeMatrix3d Frame(const AcGePoint3d& origin, const AcGeVector3d& x, const AcGeVector3d& y, const AcGeVector3d& z)
{
    AcGeMatrix3d m;
    const double axes[4][3] = {{x.x, x.y, x.z}, {y.x, y.y, y.z}, {z.x, z.y, z.z}, {origin.x, origin.y, origin.z}};
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 3; ++row)
            m.entry[row][col] = axes[col][row];
    return m;
}

// A plane's normal (z when it has none) and an x axis in it along hint
// (the plane's own when hint lies across it).
void PlaneAxes(AcGeVector3d normal, const AcGeVector3d& hint, AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z)
{
    z = normal.normal();
    if (z.isZeroLength())
        z = AcGeVector3d::kZAxis;
    x = hint - z * hint.dotProduct(z);
    if (x.isZeroLength())
    {
        const AcGeMatrix3d plane = AcGeMatrix3d::planeToWorld(z);
        x = AcGeVector3d(plane.entry[0][0], plane.entry[1][0], plane.entry[2][0]);
    }
    x.normalize();
    y = z.crossProduct(x);
}

// The bits of a light polyline's data, most significant first, in the
// codes of the drawing format: each read past the end gives 0 and marks
// the reader failed.
class BitReader
{
public:
    explicit BitReader(std::string_view bytes) : m_bytes(bytes) {}

    bool Failed() const { return m_bFailed; }
    size_t BitsLeft() const { return m_bytes.size() * 8 - std::min(m_nBit, m_bytes.size() * 8); }

    unsigned Bits(int count)
    {
        unsigned value = 0;
        for (int k = 0; k < count; ++k)
        {
            if (m_nBit >= m_bytes.size() * 8)
            {
                m_bFailed = true;
                return 0;
            }
            const unsigned char byte = static_cast<unsigned char>(m_bytes[m_nBit / 8]);
            value = (value << 1) | ((byte >> (7 - m_nBit % 8)) & 1u);
            ++m_nBit;
        }
        return value;
    }
    // count bytes, little-endian, into out.
    void Bytes(unsigned char* out, int count)
    {
        for (int k = 0; k < count; ++k)
            out[k] = static_cast<unsigned char>(Bits(8));
    }
    unsigned Short()
    {
        unsigned char b[2];
        Bytes(b, 2);
        return b[0] | (b[1] << 8);
    }
    uint32_t Long()
    {
        unsigned char b[4];
        Bytes(b, 4);
        return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
    }
    double Real()
    {
        unsigned char b[8];
        Bytes(b, 8);
        return Finite(b);
    }
    // BS: a 2-bit code, then a short, a byte, or nothing (0, 256).
    unsigned BitShort()
    {
        switch (Bits(2))
        {
        case 0: return Short();
        case 1: return Bits(8);
        case 2: return 0;
        default: return 256;
        }
    }
    uint32_t BitLong()
    {
        switch (Bits(2))
        {
        case 0: return Long();
        case 1: return Bits(8);
        case 2: return 0;
        default: m_bFailed = true; return 0;
        }
    }
    double BitDouble()
    {
        switch (Bits(2))
        {
        case 0: return Real();
        case 1: return 1.0;
        case 2: return 0.0;
        default: m_bFailed = true; return 0.0;
        }
    }
    // DD: a change of some of the bytes of the value before.
    double BitDoubleFrom(double before)
    {
        unsigned char b[8];
        std::memcpy(b, &before, 8);
        switch (Bits(2))
        {
        case 0: return before;
        case 1: Bytes(b, 4); break;
        case 2: Bytes(b + 4, 2); Bytes(b, 4); break;
        default: Bytes(b, 8); break;
        }
        return Finite(b);
    }

private:
    double Finite(const unsigned char* b)
    {
        double value = 0.0;
        std::memcpy(&value, b, 8);
        if (!std::isfinite(value))
        {
            m_bFailed = true;
            return 0.0;
        }
        return value;
    }

    std::string_view m_bytes;
    size_t m_nBit = 0;
    bool m_bFailed = false;
};
}

// One primitive's data: little-endian values, texts padded to four bytes.
// Every read checks the bytes left first.
class AcDbProxyGraphics::Reader
{
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

    size_t Left() const { return m_bytes.size() - m_nPos; }
    std::string_view Rest() const { return m_bytes.substr(m_nPos); }

    bool Long(uint32_t& value)
    {
        if (Left() < 4)
            return false;
        const auto* b = reinterpret_cast<const unsigned char*>(m_bytes.data() + m_nPos);
        value = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
        m_nPos += 4;
        return true;
    }
    bool Real(double& value)
    {
        if (Left() < 8)
            return false;
        std::memcpy(&value, m_bytes.data() + m_nPos, 8);
        m_nPos += 8;
        return std::isfinite(value);
    }
    bool Point(AcGePoint3d& p) { return Real(p.x) && Real(p.y) && Real(p.z); }
    bool Vector(AcGeVector3d& v) { return Real(v.x) && Real(v.y) && Real(v.z); }
    // A text ended by a zero byte, the next value at a multiple of four.
    bool Text(std::string& text)
    {
        const size_t end = m_bytes.find('\0', m_nPos);
        if (end == std::string_view::npos)
            return false;
        text.assign(m_bytes.substr(m_nPos, end - m_nPos));
        return SkipTo(end + 1);
    }
    // UTF-16LE ended by a zero unit.
    bool WideText(std::wstring& text)
    {
        text.clear();
        for (size_t at = m_nPos; at + 2 <= m_bytes.size(); at += 2)
        {
            const auto* b = reinterpret_cast<const unsigned char*>(m_bytes.data() + at);
            const unsigned unit = b[0] | (b[1] << 8);
            if (unit == 0)
                return Units(text) && SkipTo(at + 2);
            text.push_back(static_cast<wchar_t>(unit));
        }
        return false;
    }

private:
    bool SkipTo(size_t at)
    {
        at = (at + 3) & ~static_cast<size_t>(3);
        m_nPos = std::min(at, m_bytes.size());
        return true;
    }
    // Surrogate pairs joined; a lone half stands as U+FFFD.
    static bool Units(std::wstring& text)
    {
        std::wstring joined;
        for (size_t k = 0; k < text.size(); ++k)
        {
            const unsigned unit = static_cast<unsigned>(text[k]);
            if (unit >= 0xD800 && unit < 0xDC00 && k + 1 < text.size() && text[k + 1] >= 0xDC00 &&
                text[k + 1] < 0xE000)
            {
                joined.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (text[k + 1] - 0xDC00)));
                ++k;
            }
            else
                joined.push_back(unit >= 0xD800 && unit < 0xE000 ? L'\xFFFD' : static_cast<wchar_t>(unit));
        }
        text.swap(joined);
        return true;
    }

    std::string_view m_bytes;
    size_t m_nPos = 0;
};

AcDbProxyGraphics::AcDbProxyGraphics(std::string_view bytes, const CDxfCodePage& codePage, bool rawPoints)
    : m_pCodePage(&codePage), m_bRawPoints(rawPoints)
{
    Decode(bytes);
    m_pCodePage = nullptr;
}

bool AcDbProxyGraphics::Fail(Stop stop)
{
    m_stop = stop;
    return false;
}

void AcDbProxyGraphics::Decode(std::string_view bytes)
{
    Reader header(bytes);
    uint32_t total = 0, count = 0;
    if (!header.Long(total) || !header.Long(count) || total < 8)
    {
        m_stop = bytes.empty() ? kComplete : kDamaged;
        return;
    }
    // A stream that says it is longer than what is stored is read as far
    // as it goes, and ends damaged where a primitive runs past it.
    const size_t end = std::min<size_t>(total, bytes.size());
    size_t at = 8;
    for (uint32_t k = 0; k < count; ++k)
    {
        Reader head(bytes.substr(at, end - at));
        uint32_t size = 0, type = 0;
        if (!head.Long(size) || !head.Long(type))
        {
            m_stop = kDamaged;   // fewer primitives than the header counts
            return;
        }
        if (size < 8 || size > end - at)
        {
            m_stop = kDamaged;
            m_nStopCode = type;
            return;
        }
        Reader data(bytes.substr(at + 8, size - 8));
        if (!Read(type, data))
        {
            m_nStopCode = type;
            return;
        }
        at += size;
    }
}

bool AcDbProxyGraphics::Read(unsigned type, Reader& data)
{
    switch (type)
    {
    case kPolylineCode: return Lines(data, false, false);
    case kPolylineNormal: return Lines(data, false, true);
    case kPolygon: return Lines(data, true, false);
    case kMesh: return Mesh(data);
    case kShell: return Shell(data);
    case kCircle: return Circle(data);
    case kCircularArc: return Arc(data);
    case kCircle3P: return ThreePoints(data, true);
    case kArc3P: return ThreePoints(data, false);
    case kLightPolyline: return LightPolyline(data);
    case kTextCode: return Text(data, false, false);
    case kText2: return Text(data, false, true);
    case kUnicodeText: return Text(data, true, false);
    case kUnicodeText2: return Text(data, true, true);
    default: return Attribute(type, data);
    }
}

bool AcDbProxyGraphics::Attribute(unsigned type, Reader& data)
{
    uint32_t value = 0;
    switch (type)
    {
    // What changes neither the lines nor their colours: the box the
    // application computed (the primitives give it), markers, linetype
    // scale, thickness, plot styles and materials.
    case kExtents:
    case kMarker:
    case kLtScale:
    case kThickness:
    case kPlotStyle:
    case kMaterial:
    case kMapper:
        return true;
    case kPushTransform:
    {
        // Row by row; a perspective row is no model transform and is read
        // as the affine one.
        AcGeMatrix3d m;
        double ignored = 0.0;
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col)
                if (!data.Real(row < 3 ? m.entry[row][col] : ignored))
                    return Fail(kDamaged);
        if (m_transforms.size() >= kMaxTransforms)
            return Fail(kTooLarge);
        m_transforms.push_back(m_transforms.empty() ? m : m_transforms.back() * m);
        return true;
    }
    case kPopTransform:
        if (!m_transforms.empty())
            m_transforms.pop_back();
        return true;
    case kColor:
    case kLayer:
    case kLinetype:
    case kFill:
    case kTrueColor:
    case kLineWeight:
        break;
    default:
        return Fail(kUnknown);
    }
    if (!data.Long(value))
        return Fail(kDamaged);
    const auto index = static_cast<int>(std::min<uint32_t>(value, INT_MAX));
    switch (type)
    {
    case kColor:
        if (value <= 256)
        {
            m_traits.color = index;
            m_traits.trueColor = -1;
        }
        break;
    case kLayer: m_traits.layer = index; break;
    case kLinetype: m_traits.linetype = index; break;
    case kFill: m_traits.fill = value != 0; break;
    case kTrueColor:
        // The colour's kind in the high byte: by layer, by block, an RGB
        // or an index.
        switch (value >> 24)
        {
        case 0xC0: m_traits.color = 256; m_traits.trueColor = -1; break;
        case 0xC1: m_traits.color = 0; m_traits.trueColor = -1; break;
        case 0xC2: m_traits.trueColor = value & 0xFFFFFF; break;
        case 0xC3: m_traits.color = static_cast<int>(value & 0xFF); m_traits.trueColor = -1; break;
        default: break;
        }
        break;
    case kLineWeight:
    {
        const auto weight = static_cast<int32_t>(value);
        if (weight >= -3 && weight <= 211)
            m_traits.lineWeight = weight;
        break;
    }
    default: break;
    }
    return true;
}

bool AcDbProxyGraphics::Keep(Primitive primitive)
{
    // An arc or a text counts as one vertex, so the primitives kept are
    // bounded too.
    const size_t vertices = std::max<size_t>(primitive.points.size(), 1);
    if (m_nVertices + vertices > kMaxVertices)
        return Fail(kTooLarge);
    m_nVertices += vertices;
    primitive.traits = m_traits;
    if (!m_transforms.empty())
        primitive.toWorld = m_transforms.back() * primitive.toWorld;
    m_primitives.push_back(std::move(primitive));
    return true;
}

bool AcDbProxyGraphics::Lines(Reader& data, bool closed, bool withNormal)
{
    uint32_t count = 0;
    if (!data.Long(count) || data.Left() / 24 < static_cast<uint64_t>(count) + (withNormal ? 1 : 0))
        return Fail(kDamaged);
    if (count == 0)
        return true;
    if (m_nVertices + count > kMaxVertices)
        return Fail(kTooLarge);
    Primitive line;
    line.points.resize(count);
    for (AcGePoint3d& point : line.points)
        if (!data.Point(point))
            return Fail(kDamaged);
    line.closed = closed;
    line.filled = closed && m_traits.fill && count > 2;
    return Keep(std::move(line));
}

// The points a solid's faces index, each checked against the bytes left
// before any is kept.
bool AcDbProxyGraphics::Vertices(Reader& data, uint64_t count, std::vector<AcGePoint3d>& points)
{
    if (data.Left() / 24 < count)
        return Fail(kDamaged);
    points.resize(count);
    for (AcGePoint3d& point : points)
        if (!data.Point(point))
            return Fail(kDamaged);
    return true;
}

bool AcDbProxyGraphics::Face(std::vector<AcGePoint3d> points, bool hole)
{
    Primitive face;
    face.closed = points.size() > 2;
    face.filled = face.closed && !hole && m_traits.fill;
    face.points = std::move(points);
    return Keep(std::move(face));
}

// A shell: its vertices, then its faces as a list of numbers, each face its
// count of corners (negative for a hole in the face before) and their
// places in the vertices; what follows (edge, face and vertex data) draws
// nothing more. Each face is drawn as its outline.
bool AcDbProxyGraphics::Shell(Reader& data)
{
    uint32_t count = 0, entries = 0;
    std::vector<AcGePoint3d> vertices;
    if (!data.Long(count) || !Vertices(data, count, vertices) || !data.Long(entries) || data.Left() / 4 < entries)
        return Fail(kDamaged);
    // The corners kept are fewer than the entries.
    if (m_nVertices + entries > kMaxVertices)
        return Fail(kTooLarge);
    for (uint32_t k = 0; k < entries;)
    {
        uint32_t corners = 0;
        data.Long(corners);
        const int64_t signedCorners = static_cast<int32_t>(corners);
        const uint64_t n = static_cast<uint64_t>(signedCorners < 0 ? -signedCorners : signedCorners);
        if (n > entries - k - 1)
            return Fail(kDamaged);
        std::vector<AcGePoint3d> face(n);
        for (AcGePoint3d& corner : face)
        {
            uint32_t index = 0;
            data.Long(index);
            if (index >= vertices.size())
                return Fail(kDamaged);
            corner = vertices[index];
        }
        k += static_cast<uint32_t>(n) + 1;
        if (n > 0 && !Face(std::move(face), signedCorners < 0))
            return false;
    }
    return true;
}

// A mesh: rows times columns vertices, row by row, and the four-sided
// faces between neighbours; the edge, face and vertex data after them
// draw nothing more.
bool AcDbProxyGraphics::Mesh(Reader& data)
{
    uint32_t rows = 0, columns = 0;
    std::vector<AcGePoint3d> vertices;
    if (!data.Long(rows) || !data.Long(columns) ||
        !Vertices(data, static_cast<uint64_t>(rows) * columns, vertices))
        return Fail(kDamaged);
    if (m_nVertices + 4 * (static_cast<uint64_t>(std::max(rows, 1u)) - 1) * (std::max(columns, 1u) - 1) > kMaxVertices)
        return Fail(kTooLarge);
    auto at = [&](uint32_t row, uint32_t column) { return vertices[static_cast<size_t>(row) * columns + column]; };
    // A mesh of one row or one column has no faces: its vertices are drawn
    // as the line they make.
    if (rows < 2 || columns < 2)
    {
        Primitive line;
        line.points = std::move(vertices);
        return line.points.empty() || Keep(std::move(line));
    }
    for (uint32_t row = 0; row + 1 < rows; ++row)
        for (uint32_t column = 0; column + 1 < columns; ++column)
            if (!Face({at(row, column), at(row, column + 1), at(row + 1, column + 1), at(row + 1, column)}, false))
                return false;
    return true;
}

bool AcDbProxyGraphics::Circle(Reader& data)
{
    AcGePoint3d center;
    AcGeVector3d normal, x, y, z;
    double radius = 0.0;
    if (!data.Point(center) || !data.Real(radius) || !data.Vector(normal))
        return Fail(kDamaged);
    PlaneAxes(normal, AcGeVector3d(), x, y, z);
    Primitive circle;
    circle.kind = kArc;
    circle.toWorld = Frame(center, x, y, z);
    circle.radius = std::fabs(radius);
    circle.sweep = 2 * kPi;
    circle.closed = true;
    circle.filled = m_traits.fill;
    return Keep(std::move(circle));
}

bool AcDbProxyGraphics::Arc(Reader& data)
{
    AcGePoint3d center;
    AcGeVector3d normal, start, x, y, z;
    double radius = 0.0, sweep = 0.0;
    if (!data.Point(center) || !data.Real(radius) || !data.Vector(normal) || !data.Vector(start) ||
        !data.Real(sweep))
        return Fail(kDamaged);
    PlaneAxes(normal, start, x, y, z);
    Primitive arc;
    arc.kind = kArc;
    arc.toWorld = Frame(center, x, y, z);
    arc.radius = std::fabs(radius);
    arc.sweep = std::max(-2 * kPi, std::min(2 * kPi, sweep));
    return Keep(std::move(arc));
}

// The circle through three points, or the arc from the first through the
// second to the third; three points on one line are drawn as lines.
bool AcDbProxyGraphics::ThreePoints(Reader& data, bool whole)
{
    AcGePoint3d p[3];
    for (AcGePoint3d& point : p)
        if (!data.Point(point))
            return Fail(kDamaged);
    const AcGeVector3d a = p[1] - p[0], b = p[2] - p[0];
    const AcGeVector3d n = a.crossProduct(b);
    const double nn = n.dotProduct(n);
    if (!(nn > 1e-20 * a.dotProduct(a) * b.dotProduct(b)))
    {
        Primitive line;
        line.points = {p[0], p[1], p[2]};
        return Keep(std::move(line));
    }
    // The centre from the two chords' perpendicular bisectors in the plane.
    const AcGeVector3d toCenter =
        (n.crossProduct(a) * b.dotProduct(b) + b.crossProduct(n) * a.dotProduct(a)) * (0.5 / nn);
    const AcGePoint3d center = p[0] + toCenter;
    AcGeVector3d x, y, z;
    PlaneAxes(n, p[0] - center, x, y, z);
    Primitive arc;
    arc.kind = kArc;
    arc.toWorld = Frame(center, x, y, z);
    arc.radius = toCenter.length();
    if (whole)
    {
        arc.sweep = 2 * kPi;
        arc.closed = true;
        arc.filled = m_traits.fill;
    }
    else
    {
        const AcGeVector3d end = p[2] - center;
        arc.sweep = std::atan2(end.dotProduct(y), end.dotProduct(x));
        if (arc.sweep < 0)
            arc.sweep += 2 * kPi;
    }
    return Keep(std::move(arc));
}

// A light polyline in the drawing format's bit codes, behind its byte
// count: flags, the values they announce, counts, then the vertices (each
// after the first as a change of the one before, from R2000 on), bulges,
// vertex ids and widths.
bool AcDbProxyGraphics::LightPolyline(Reader& data)
{
    uint32_t size = 0;
    if (!data.Long(size) || size > data.Left())
        return Fail(kDamaged);
    BitReader bits(data.Rest().substr(0, size));
    const unsigned flags = bits.BitShort();
    double elevation = 0.0;
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    if (flags & 4)
        bits.BitDouble();   // constant width, not drawn
    if (flags & 8)
        elevation = bits.BitDouble();
    if (flags & 2)
        bits.BitDouble();   // thickness
    if (flags & 1)
        normal = AcGeVector3d(bits.BitDouble(), bits.BitDouble(), bits.BitDouble());
    const uint32_t points = bits.BitLong();
    const uint32_t bulges = flags & 16 ? bits.BitLong() : 0;
    const uint32_t ids = flags & 1024 ? bits.BitLong() : 0;
    const uint32_t widths = flags & 32 ? bits.BitLong() : 0;
    // Every value takes two bits at least: a count the bits left cannot
    // hold is damage, found before anything is kept.
    const size_t left = bits.BitsLeft() / 2;
    if (bits.Failed() || points > left || bulges > left || ids > left || widths > left ||
        static_cast<uint64_t>(points) * 2 + bulges + ids + static_cast<uint64_t>(widths) * 2 > left)
        return Fail(kDamaged);
    if (m_nVertices + points > kMaxVertices)
        return Fail(kTooLarge);
    Primitive line;
    line.points.reserve(points);
    double x = 0.0, y = 0.0;
    for (uint32_t k = 0; k < points; ++k)
    {
        if (k == 0 || m_bRawPoints)
        {
            x = bits.Real();
            y = bits.Real();
        }
        else
        {
            x = bits.BitDoubleFrom(x);
            y = bits.BitDoubleFrom(y);
        }
        line.points.emplace_back(x, y, elevation);
    }
    if (bulges)
    {
        line.bulges.assign(points, 0.0);
        for (uint32_t k = 0; k < bulges; ++k)
        {
            const double bulge = bits.BitDouble();
            if (k < points)
                line.bulges[k] = bulge;
        }
    }
    if (bits.Failed())
        return Fail(kDamaged);
    line.closed = (flags & 512) != 0;
    line.filled = line.closed && m_traits.fill && points > 2;
    line.toWorld = AcGeMatrix3d::planeToWorld(normal);
    return Keep(std::move(line));
}

// Texts: the start of the baseline, the plane's normal and the baseline's
// direction; then height, width factor and oblique angle with the text
// (first kind), or the text, its size, and those with the tracking, the
// mirror and style flags and the font files (second kind).
bool AcDbProxyGraphics::Text(Reader& data, bool unicode, bool second)
{
    AcGePoint3d position;
    AcGeVector3d normal, direction;
    if (!data.Point(position) || !data.Vector(normal) || !data.Vector(direction))
        return Fail(kDamaged);
    Primitive text;
    text.kind = kText;
    std::string bytes;
    auto readText = [&](std::wstring& out) {
        if (unicode)
            return data.WideText(out);
        if (!data.Text(bytes))
            return false;
        m_pCodePage->Decode(bytes, out);
        return true;
    };
    bool backward = false, upsideDown = false;
    if (!second)
    {
        if (!data.Real(text.height) || !data.Real(text.widthFactor) || !data.Real(text.oblique) ||
            !readText(text.text))
            return Fail(kDamaged);
    }
    else
    {
        uint32_t flags[5] = {};
        uint32_t ignored = 0;
        double tracking = 0.0;
        if (!readText(text.text) || !data.Long(ignored) || !data.Long(ignored) || !data.Real(text.height) ||
            !data.Real(text.widthFactor) || !data.Real(text.oblique) || !data.Real(tracking))
            return Fail(kDamaged);
        for (uint32_t& flag : flags)
            if (!data.Long(flag))
                return Fail(kDamaged);
        backward = flags[0] != 0;
        upsideDown = flags[1] != 0;
        std::wstring typeface, bigFont;
        for (int k = 0; unicode && k < 4; ++k)
            if (!data.Long(ignored))   // bold, italic, character set, pitch
                return Fail(kDamaged);
        if ((unicode && !readText(typeface)) || !readText(text.font) || !readText(bigFont))
            return Fail(kDamaged);
    }
    AcGeVector3d x, y, z;
    PlaneAxes(normal, direction, x, y, z);
    text.toWorld = Frame(position, backward ? -x : x, upsideDown ? -y : y, z);
    return Keep(std::move(text));
}

void AcDbProxyGraphics::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform) const
{
    for (const Primitive& primitive : m_primitives)
    {
        const AcGeMatrix3d toWorld = xform * primitive.toWorld;
        switch (primitive.kind)
        {
        case kPolyline:
        {
            const std::vector<AcGePoint3d>& points = primitive.points;
            for (size_t k = 0; k < points.size(); ++k)
            {
                const bool last = k + 1 == points.size();
                const double bulge = primitive.bulges.empty() ? 0.0 : primitive.bulges[k];
                if (last && !primitive.closed)
                    AcDbGeomExtents::AddPoint(extents, toWorld, points[k]);
                else
                    AcDbGeomExtents::AddBulge(extents, toWorld, points[k], points[last ? 0 : k + 1], bulge);
            }
            break;
        }
        case kArc:
            AcDbGeomExtents::AddEllipticArc(extents, toWorld, AcGePoint3d::kOrigin,
                                            AcGeVector3d(primitive.radius, 0, 0), AcGeVector3d(0, primitive.radius, 0),
                                            std::min(0.0, primitive.sweep), std::max(0.0, primitive.sweep));
            break;
        case kText:
        {
            const size_t length = AcDbTextExtents::TextLength(primitive.text);
            if (length > 0 && primitive.height > 0)
                AcDbTextExtents::AddBox(extents, toWorld, 0.0, 0.0,
                                        static_cast<double>(length) * primitive.height * primitive.widthFactor,
                                        primitive.height, primitive.oblique);
            break;
        }
        }
    }
}
