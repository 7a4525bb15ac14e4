// Geometric extents of each kind of entity, worked out by hand: curves in
// rotated, mirrored (extrusion 0,0,-1) and nested references, single-line
// texts by their cell rule, paragraph texts by the widths of the face
// drawn, pictures, multilines and leaders by their corners,
// elements and points, and the entities that have no extent.
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbEntity.h>
#include <acdb/AcDbMText.h>
#include <acdb/AcDbMTextLayout.h>
#include <acdb/AcDbTextMetrics.h>
#include "CAcDbFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
using F = CAcDbFixture;
using Tags = F::Tags;

// One entity with the box it must report; blocks are written beside the model so that inserts and
// dimensions can find the block names they refer to.
struct Case
{
    const char* name;
    Tags entity;
    std::vector<F::Block> blocks;
    // Minimum corner (x0, y0) and maximum corner (x1, y1), checked within 1e-9; they are not
    // checked when empty is set, because the entity must then report null extents instead.
    double x0, y0, x1, y1;
    bool empty = false;
};

// Cosine and sine of 45°, used for the quarter arc turned 45° in the nested insert case.
const double r2 = std::sqrt(2.0) / 2.0;

// How wide a paragraph text's characters are, height tall, in the face
// drawn (Noto Sans CJK SC).
double W(const wchar_t* text, double height = 1.0)
{
    // Sums each character's advance in the sans face on its own, so widths add up: a line mixing
    // heights is W(L"AC") + W(L"BB", 2), and a width factor scales the sum.
    double width = 0.0;
    for (; *text; ++text)
        width += AcDbTextMetrics::Width(*text, AcDbTextMetrics::kSans, height);
    return width;
}

Tags Entity(const char* type, const char* subclass, Tags values)
{
    // Writes the type, the common entity marker, layer 0 and then the entity's own subclass
    // marker, so values must open with that subclass's group codes; a second subclass, as AcDbArc,
    // goes inside values.
    Tags tags = {{0, type}, {100, "AcDbEntity"}, {8, "0"}, {100, subclass}};
    tags.insert(tags.end(), values.begin(), values.end());
    return tags;
}

F::Block Block(const std::string& name, Tags entities, double x = 0, double y = 0)
{
    // Inserts place the block's base point at their insertion point, so a base of (1, 1) shifts
    // the contents by (-1, -1) before they are scaled and turned.
    F::Block block;
    block.name = name;
    block.entities = std::move(entities);
    block.baseX = x;
    block.baseY = y;
    return block;
}

// A clip point (px, py) maps to x = px + 0.5 and y = 8 - (py + 0.5), so the rectangle (1.5, 2.5)
// to (5.5, 6.5) becomes x 2..6 and y 5 down to 1, as the cases below expect.
Tags ClippedImage(const char* clipping, const std::vector<std::pair<double, double>>& pixels)
{
    // The picture sits at the origin with one unit per pixel along x and y and is 10 by 8 pixels;
    // code 71 picks a rectangular boundary for two points and a polygonal one otherwise, 91 counts
    // the points, and 280 switches clipping on or off.
    Tags values = {{10, "0"}, {20, "0"}, {30, "0"}, {11, "1"}, {21, "0"}, {31, "0"}, {12, "0"}, {22, "1"},
                   {32, "0"}, {13, "10"}, {23, "8"}, {70, "7"}, {280, clipping}, {281, "50"}, {282, "50"},
                   {283, "0"}, {71, pixels.size() == 2 ? "1" : "2"}, {91, std::to_string(pixels.size())}};
    // Clip points follow the header as 14/24 pairs, in the order given, which is the order of the
    // boundary.
    for (const auto& [x, y] : pixels)
        values.insert(values.end(), {{14, F::Num(x)}, {24, F::Num(y)}});
    return Entity("IMAGE", "AcDbRasterImage", values);
}

