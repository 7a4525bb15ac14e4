// Proxy entities' pictures: a stream written here primitive by primitive is
// read back as its primitives with the traits set before each, boxed as the
// primitives lie; streams that lie about their sizes or counts, or carry a
// primitive not read, end there without reading past their bytes.
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbProxyEntity.h>
#include <acdb/AcDbProxyGraphics.h>
#include <dxf/CDxfCodePage.h>
#include <dxf/CDxfDocument.h>
#include <dxf/CDxfObject.h>
#include <dxf/CDxfSection.h>
#include "CAcDbFixture.h"
#include "CProxyStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace
{
using F = CAcDbFixture;
using P = CProxyStream;
using G = AcDbProxyGraphics;

constexpr double kPi = 3.14159265358979323846;

G Decode(const std::string& bytes, const char* codePage = "ANSI_936")
{
    CDxfCodePage page;
    EXPECT_TRUE(page.Select(codePage, 1018));
    return G(bytes, page, false);
}

AcGePoint3d At(const G::Primitive& primitive, const AcGePoint3d& p)
{
    AcGePoint3d world = p;
    return world.transformBy(primitive.toWorld);
}

void ExpectBox(const AcDbExtents& box, double x0, double y0, double x1, double y1)
{
    EXPECT_NEAR(box.minPoint().x, x0, 1e-9);
    EXPECT_NEAR(box.minPoint().y, y0, 1e-9);
    EXPECT_NEAR(box.maxPoint().x, x1, 1e-9);
    EXPECT_NEAR(box.maxPoint().y, y1, 1e-9);
}
}

TEST(CAcDbProxyTest, RecordedPrimitivesComeBackWithTheirTraitsAndBox)
{
    P stream;
    stream.Lines({{0, 0}, {10, 0}})
        .Color(1)
        .Arc(10, 5, 5, 0, -1, kPi)                    // the right half, from the bottom up
        .Layer(2)
        .Fill(true)
        .Lines({{0, 10}, {2, 10}, {2, 12}}, true)
        .Fill(false)
        .Attribute(22, 0xC2102030)                   // a true colour
        .Text(0, 20, 2.5, "\xB5\xD8\xCD\xBC")       // "地图" in GBK
        .Attribute(23, static_cast<uint32_t>(-2))    // lineweight ByBlock
        .UnicodeText(0, 30, 1, u"轴1")
        .Circle(-3, 0, 1)
        .LightPolyline({{20, 0, 1}, {30, 0, 0}}, false);   // a half circle below the chord
    const G graphics = Decode(stream.Bytes());
    EXPECT_EQ(graphics.stop(), G::kComplete);
    const std::vector<G::Primitive>& p = graphics.primitives();
    ASSERT_EQ(p.size(), 7u);

    EXPECT_EQ(p[0].kind, G::kPolyline);
    EXPECT_EQ(p[0].points.size(), 2u);
    EXPECT_EQ(p[0].traits.color, G::kOwn);
    EXPECT_EQ(p[0].traits.layer, G::kOwn);

    EXPECT_EQ(p[1].kind, G::kArc);
    EXPECT_EQ(p[1].traits.color, 1);
    EXPECT_NEAR(p[1].radius, 5, 1e-12);
    EXPECT_NEAR(p[1].sweep, kPi, 1e-12);
    EXPECT_TRUE(At(p[1], {5, 0, 0}).isEqualTo({10, 0, 0}));   // starts at the bottom

    EXPECT_EQ(p[2].kind, G::kPolyline);
    EXPECT_TRUE(p[2].closed && p[2].filled);
    EXPECT_EQ(p[2].traits.layer, 2);
    EXPECT_EQ(p[2].traits.color, 1);

    EXPECT_EQ(p[3].kind, G::kText);
    EXPECT_EQ(p[3].text, L"地图");
    EXPECT_EQ(p[3].font, L"txt.shx");
    EXPECT_EQ(p[3].traits.trueColor, 0x102030);
    EXPECT_FALSE(p[3].traits.fill);
    EXPECT_DOUBLE_EQ(p[3].height, 2.5);

    EXPECT_EQ(p[4].text, L"轴1");
    EXPECT_EQ(p[4].traits.lineWeight, -2);
    EXPECT_TRUE(At(p[4], {0, 0, 0}).isEqualTo({0, 30, 0}));

    EXPECT_EQ(p[5].kind, G::kArc);
    EXPECT_TRUE(p[5].closed);

    EXPECT_EQ(p[6].kind, G::kPolyline);
    ASSERT_EQ(p[6].bulges.size(), 2u);
    EXPECT_DOUBLE_EQ(p[6].bulges[0], 1.0);
    EXPECT_TRUE(p[6].points[1].isEqualTo({30, 0, 0}));

    // Left: the circle at -3 (radius 1); right: the half arc at 15 and the
    // light polyline's chord ending at 30; down: its half circle of radius
    // 5; up: the text "轴1", one high, at 30.
    AcDbExtents box;
    graphics.addExtents(box, AcGeMatrix3d::kIdentity);
    ExpectBox(box, -4, -5, 30, 31);
}

