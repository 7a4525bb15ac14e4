#pragma once
#include <base/AcDbExtents.h>
#include <base/AcGeMatrix3d.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CDxfCodePage;

// The pictures a proxy entity carries for readers that lack its class: a
// stream of primitives (lines, polygons, circles, arcs, light polylines,
// texts, the faces of shells and meshes) with the changes of colour, layer,
// linetype, lineweight and fill between them, as its application drew it.
//
// The stream is a header (its size, its count of primitives) and then each
// primitive as its size, its type code and its data, little-endian. It is
// read as far as it can be: a primitive of a kind not read here, one whose
// size or data does not fit the bytes left, or one holding a number that
// is no number, ends the decode there, and stopCode() names it. Every count
// is checked against the bytes that would hold it before anything is kept,
// so a hostile stream costs no more than its own size.
class AcDbProxyGraphics
{
public:
    // A trait the stream has not set: the entity's own.
    static constexpr int kOwn = INT_MIN;

    struct Traits
    {
        int color = kOwn;       // 0 ByBlock, 1..255, 256 ByLayer
        long long trueColor = -1;   // 0xRRGGBB
        int layer = kOwn;       // position in the drawing's layer table
        int linetype = kOwn;    // position in the drawing's linetype table
        int lineWeight = kOwn;  // hundredths of a millimetre; -1 ByLayer, -2 ByBlock, -3 default
        bool fill = false;
    };

    enum Kind
    {
        kPolyline,   // points, with a bulge each when bulges is not empty
        kArc,        // radius long from the origin, from the x axis through sweep radians
        kText,       // on the x axis from the origin, up along y
    };

    // Each primitive in a plane of its own, which toWorld brings to the
    // entity's coordinates (its block's).
    struct Primitive
    {
        Kind kind = kPolyline;
        Traits traits;
        AcGeMatrix3d toWorld;
        std::vector<AcGePoint3d> points;
        std::vector<double> bulges;
        bool closed = false;
        bool filled = false;   // a closed outline drawn filled
        double radius = 0.0;
        double sweep = 0.0;    // negative turns clockwise
        std::wstring text;
        double height = 0.0;
        double widthFactor = 1.0;
        double oblique = 0.0;  // radians
        std::wstring font;     // the font file a text names, if any
    };

    // Why a decode ended before the end of the stream.
    enum Stop
    {
        kComplete,
        kUnknown,     // a primitive of a kind not read here
        kDamaged,     // a size or count the bytes do not hold, or no number
        kTooLarge,    // more vertices than kMaxVertices
    };

    // Vertices kept from one stream at most (an arc or a text counting
    // one), so a polyline of bit codes that claim a vertex in every few
    // bits cannot take the memory.
    static constexpr size_t kMaxVertices = 1000000;
    // Model transforms pushed and not yet popped, at most.
    static constexpr size_t kMaxTransforms = 64;

    // bytes: the stream as stored. codePage: the encoding of texts that
    // are not in Unicode (the drawing's $DWGCODEPAGE); rawPoints: light
    // polylines store every vertex whole (R13 and R14) instead of as a
    // change from the one before.
    AcDbProxyGraphics(std::string_view bytes, const CDxfCodePage& codePage, bool rawPoints);

    const std::vector<Primitive>& primitives() const { return m_primitives; }
    Stop stop() const { return m_stop; }
    // The type code of the primitive the decode ended at; 0 when complete
    // or when the header itself was damaged.
    unsigned stopCode() const { return m_nStopCode; }

    // The box of the primitives after xform (texts by the extents' font
    // rule), added to extents.
    void addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform) const;

private:
    class Reader;
    void Decode(std::string_view bytes);
    // False ends the decode; m_stop says why.
    bool Read(unsigned type, Reader& data);
    bool Attribute(unsigned type, Reader& data);
    bool Lines(Reader& data, bool closed, bool withNormal);
    bool Vertices(Reader& data, uint64_t count, std::vector<AcGePoint3d>& points);
    // A face's outline, filled as the fill says unless it is a hole.
    bool Face(std::vector<AcGePoint3d> points, bool hole);
    bool Shell(Reader& data);
    bool Mesh(Reader& data);
    bool Circle(Reader& data);
    bool Arc(Reader& data);
    bool ThreePoints(Reader& data, bool whole);
    bool LightPolyline(Reader& data);
    bool Text(Reader& data, bool unicode, bool second);
    bool Keep(Primitive primitive);
    bool Fail(Stop stop);

    const CDxfCodePage* m_pCodePage;   // while decoding
    bool m_bRawPoints;
    Traits m_traits;
    std::vector<AcGeMatrix3d> m_transforms;   // pushed model transforms, composed
    std::vector<Primitive> m_primitives;
    size_t m_nVertices = 0;
    Stop m_stop = kComplete;
    unsigned m_nStopCode = 0;
};