// Curves are boxed by their true path: the arc from 300° to 60° passes 0°, so x runs 0.5..1 and y
// ±sqrt(0.75); the ellipse's major axis (6, 8) with ratio 0.5 gives a minor axis of (-4, 3), so
// its half-widths are sqrt(36+16) and sqrt(64+9); a bulge of 1 from (0, 0) to (10, 0) is a half
// circle of radius 5 below the chord, and extrusion 0,0,-1 flips x; the spline's control point (5,
// 10) pulls the curve only to y 5.
std::vector<Case> Cases()
{
    // The block's contents span 1..3 both ways, so they span 0..2 about its base (1, 1); scaled by
    // 2 and turned 90°, (x, y) goes to (-2y, 2x), giving -4..0 by 0..4, then moved by (10, 10). In
    // the nested case the quarter arc turned 45° covers 45° to 135°, so x is ±r2 and y is r2..1
    // before C doubles x; turning the arc's own box would give a larger result.
    F::Block b = Block("B", F::Join({F::Line(1, 1, 3, 1), F::Circle(2, 2, 1)}), 1, 1);
    std::vector<Case> cases = {
        {"line", F::Line(1, 2, 4, -3), {}, 1, -3, 4, 2},
        {"circle", F::Circle(5, 5, 2), {}, 3, 3, 7, 7},
        {"mirrored circle", F::Circle(5, 5, 2, true), {}, -7, 3, -3, 7},
        {"arc quarter", F::Arc(0, 0, 10, 0, 90), {}, 0, 0, 10, 10},
        {"arc over the top", F::Arc(0, 0, 10, 80, 100), {}, -10 * std::cos(80 * M_PI / 180), 10 * std::sin(80 * M_PI / 180),
         10 * std::cos(80 * M_PI / 180), 10},
        {"arc through zero", F::Arc(0, 0, 1, 300, 60), {}, 0.5, -std::sqrt(0.75), 1, std::sqrt(0.75)},
        {"mirrored arc",
         Entity("ARC", "AcDbCircle", {{10, "0"}, {20, "0"}, {30, "0"}, {40, "10"}, {210, "0"}, {220, "0"}, {230, "-1"},
                                      {100, "AcDbArc"}, {50, "0"}, {51, "90"}}),
         {}, -10, 0, 0, 10},
        {"rotated ellipse",
         Entity("ELLIPSE", "AcDbEllipse", {{10, "0"}, {20, "0"}, {30, "0"}, {11, "6"}, {21, "8"}, {31, "0"},
                                           {40, "0.5"}, {41, "0"}, {42, F::Num(2 * M_PI)}}),
         {}, -std::sqrt(52.0), -std::sqrt(73.0), std::sqrt(52.0), std::sqrt(73.0)},
        {"polyline bulge",
         Entity("LWPOLYLINE", "AcDbPolyline", {{90, "2"}, {70, "0"}, {10, "0"}, {20, "0"}, {42, "1"}, {10, "10"}, {20, "0"}}),
         {}, 0, -5, 10, 0},
        {"mirrored polyline",
         Entity("LWPOLYLINE", "AcDbPolyline",
                {{90, "2"}, {70, "0"}, {10, "0"}, {20, "0"}, {42, "1"}, {10, "10"}, {20, "0"}, {210, "0"}, {220, "0"}, {230, "-1"}}),
         {}, -10, -5, 0, 0},
        {"heavy polyline",
         F::Join({Entity("POLYLINE", "AcDb2dPolyline", {{66, "1"}, {10, "0"}, {20, "0"}, {30, "0"}, {70, "0"}}),
                  Entity("VERTEX", "AcDbVertex", {{100, "AcDb2dVertex"}, {10, "0"}, {20, "0"}, {30, "0"}, {42, "-1"}}),
                  Entity("VERTEX", "AcDbVertex", {{100, "AcDb2dVertex"}, {10, "10"}, {20, "0"}, {30, "0"}}),
                  {{0, "SEQEND"}, {100, "AcDbEntity"}, {8, "0"}}}),
         {}, 0, 0, 10, 5},
        {"spline",
         Entity("SPLINE", "AcDbSpline", {{70, "8"}, {71, "2"}, {72, "6"}, {73, "3"}, {74, "0"}, {40, "0"}, {40, "0"},
                                         {40, "0"}, {40, "1"}, {40, "1"}, {40, "1"}, {10, "0"}, {20, "0"}, {30, "0"},
                                         {10, "5"}, {20, "10"}, {30, "0"}, {10, "10"}, {20, "0"}, {30, "0"}}),
         {}, 0, 0, 10, 5},
        {"point", Entity("POINT", "AcDbPoint", {{10, "3"}, {20, "4"}, {30, "0"}}), {}, 3, 4, 3, 4},
        {"solid",
         Entity("SOLID", "AcDbTrace", {{10, "0"}, {20, "0"}, {30, "0"}, {11, "2"}, {21, "0"}, {31, "0"}, {12, "0"},
                                       {22, "3"}, {32, "0"}, {13, "2"}, {23, "3"}, {33, "0"}}),
         {}, 0, 0, 2, 3},
        {"hatch",
         Entity("HATCH", "AcDbHatch", {{10, "0"}, {20, "0"}, {30, "0"}, {210, "0"}, {220, "0"}, {230, "1"}, {2, "SOLID"},
                                       {70, "1"}, {71, "0"}, {91, "2"}, {92, "2"}, {72, "0"}, {73, "1"}, {93, "4"},
                                       {10, "0"}, {20, "0"}, {10, "4"}, {20, "0"}, {10, "4"}, {20, "4"}, {10, "0"},
                                       {20, "4"}, {97, "0"}, {92, "1"}, {93, "1"}, {72, "2"}, {10, "10"}, {20, "10"},
                                       {40, "2"}, {50, "0"}, {51, "360"}, {73, "1"}, {97, "0"}, {75, "0"}, {76, "1"},
                                       {98, "0"}}),
         {}, 0, 0, 12, 12},
        {"text", F::Text(1, 1, 2, "AB"), {}, 1, 1, 5, 3},
        {"centred text", F::Text(0, 0, 1, "ABCD", {{72, "1"}, {11, "10"}, {21, "10"}, {31, "0"}}), {}, 8, 10, 12, 11},
        {"middle text", F::Text(0, 0, 2, "AB", {{72, "4"}, {11, "0"}, {21, "0"}, {31, "0"}}), {}, -2, -1, 2, 1},
        {"turned text", F::Text(0, 0, 1, "AB", {{50, "90"}}), {}, -1, 0, 0, 2},
        {"text codes", F::Text(0, 0, 1, "10%%d%%u"), {}, 0, 0, 3, 1},
        {"percent signs", F::Text(0, 0, 1, "%%%"), {}, 0, 0, 3, 1},
        {"narrow text", F::Text(0, 0, 1, "\\U+56FE\\U+6846", {{41, "0.5"}}), {}, 0, 0, 1, 1},
        {"mtext",
         Entity("MTEXT", "AcDbMText", {{10, "0"}, {20, "0"}, {30, "0"}, {40, "1"}, {41, "0"}, {71, "1"}, {1, "AB\\PC{\\fArial;DE}"}}),
         {}, 0, -(1 + 5.0 / 3.0), W(L"CDE"), 0},
        {"mtext bottom right",
         Entity("MTEXT", "AcDbMText", {{10, "10"}, {20, "0"}, {30, "0"}, {40, "2"}, {41, "6"}, {71, "9"}, {1, "X"}}),
         {}, 10 - W(L"X", 2), 0, 10, 2},
        {"mtext wrapped at a blank",
         Entity("MTEXT", "AcDbMText", {{10, "0"}, {20, "0"}, {30, "0"}, {40, "1"}, {41, "10"}, {71, "1"}, {1, "AAAA BBBB CCCC"}}),
         {}, 0, -(1 + 5.0 / 3.0), W(L"AAAA BBBB"), 0},
        {"mtext wrapped without blanks",
         Entity("MTEXT", "AcDbMText", {{10, "0"}, {20, "0"}, {30, "0"}, {40, "1"}, {41, "3.5"}, {71, "1"},
                                       {1, "\\U+56FE\\U+7EB8\\U+76EE\\U+5F55\\U+8868\\U+683C"}}),
         {}, 0, -(1 + 2 * 5.0 / 3.0), W(L"图纸"), 0},
        {"mtext narrower than its width",
         Entity("MTEXT", "AcDbMText", {{10, "20"}, {20, "10"}, {30, "0"}, {40, "2.5"}, {41, "100"}, {71, "5"},
                                       {1, "\\U+56FE\\U+53F7"}}),
         {}, 20 - W(L"图号", 2.5) / 2, 8.75, 20 + W(L"图号", 2.5) / 2, 11.25},
        {"mtext with a part twice as tall",
         Entity("MTEXT", "AcDbMText", {{10, "0"}, {20, "0"}, {30, "0"}, {40, "1"}, {71, "1"}, {1, "A{\\H2x;BB}C"}}),
         {}, 0, -2, W(L"AC") + W(L"BB", 2), 0},
        {"mtext of narrow characters over a tall line",
         Entity("MTEXT", "AcDbMText", {{10, "0"}, {20, "0"}, {30, "0"}, {40, "1"}, {71, "5"},
                                       {1, "{\\W0.5;ABCD}\\P{\\H3;X}"}}),
         {}, -std::max(W(L"ABCD") / 4, W(L"X", 3) / 2), -3, std::max(W(L"ABCD") / 4, W(L"X", 3) / 2), 3},
        {"mtext spaced exactly with a taller line",
         Entity("MTEXT", "AcDbMText", {{10, "0"}, {20, "0"}, {30, "0"}, {40, "1"}, {71, "1"}, {73, "2"},
                                       {1, "A\\P{\\H3x;B}"}}),
         {}, 0, -8.0 / 3.0, W(L"B", 3), 1.0 / 3.0},
        {"insert turned and scaled", F::Insert("B", 10, 10, 2, 2, 90), {b}, 6, 10, 10, 14},
        {"insert mirrored", F::Insert("B", 0, 0, -1, 1, 0), {b}, -2, 0, 0, 2},
        {"nested insert",
         F::Insert("C", 0, 0, 2, 1, 0),
         {Block("A", F::Arc(0, 0, 1, 0, 90)), Block("C", F::Insert("A", 0, 0, 1, 1, 45))},
         -2 * r2, r2, 2 * r2, 1},
        {"array insert", F::Insert("P", 0, 0, 1, 1, 0, {{70, "3"}, {71, "2"}, {44, "10"}, {45, "5"}}),
         {Block("P", Entity("POINT", "AcDbPoint", {{10, "0"}, {20, "0"}, {30, "0"}}))}, 0, 0, 20, 5},
        {"dimension", Entity("DIMENSION", "AcDbDimension", {{2, "*D1"}, {10, "0"}, {20, "0"}, {30, "0"}, {70, "0"}}),
         {Block("*D1", F::Line(0, 0, 5, 0))}, 0, 0, 5, 0},
        {"viewport", Entity("VIEWPORT", "AcDbViewport", {{10, "10"}, {20, "10"}, {30, "0"}, {40, "4"}, {41, "2"}, {68, "1"}, {69, "2"}}),
         {}, 8, 9, 12, 11},
        {"viewport off", Entity("VIEWPORT", "AcDbViewport", {{10, "10"}, {20, "10"}, {30, "0"}, {40, "4"}, {41, "2"}, {68, "0"}, {69, "2"}}),
         {}, 0, 0, 0, 0, true},
        {"image turned a quarter",
         Entity("IMAGE", "AcDbRasterImage", {{10, "10"}, {20, "10"}, {30, "0"}, {11, "0"}, {21, "0.1"}, {31, "0"},
                                             {12, "-0.1"}, {22, "0"}, {32, "0"}, {13, "64"}, {23, "36"}}),
         {}, 6.4, 10, 10, 16.4},
        {"wipeout", Entity("WIPEOUT", "AcDbRasterImage", {{10, "0"}, {20, "0"}, {30, "0"}, {11, "1"}, {21, "0"}, {31, "0"},
                                                          {12, "0"}, {22, "1"}, {32, "0"}, {13, "2"}, {23, "3"}}),
         {}, 0, 0, 2, 3},
        {"multiline", Entity("MLINE", "AcDbMline", {{2, "STANDARD"}, {40, "1"}, {71, "2"}, {72, "2"}, {73, "2"},
                                                    {10, "0"}, {20, "0"}, {30, "0"},
                                                    {11, "0"}, {21, "0"}, {31, "0"}, {12, "1"}, {22, "0"}, {32, "0"},
                                                    {13, "0"}, {23, "1"}, {33, "0"},
                                                    {74, "2"}, {41, "0.5"}, {41, "0"}, {75, "0"},
                                                    {74, "2"}, {41, "-1.5"}, {41, "0"}, {75, "0"},
                                                    {11, "10"}, {21, "0"}, {31, "0"}, {12, "1"}, {22, "0"}, {32, "0"},
                                                    {13, "0"}, {23, "1"}, {33, "0"},
                                                    {74, "2"}, {41, "0.5"}, {41, "0"}, {75, "0"},
                                                    {74, "2"}, {41, "-1.5"}, {41, "0"}, {75, "0"}}),
         {}, 0, -1.5, 10, 0.5},
        {"leader", Entity("LEADER", "AcDbLeader", {{3, "Standard"}, {76, "3"}, {10, "0"}, {20, "0"}, {30, "0"},
                                                   {10, "3"}, {20, "4"}, {30, "0"}, {10, "6"}, {20, "4"}, {30, "0"}}),
         {}, 0, 0, 6, 4},
        {"multileader",
         Entity("MULTILEADER", "AcDbMLeader",
                {{270, "2"}, {300, "CONTEXT_DATA{"}, {40, "1"}, {10, "6"}, {20, "6"}, {30, "0"}, {304, "RV"},
                 {11, "0"}, {21, "0"}, {31, "1"}, {12, "8"}, {22, "8"}, {32, "0"}, {13, "1"}, {23, "0"}, {33, "0"},
                 {110, "0"}, {120, "0"}, {130, "0"}, {302, "LEADER{"}, {10, "-2"}, {20, "6"}, {30, "0"}, {11, "1"},
                 {21, "0"}, {31, "0"}, {304, "LEADER_LINE{"}, {10, "5"}, {20, "5"}, {30, "0"}, {305, "}"},
                 {303, "}"}, {301, "}"}, {10, "100"}, {20, "100"}, {30, "1"}}),
         {}, -2, 5, 8, 8},
        {"arc dimension",
         Entity("ARC_DIMENSION", "AcDbDimension", {{2, "*D2"}, {10, "0"}, {20, "0"}, {30, "0"}, {70, "5"}}),
         {Block("*D2", F::Line(1, 1, 4, 2))}, 1, 1, 4, 2},
        {"empty text", F::Text(0, 0, 1, ""), {}, 0, 0, 0, 0, true},
        {"unknown kind", Entity("RAY", "AcDbRay", {{10, "0"}, {20, "0"}, {30, "0"}, {11, "1"}, {21, "0"}, {31, "0"}}),
         {}, 0, 0, 0, 0, true},
        // A picture of 10 by 8 pixels of one unit from the origin, clipped:
        // clip points count pixels from the top left pixel's centre, down.
        {"image clipped to a rectangle", ClippedImage("1", {{1.5, 2.5}, {5.5, 6.5}}), {}, 2, 1, 6, 5},
        {"image clipped to a polygon", ClippedImage("1", {{1.5, 1.5}, {3.5, 5.5}, {7.5, 3.5}}), {}, 2, 2, 8, 6},
        {"image with its clipping off", ClippedImage("0", {{1.5, 2.5}, {5.5, 6.5}}), {}, 0, 0, 10, 8},
    };
    // Entities boxed by their own defining points come from the fixture with their expected
    // corners; none of them is marked empty.
    for (const F::OwnPointsEntity& e : F::OwnPointsEntities())
        cases.push_back({e.type, e.tags, {}, e.x0, e.y0, e.x1, e.y1});
    return cases;
}
}