// An arc turns about its normal: one whose normal points down, or whose
// sweep is negative, runs clockwise as seen from above; three points give
// the arc through them.
TEST(CAcDbProxyTest, ArcsTurnAboutTheirNormal)
{
    const struct
    {
        const char* name;
        P stream;
        double x0, y0, x1, y1;
    } cases[] = {
        {"up", P().Arc(0, 0, 1, 1, 0, kPi / 2), 0, 0, 1, 1},
        {"down", P().Arc(0, 0, 1, 1, 0, kPi / 2, -1), 0, -1, 1, 0},
        {"negative sweep", P().Arc(0, 0, 1, 1, 0, -kPi / 2), 0, -1, 1, 0},
        {"three points", P().Add(5, P::Point(1, 0) + P::Point(0, 1) + P::Point(-1, 0) + P::Long(0)), -1, 0, 1, 1},
        {"three points clockwise", P().Add(5, P::Point(-1, 0) + P::Point(0, -1) + P::Point(1, 0) + P::Long(0)), -1, -1,
         1, 0},
        {"circle by three points", P().Add(3, P::Point(1, 0) + P::Point(0, 1) + P::Point(-1, 0)), -1, -1, 1, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const G graphics = Decode(c.stream.Bytes());
        ASSERT_EQ(graphics.primitives().size(), 1u);
        AcDbExtents box;
        graphics.addExtents(box, AcGeMatrix3d::kIdentity);
        ExpectBox(box, c.x0, c.y0, c.x1, c.y1);
    }
}

// A model transform pushed moves what follows until it is popped.
TEST(CAcDbProxyTest, PushedTransformsMoveThePrimitivesUntilPopped)
{
    std::string move = P::Real(1) + P::Real(0) + P::Real(0) + P::Real(100) + P::Real(0) + P::Real(1) + P::Real(0) +
                       P::Real(50) + P::Real(0) + P::Real(0) + P::Real(1) + P::Real(0) + P::Real(0) + P::Real(0) +
                       P::Real(0) + P::Real(1);
    P stream;
    stream.Add(29, move).Lines({{0, 0}, {1, 1}}).Add(31, "").Lines({{0, 0}, {1, 1}});
    const G graphics = Decode(stream.Bytes());
    ASSERT_EQ(graphics.primitives().size(), 2u);
    AcDbExtents box;
    graphics.addExtents(box, AcGeMatrix3d::kIdentity);
    ExpectBox(box, 0, 0, 101, 51);
}

// Solids are drawn as their faces' outlines, filled where the fill says so
// (a hole never): a column as an architectural application writes it, its
// shell after layer, colour, marker, material and fill changes, then the
// polylines around it; and a mesh's four-sided faces.
TEST(CAcDbProxyTest, ShellsAndMeshesAreDrawnAsTheirFaces)
{
    const std::vector<std::pair<double, double>> square = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {1, 1}, {2, 1}, {2, 2}};
    P column;
    column.Layer(1).Color(8).Attribute(19, 0).Attribute(34, 0).Fill(true)
        .Shell(square, {{4, 0, 1, 2, 3}, {-3, 4, 5, 6}, {3, 0, 1, 4}})
        .Fill(false);
    for (int k = 0; k < 4; ++k)
        column.Lines({{-1.0 - k, -1.0 - k}, {5.0 + k, -1.0 - k}});
    const struct
    {
        const char* name;
        std::string bytes;
        // Per face kept: its corners and whether it is filled.
        std::vector<std::pair<size_t, bool>> faces;
        double x0, y0, x1, y1;
    } cases[] = {
        {"column", column.Bytes(), {{4, true}, {3, false}, {3, true}, {2, false}, {2, false}, {2, false}, {2, false}},
         -4, -4, 8, 4},
        {"mesh of two rows", P().Fill(true).Mesh(2, 3, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 3}}).Bytes(),
         {{4, true}, {4, true}}, 0, 0, 2, 3},
        {"mesh of one row", P().Mesh(1, 3, {{0, 0}, {5, 1}, {2, 2}}).Bytes(), {{3, false}}, 0, 0, 5, 2},
        {"shell without faces", P().Shell(square, {}).Bytes(), {}, 0, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const G graphics = Decode(c.bytes);
        EXPECT_EQ(graphics.stop(), G::kComplete);
        std::vector<std::pair<size_t, bool>> faces;
        for (const G::Primitive& primitive : graphics.primitives())
        {
            EXPECT_EQ(primitive.closed, primitive.points.size() > 2 && primitive.kind == G::kPolyline &&
                                            std::string(c.name) != "mesh of one row");
            faces.emplace_back(primitive.points.size(), primitive.filled);
        }
        EXPECT_EQ(faces, c.faces);
        AcDbExtents box;
        graphics.addExtents(box, AcGeMatrix3d::kIdentity);
        if (c.faces.empty())
            EXPECT_TRUE(box.isEmpty());
        else
            ExpectBox(box, c.x0, c.y0, c.x1, c.y1);
    }
    EXPECT_EQ(Decode(column.Bytes()).primitives().front().traits.layer, 1);
}

// Whatever a stream claims, the decode keeps what it read before the claim
// it cannot hold and says where it stopped; nothing is read past the
// bytes, and no count is believed before the bytes are there.
TEST(CAcDbProxyTest, DamagedAndHostileStreamsEndWhereTheyCannotBeRead)
{
    const P line = P().Lines({{0, 0}, {5, 5}});
    const std::string one = line.Bytes();
    std::string unterminated = P().Lines({{0, 0}, {5, 5}}).Add(11, P::Point(0, 0) + P::Point(0, 0, 1) + P::Point(1, 0) + "ABCD").Bytes();
    const struct
    {
        const char* name;
        std::string bytes;
        size_t kept;
        G::Stop stop;
        unsigned code;
    } cases[] = {
        {"whole", one, 1, G::kComplete, 0},
        {"empty", "", 0, G::kComplete, 0},
        {"header cut", one.substr(0, 6), 0, G::kDamaged, 0},
        {"size past the end", one.substr(0, one.size() - 8), 0, G::kDamaged, 6},
        {"header longer than the bytes", P().Lines({{0, 0}, {5, 5}}).Lines({{1, 1}, {2, 2}}).Bytes(4096).substr(0, one.size() + 20),
         1, G::kDamaged, 6},
        {"more primitives counted than there are", line.Bytes(-1, 0xFFFFFFFF), 1, G::kDamaged, 0},
        {"primitive size below its head", P().Add(6, "").Bytes().replace(8, 4, P::Long(4)), 0, G::kDamaged, 6},
        {"huge vertex count", P().Lines({{0, 0}, {5, 5}}).Add(6, P::Long(0x7FFFFFFF) + P::Point(1, 1)).Bytes(), 1,
         G::kDamaged, 6},
        {"count of a polygon past its data", P().Add(7, P::Long(3) + P::Point(0, 0) + P::Point(1, 1)).Bytes(), 0,
         G::kDamaged, 7},
        {"unknown primitive", P().Lines({{0, 0}, {5, 5}}).Add(27, P::Long(0)).Lines({{9, 9}, {10, 10}}).Bytes(), 1,
         G::kUnknown, 27},
        {"type code beyond any", P().Add(0xFFFFFFFF, "").Bytes(), 0, G::kUnknown, 0xFFFFFFFF},
        {"text without its end", unterminated, 1, G::kDamaged, 11},
        {"no number", P().Lines({{0, 0}, {std::nan(""), 1}}).Bytes(), 0, G::kDamaged, 6},
        {"infinite radius", P().Circle(0, 0, HUGE_VAL).Bytes(), 0, G::kDamaged, 2},
        {"light polyline claiming more bytes", P().Add(33, P::Long(1000) + P::Long(0)).Bytes(), 0, G::kDamaged, 33},
        {"light polyline counting a million vertices in a few bits",
         P().Add(33, P::Long(8) + std::string("\x84\x04\x20\xF0\x00\x00\x00\x00", 8)).Bytes(), 0, G::kDamaged, 33},
        {"colour past the data", P().Add(14, "").Bytes(), 0, G::kDamaged, 14},
        {"shell counting more vertices than its data", P().Add(9, P::Long(0x7FFFFFFF) + P::Point(1, 1)).Bytes(), 0,
         G::kDamaged, 9},
        {"shell counting more face entries than its data",
         P().Add(9, P::Long(1) + P::Point(1, 1) + P::Long(0x7FFFFFFF) + P::Long(1) + P::Long(0)).Bytes(), 0,
         G::kDamaged, 9},
        {"shell face past its list",
         P().Add(9, P::Long(1) + P::Point(1, 1) + P::Long(2) + P::Long(2) + P::Long(0) + P::Long(0)).Bytes(), 0,
         G::kDamaged, 9},
        {"shell hole of the most negative count",
         P().Add(9, P::Long(1) + P::Point(1, 1) + P::Long(2) + P::Long(0x80000000) + P::Long(0)).Bytes(), 0,
         G::kDamaged, 9},
        {"shell face naming a vertex it lacks",
         P().Shell({{0, 0}, {1, 1}}, {{2, 0, 1}}).Shell({{0, 0}, {1, 1}}, {{2, 0, 2}}).Bytes(), 1, G::kDamaged, 9},
        {"mesh whose rows times columns overflow", P().Add(8, P::Long(0x10000) + P::Long(0x10000) + P::Point(1, 1)).Bytes(),
         0, G::kDamaged, 8},
        {"mesh of more faces than are kept",
         P().Add(8, P::Long(2) + P::Long(300000) + std::string(600000 * 24, '\0')).Bytes(), 0, G::kTooLarge, 8},
        // A million and one vertices, each after the first in four bits:
        // "as before" for x and for y.
        {"light polyline of more vertices than are kept",
         P().Add(33, P::Long(500021) + std::string("\x84\x14\x20\xF0", 4) + std::string(500017, '\0')).Bytes(), 0,
         G::kTooLarge, 33},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const G graphics = Decode(c.bytes);
        EXPECT_EQ(graphics.primitives().size(), c.kept);
        EXPECT_EQ(graphics.stop(), c.stop);
        EXPECT_EQ(graphics.stopCode(), c.code);
    }
}