// Reads each case as an R2000 drawing, then boxes its first model-space entity and the model space
// as a whole; the two must agree because the space holds only that entity.
TEST(CAcDbExtents, EveryKindIsBoxedAsWorkedOut)
{
    for (const Case& c : Cases())
    {
        SCOPED_TRACE(c.name);
        F::Drawing d;
        d.model = c.entity;
        d.blocks = c.blocks;
        AcDbDatabase db;
        // An ASSERT inside the loop returns from the whole test, so a drawing that fails to read
        // stops every later case as well.
        ASSERT_EQ(db.readDxfBytes(F::R2000(d), L"x.dxf"), Acad::eOk);
        AcDbBlockTableRecord* model = nullptr;
        ASSERT_EQ(acdbOpenObject(model, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
        AcDbEntity* entity = nullptr;
        // Each case puts a single top-level entity in the model, so the first object the iterator
        // gives is the entity under test.
        ASSERT_EQ(acdbOpenObject(entity, model->newIterator()->objectId(), AcDb::kForRead), Acad::eOk);
        AcDbExtents box;
        Acad::ErrorStatus es = entity->getGeomExtents(box);
        AcDbExtents whole;
        // The space's status must match the entity's, including eNullExtents for the empty cases.
        EXPECT_EQ(model->getGeomExtents(whole), es);
        // Both objects are closed before any check, so a failed expectation leaves nothing open.
        entity->close();
        model->close();
        if (c.empty)
        {
            EXPECT_EQ(es, Acad::eNullExtents);
            EXPECT_TRUE(box.isEmpty());
            continue;
        }
        ASSERT_EQ(es, Acad::eOk);
        EXPECT_NEAR(box.minPoint().x, c.x0, 1e-9);
        EXPECT_NEAR(box.minPoint().y, c.y0, 1e-9);
        EXPECT_NEAR(box.maxPoint().x, c.x1, 1e-9);
        EXPECT_NEAR(box.maxPoint().y, c.y1, 1e-9);
        // The corners are compared exactly, without a tolerance, because the box of a space
        // holding one entity is that entity's box.
        EXPECT_TRUE(whole.minPoint().isEqualTo(box.minPoint()) && whole.maxPoint().isEqualTo(box.maxPoint()));
    }
}

TEST(CAcDbExtents, BlockThatInsertsItselfEndsAndSpaceWithoutEntitiesIsEmpty)
{
    F::Drawing d;
    // Loop inserts itself one unit to the right, so without cutting the cycle its box would never
    // end.
    d.model = F::Insert("Loop", 0, 0);
    d.blocks = {Block("Loop", F::Join({F::Line(0, 0, 1, 1), F::Insert("Loop", 1, 0)}))};
    AcDbDatabase db;
    ASSERT_EQ(db.readDxfBytes(F::R2000(d), L"x.dxf"), Acad::eOk);
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbExtents box;
    // The cycle still gives eOk; only the line from (0, 0) to (1, 1) counts.
    ASSERT_EQ(space->getGeomExtents(box), Acad::eOk);
    // The inner reference to the block being boxed is left out.
    EXPECT_NEAR(box.maxPoint().x, 1.0, 1e-9);
    space->close();
    ASSERT_EQ(acdbOpenObject(space, db.paperSpaceId(), AcDb::kForRead), Acad::eOk);
    // A space with no entities reports null extents, not a zero box at the origin.
    EXPECT_EQ(space->getGeomExtents(box), Acad::eNullExtents);
    space->close();
}

namespace
{
// Blocks L1..Ln, each inserting the one below it at the offsets given, over
// a unit line in L0; the model inserts Ln.
F::Drawing Levels(int levels, const std::vector<Tags>& (*inserts)(const std::string& below))
{
    // L0 holds a unit diagonal; each block Li joins the inserts returned for L(i-1) into one tag
    // list.
    F::Drawing d;
    d.blocks.push_back(Block("L0", F::Line(0, 0, 1, 1)));
    for (int i = 1; i <= levels; ++i)
    {
        Tags all;
        // The returned reference is used up before the next call, which overwrites the same static
        // vector.
        for (const Tags& insert : inserts("L" + std::to_string(i - 1)))
            all.insert(all.end(), insert.begin(), insert.end());
        d.blocks.push_back(Block("L" + std::to_string(i), all));
    }
    // The model inserts the top level once at the origin, so the box is that level's box.
    d.model = F::Insert("L" + std::to_string(levels), 0, 0);
    return d;
}

const std::vector<Tags>& ThreeMoved(const std::string& below)
{
    // Static storage keeps the returned reference valid after the call; each call overwrites it,
    // so a caller must finish with one result before asking for the next.
    static std::vector<Tags> inserts;
    // Offsets of 0, 1 and 2 widen the box by 2 at each level: the unit line under 40 levels spans
    // 0..81.
    inserts = {F::Insert(below, 0, 0), F::Insert(below, 1, 0), F::Insert(below, 2, 0)};
    return inserts;
}

const std::vector<Tags>& ThreeTurned(const std::string& below)
{
    static std::vector<Tags> inserts;
    // Identity, a quarter turn and a mirror in x: the unit square turned or mirrored lands on x
    // -1..0, and the union over two levels settles at -1..1 both ways.
    inserts = {F::Insert(below, 0, 0), F::Insert(below, 0, 0, 1, 1, 90), F::Insert(below, 0, 0, -1, 1, 0)};
    return inserts;
}

// Scaled and turned differently, so that no two paths share a transform.
const std::vector<Tags>& ThreeSkewed(const std::string& below)
{
    static std::vector<Tags> inserts;
    // Unequal scales in y and turns of 0°, 30° and 45° make the number of distinct transforms grow
    // as 3 to the level, which the test expects to end as eTooComplex.
    inserts = {F::Insert(below, 0, 0, 1, 2, 0), F::Insert(below, 0, 0, 1, 1, 30), F::Insert(below, 0, 0, 1, 3, 45)};
    return inserts;
}

// The box of the drawing's model space.
Acad::ErrorStatus ModelExtents(const F::Drawing& d, AcDbExtents& box)
{
    AcDbDatabase db;
    AcDbBlockTableRecord* model = nullptr;
    // eBadDxfFile stands for a failure to read or open, so a caller can tell it apart from a
    // boxing status; no case expects it.
    if (db.readDxfBytes(F::R2000(d), L"x.dxf") != Acad::eOk ||
        acdbOpenObject(model, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk)
        return Acad::eBadDxfFile;
    // The database is local, so it goes away on return after the model is closed.
    Acad::ErrorStatus es = model->getGeomExtents(box);
    model->close();
    return es;
}

const std::vector<Tags>& One(const std::string& below)
{
    static std::vector<Tags> inserts;
    // Each level moves one unit in x, so n levels put the unit line at n..n+1.
    inserts = {F::Insert(below, 1, 0)};
    return inserts;
}
}

// The cost of a box grows with the drawing, not with its paths: 40 levels
// that each insert the level below three times (3^40 paths) are boxed at
// once, moved or turned. Nesting past the bound, and references that
// multiply differently at every level, end as errors, never as a hang or an
// overflowing stack.
TEST(CAcDbExtents, PathologicalNestingEndsWithTheBoxOrAnError)
{
    // Each case gives a drawing, the status it must end with, and a box that is checked only when
    // that status is eOk.
    const struct
    {
        const char* name;
        F::Drawing drawing;
        Acad::ErrorStatus status;
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    } cases[] = {
        {"3^40 paths moved", Levels(40, ThreeMoved), Acad::eOk, 0, 0, 81, 1},
        {"3^40 paths turned and mirrored", Levels(40, ThreeTurned), Acad::eOk, -1, -1, 1, 1},
        {"chain within the bound", Levels(500, One), Acad::eOk, 500, 0, 501, 1},
        {"chain past the bound", Levels(20000, One), Acad::eNestingTooDeep},
        {"3^30 paths, none alike", Levels(30, ThreeSkewed), Acad::eTooComplex},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        AcDbExtents box;
        // Going past the nesting bound must give eNestingTooDeep and too many distinct paths
        // eTooComplex, rather than running without end.
        EXPECT_EQ(ModelExtents(c.drawing, box), c.status);
        if (c.status != Acad::eOk)
            continue;
        EXPECT_NEAR(box.minPoint().x, c.x0, 1e-9);
        EXPECT_NEAR(box.minPoint().y, c.y0, 1e-9);
        EXPECT_NEAR(box.maxPoint().x, c.x1, 1e-9);
        EXPECT_NEAR(box.maxPoint().y, c.y1, 1e-9);
    }
}

// Blocks that insert each other are boxed by the path rule: on each path the
// block being boxed already is left out, so a box found on one path is not
// taken for another.
TEST(CAcDbExtents, BlocksThatInsertEachOtherAreBoxedByTheirPath)
{
    // A holds a line to (1, 1) and inserts B at x 10; B holds a line to (2, 2) and inserts A at x
    // 20.
    F::Drawing d;
    d.blocks = {Block("A", F::Join({F::Line(0, 0, 1, 1), F::Insert("B", 10, 0)})),
                Block("B", F::Join({F::Line(0, 0, 2, 2), F::Insert("A", 20, 0)}))};
    // A at the origin reaches x 12 through B; B at 100 reaches A at 120, and A's own line ends at
    // 121.
    d.model = F::Join({F::Insert("A", 0, 0), F::Insert("B", 100, 0)});
    AcDbExtents box;
    ASSERT_EQ(ModelExtents(d, box), Acad::eOk);
    // A, B inside A; then B at 100 and A inside it at 120 (without B again).
    EXPECT_NEAR(box.maxPoint().x, 121, 1e-9);
    // The height 2 comes from B's line, whether it is reached inside A or through the insert at
    // 100.
    EXPECT_NEAR(box.maxPoint().y, 2, 1e-9);
}

// Paragraph texts wrap where AutoCAD wraps them, measured in the face
// drawn: after blanks and beside CJK characters (not before closing marks),
// never inside a word, which runs past the width instead. A dimension's
// "11,45" 2.5 high in the 7.08 AutoCAD gave it stays one line; lines are
// boxed by the same measure.
TEST(CAcDbExtents, ParagraphTextsWrapAtBlanksAndBesideChineseCharacters)
{
    // Among the cases: "AAAA  BBBB" at width 4 breaks at the blanks and neither line keeps them;
    // "ABCDEFGHIJKL" at width 3 stays whole; "A\~B C" keeps its non-breaking space inside the
    // first line.
    const struct
    {
        const char* contents;
        double height, width;
        std::vector<std::wstring> lines;
    } cases[] = {
        {"11,45", 2.5, 7.08, {L"11,45"}},
        {"AAAA BBBB CCCC", 1, 10, {L"AAAA BBBB", L"CCCC"}},
        {"AAAA  BBBB", 1, 4, {L"AAAA", L"BBBB"}},
        {"ABCDEFGHIJKL", 1, 3, {L"ABCDEFGHIJKL"}},
        {"ABCDEFGHIJKL MN", 1, 3, {L"ABCDEFGHIJKL", L"MN"}},
        {"\\U+56FE\\U+7EB8\\U+76EE\\U+5F55\\U+8868\\U+683C", 1, 3.5, {L"图纸", L"目录", L"表格"}},
        {"\\U+56FE\\U+7EB8\\U+FF0C\\U+76EE\\U+5F55", 1, 3, {L"图", L"纸，", L"目录"}},
        {"\\U+578B\\U+53F7GB50017 \\U+89C4\\U+8303", 1, 4, {L"型号", L"GB50017", L"规范"}},
        {"A\\~B C", 1, 1.5, {L"A\u00A0B", L"C"}},
        {"{\\H2x;AAAA} BBBB", 1, 6, {L"AAAA", L"BBBB"}},
        {"AAAA\\PBB CC", 1, 3, {L"AAAA", L"BB", L"CC"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.contents);
        F::Drawing d;
        // Attachment 1 is top left; code 41 gives the wrap width, and the height and width are
        // written with F::Num.
        d.model = Entity("MTEXT", "AcDbMText", {{10, "0"}, {20, "0"}, {30, "0"}, {40, F::Num(c.height)},
                                                {41, F::Num(c.width)}, {71, "1"}, {1, c.contents}});
        AcDbDatabase db;
        ASSERT_EQ(db.readDxfBytes(F::R2000(d), L"wrap.dxf"), Acad::eOk);
        AcDbMText* text = nullptr;
        ASSERT_EQ(acdbOpenObject(text, F::FirstOf(db.modelSpaceId(), "MTEXT"), AcDb::kForRead), Acad::eOk);
        // The layout is built from the opened text; each line's spans are joined so they can be
        // compared with the expected lines.
        const AcDbMTextLayout layout(*text);
        std::vector<std::wstring> lines;
        double widest = 0.0;
        for (const AcDbMTextLayout::Line& line : layout.lines())
        {
            lines.emplace_back();
            for (const AcDbMTextLayout::Span& span : line.spans)
                lines.back() += span.text;
            double measured = 0.0;
            // A line's width must equal the sum of its characters in the sans face at each span's
            // height and width factor, whatever face the text names.
            for (const AcDbMTextLayout::Span& span : line.spans)
                for (wchar_t ch : span.text)
                    measured += AcDbTextMetrics::Width(ch, AcDbTextMetrics::kSans, span.height, span.widthFactor);
            EXPECT_NEAR(line.width, measured, 1e-9);
            // The widest line is kept to check it against the text's own box below.
            widest = std::max(widest, line.width);
        }
        EXPECT_EQ(lines, c.lines);
        AcDbExtents box;
        ASSERT_EQ(text->getGeomExtents(box), Acad::eOk);
        text->close();
        // The box width must equal the widest laid-out line, so boxing and wrapping measure text
        // the same way.
        EXPECT_NEAR(box.maxPoint().x - box.minPoint().x, widest, 1e-9);
    }
}