// The entity reads its stream from the chunks after its byte count, not
// the entity data's chunks behind the bit count, and is boxed by it: so a
// window takes it.
TEST(CAcDbProxyTest, TheEntityIsBoxedByItsPictures)
{
    P stream;
    stream.Lines({{1, 2}, {40, 2}}).Circle(20, 10, 3);
    F::Tags proxy = P::Entity(stream.Bytes());
    // Entity data after the pictures, in chunks of the same code.
    proxy[proxy.size() - 4].second = "80";
    proxy.insert(proxy.end() - 3, {310, "00112233445566778899"});
    F::Drawing d;
    d.model = F::Join({proxy, P::Entity("")});
    AcDbDatabase db;
    ASSERT_EQ(db.readDxfBytes(F::R2000(d), L"proxy.dxf"), Acad::eOk);
    const std::vector<AcDbObjectId> ids = F::Entities(db.modelSpaceId());
    ASSERT_EQ(ids.size(), 2u);
    AcDbProxyEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, ids[0], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(entity->graphicsData(), stream.Bytes());
    AcDbExtents box;
    ASSERT_EQ(entity->getGeomExtents(box), Acad::eOk);
    ExpectBox(box, 1, 2, 40, 13);
    EXPECT_EQ(entity->layerAt(0), db.getRecordId(AcDb::kLayerTable, L"0"));
    EXPECT_TRUE(entity->layerAt(1000).isNull());
    entity->close();
    ASSERT_EQ(acdbOpenObject(entity, ids[1], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(entity->getGeomExtents(box), Acad::eNullExtents);
    entity->close();
}

// A copy keeps the proxy as written (its pictures, its data, the pointers
// it holds translated) and brings the class it names by its place among the
// classes, naming the class's place in the new drawing.
TEST(CAcDbProxyTest, AWriteBlockKeepsTheProxyAndItsClass)
{
    P stream;
    stream.Lines({{0, 0}, {5, 5}});
    F::Drawing d;
    F::Tags proxy = P::Entity(stream.Bytes());
    for (auto& tag : proxy)
        if (tag.first == 91)
            tag.second = "501";
    d.model = proxy;
    std::string bytes = F::R2000(d);
    // Tags as the fixture writes them: codes three wide.
    auto tags = [](std::initializer_list<std::pair<int, std::string>> list) {
        std::string text;
        for (const auto& [code, value] : list)
        {
            char head[8];
            std::snprintf(head, sizeof head, "%3d", code);
            text += head + std::string("\r\n") + value + "\r\n";
        }
        return text;
    };
    const std::string empty = tags({{0, "SECTION"}, {2, "CLASSES"}, {0, "ENDSEC"}});
    ASSERT_NE(bytes.find(empty), std::string::npos);
    auto record = [&](const std::string& name) {
        return tags({{0, "CLASS"}, {1, name}, {2, "TDb" + name}, {3, "Vertical"}, {90, "1"}, {91, "1"}, {280, "1"},
                     {281, "1"}});
    };
    bytes.replace(bytes.find(empty), empty.size(),
                  tags({{0, "SECTION"}, {2, "CLASSES"}}) + record("OTHER") + record("WALL") + tags({{0, "ENDSEC"}}));
    AcDbDatabase db;
    ASSERT_EQ(db.readDxfBytes(bytes, L"proxy.dxf"), Acad::eOk);
    std::unique_ptr<AcDbDatabase> out;
    ASSERT_EQ(db.wblock(out, F::Entities(db.modelSpaceId()), AcGePoint3d()), Acad::eOk);
    const std::vector<AcDbObjectId> copies = F::Entities(out->modelSpaceId());
    ASSERT_EQ(copies.size(), 1u);
    AcDbProxyEntity* copy = nullptr;
    ASSERT_EQ(acdbOpenObject(copy, copies[0], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(copy->graphicsData(), stream.Bytes());
    copy->close();
    const CDxfObject* written = out->document()->FindSection("ENTITIES")->GetObjects().front();
    ASSERT_TRUE(written->IsType("ACAD_PROXY_ENTITY"));
    EXPECT_EQ(written->GetInt(written->Find(91)), 500);
    const std::string saved = out->toBytes();
    EXPECT_NE(saved.find("TDbWALL"), std::string::npos);
    EXPECT_EQ(saved.find("OTHER"), std::string::npos);
    F::ExpectEzdxfClean(*out, bytes, "copy.dxf");
}
