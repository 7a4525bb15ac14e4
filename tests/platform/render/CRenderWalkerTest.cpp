#include <acdb/AcDbDatabase.h>
#include "CAcDbFixture.h"
#include "CRecordSink.h"
#include <render/CRenderColor.h>
#include <render/CRenderDashes.h>
#include <render/CRenderFonts.h>
#include <render/CRenderWalker.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{
using F = CAcDbFixture;

std::vector<std::string> Walk(const F::Drawing& drawing, std::set<std::wstring>* skipped = nullptr,
                              bool lineWeights = false)
{
    AcDbDatabase db;
    EXPECT_EQ(db.readDxfBytes(F::R2000(drawing), L"walk.dxf"), Acad::eOk);
    CRecordSink sink;
    CRenderWalker walker(db, sink, false, lineWeights);
    walker.WalkBlock(db.modelSpaceId());
    if (skipped)
        *skipped = walker.Skipped();
    return sink.m_lines;
}

TEST(CRenderColorTest, IndexesFollowThePalette)
{
    const struct
    {
        int index;
        const char* rgb;
    } cases[] = {{1, "255,0,0"},     {2, "255,255,0"},   {5, "0,0,255"},     {7, "0,0,0"},    {8, "128,128,128"},
                 {10, "255,0,0"},    {11, "255,127,127"}, {12, "165,0,0"},   {20, "255,63,0"}, {30, "255,127,0"},
                 {250, "51,51,51"},  {255, "255,255,255"}, {0, "0,0,0"},     {256, "0,0,0"}, {-3, "0,0,0"}};
    for (const auto& c : cases)
        EXPECT_EQ(CRecordSink::Color(CRenderColor::FromIndex(c.index)), c.rgb) << c.index;
    EXPECT_EQ(CRecordSink::Color(CRenderColor::FromTrueColor(0x10A0FF)), "16,160,255");
}

TEST(CRenderFontsTest, SerifTypefacesTakeTheSerifFamilyEverythingElseTheSans)
{
    const struct
    {
        const wchar_t* typeface;
        const wchar_t* file;
        const char* family;
    } cases[] = {
        {L"宋体", L"", CRenderFonts::kSerif},        {L"仿宋_GB2312", L"", CRenderFonts::kSerif},
        {L"KaiTi", L"", CRenderFonts::kSerif},       {L"Times New Roman", L"", CRenderFonts::kSerif},
        {L"", L"C:\\Windows\\Fonts\\simsun.ttc", CRenderFonts::kSerif},
        {L"黑体", L"", CRenderFonts::kSans},         {L"微软雅黑", L"", CRenderFonts::kSans},
        {L"Arial", L"simsun.ttc", CRenderFonts::kSans},
        {L"", L"txt.shx", CRenderFonts::kSans},      {L"", L"", CRenderFonts::kSans},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(CRenderFonts::FamilyOf(c.typeface, c.file), c.family);
}

// ByLayer and ByBlock resolve through the nesting; layer 0 in a block takes
// the reference's layer; attributes are drawn once, the invisible not at all.
TEST(CRenderWalkerTest, ColoursResolveThroughNestedBlocks)
{
    F::Drawing d;
    d.layers = {{"GREEN", 3}, {"BLUE", 5}, {"OFF", -1}};
    F::Block inner;
    inner.name = "INNER";
    inner.entities = F::Join({F::Line(0, 0, 1, 0), F::Line(0, 0, 0, 1, "BLUE")});
    F::Tags byBlock = F::Line(0, 0, 2, 2);
    byBlock.insert(byBlock.begin() + 3, {62, "0"});
    inner.entities = F::Join({inner.entities, byBlock});
    F::Block outer;
    outer.name = "OUTER";
    outer.entities = F::Insert("INNER", 10, 0);
    outer.entities.insert(outer.entities.begin() + 3, {62, "0"});   // ByBlock
    d.blocks = {inner, outer};
    F::Tags red = F::Insert("OUTER", 100, 0, 2, 2, 0, {{66, "1"}});
    red.insert(red.begin() + 3, {62, "1"});
    red[2].second = "GREEN";
    F::Tags hidden = F::Attrib("B", "hidden");
    hidden.back().second = "1";   // invisible
    d.model = F::Join({red, F::Attrib("A", "shown"), hidden, F::SeqEnd(), F::Line(0, 0, 5, 5, "OFF")});
    std::vector<std::string> lines = Walk(d);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "stroke 0,255,0 2 120,0 122,0",    // layer 0 in the block: the reference's layer
                         "stroke 0,0,255 2 120,0 120,2",    // its own layer
                         "stroke 255,0,0 2 120,0 124,4",    // ByBlock: the outer reference's red
                         "text 0,0,0 0,0 2.5 0 shown",
                     }));
}

TEST(CRenderWalkerTest, CurvesBulgesAndTextsAreInWorldCoordinates)
{
    F::Drawing d;
    d.model = F::Join({F::Circle(0, 0, 10), F::Circle(0, 0, 10, true), F::Arc(0, 0, 5, 0, 90),
                       F::Text(1, 2, 3, "TXT", {{50, "90"}}),
                       {{0, "LWPOLYLINE"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbPolyline"}, {90, "2"}, {70, "0"},
                        {10, "0"}, {20, "0"}, {42, "1"}, {10, "10"}, {20, "0"}}});
    std::vector<std::string> lines = Walk(d);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "stroke 0,0,0 181 10,0 10,0 closed");
    EXPECT_EQ(lines[1], "stroke 0,0,0 181 -10,0 -10,0 closed");
    EXPECT_EQ(lines[2], "stroke 0,0,0 46 5,0 0,5");
    EXPECT_EQ(lines[3], "text 0,0,0 1,2 3 1.571 TXT");
    // A bulge of 1 is a half circle, clockwise below the chord from (0,0).
    EXPECT_EQ(lines[4], "stroke 0,0,0 91 0,0 10,0");
}

TEST(CRenderWalkerTest, KindsNotDrawnAreNamedAndDeepNestingIsBounded)
{
    F::Drawing d;
    for (int k = 0; k <= CRenderWalker::kMaxNesting + 2; ++k)
    {
        F::Block block;
        block.name = "B" + std::to_string(k);
        block.entities = k == 0 ? F::Line(0, 0, 1, 1) : F::Insert("B" + std::to_string(k - 1), 0, 0);
        d.blocks.push_back(block);
    }
    d.model = F::Join({F::Insert("B" + std::to_string(CRenderWalker::kMaxNesting + 2), 0, 0),
                       F::Insert("B3", 0, 0), {{0, "3DSOLID"}, {100, "AcDbEntity"}, {8, "0"}}});
    std::set<std::wstring> skipped;
    std::vector<std::string> lines = Walk(d, &skipped);
    EXPECT_EQ(lines, std::vector<std::string>{"stroke 0,0,0 2 0,0 1,1"});
    EXPECT_EQ(skipped, (std::set<std::wstring>{L"3DSOLID", L"嵌套过深的块"}));
}

// Solids fill their corners in the order 1, 2, 4, 3; ellipses, heavy
// polylines, paragraph texts (codes applied, never shown) and dimensions
// (by their blocks) are drawn too.
TEST(CRenderWalkerTest, SolidsEllipsesParagraphsAndDimensions)
{
    F::Drawing d;
    F::Block dim;
    dim.name = "*D1";
    dim.flags = 1;
    dim.entities = F::Line(0, -5, 50, -5);
    d.blocks.push_back(dim);
    d.model = F::Join({
        {{0, "SOLID"}, {100, "AcDbEntity"}, {8, "0"}, {62, "1"}, {100, "AcDbTrace"}, {10, "0"}, {20, "0"}, {30, "0"},
         {11, "10"}, {21, "0"}, {31, "0"}, {12, "0"}, {22, "10"}, {32, "0"}, {13, "10"}, {23, "10"}, {33, "0"}},
        {{0, "ELLIPSE"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbEllipse"}, {10, "0"}, {20, "0"}, {30, "0"},
         {11, "20"}, {21, "0"}, {31, "0"}, {40, "0.5"}, {41, "0"}, {42, "3.141592653589793"}},
        {{0, "MTEXT"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbMText"}, {10, "0"}, {20, "100"}, {30, "0"},
         {40, "3"}, {41, "100"}, {71, "1"}, {1, "{\\fSimSun|b0;ONE}\\P\\H2x;TWO\\S1^2;X"}},
        {{0, "DIMENSION"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbDimension"}, {2, "*D1"}, {10, "0"}, {20, "0"},
         {30, "0"}, {70, "32"}, {100, "AcDbAlignedDimension"}},
    });
    std::set<std::wstring> skipped;
    std::vector<std::string> lines = Walk(d, &skipped);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "fill 255,0,0 0,0 10,0 10,10 0,10",
                         "stroke 0,0,0 91 20,0 -20,0",
                         "text 0,0,0 0,97 3 0 ONE",
                         "text 0,0,0 0,92 3 0 TWO1/2X",
                         "stroke 0,0,0 2 0,-5 50,-5",
                     }));
    EXPECT_TRUE(skipped.empty());
}

// Lineweights in hundredths of a millimetre, ByBlock through a reference,
// the default 0.25 mm; a true colour stands for its index.
TEST(CRenderWalkerTest, LineweightsAndTrueColours)
{
    auto with = [](F::Tags tags, std::initializer_list<std::pair<int, std::string>> more) {
        tags.insert(tags.begin() + 3, more);
        return tags;
    };
    F::Drawing d;
    F::Block block;
    block.name = "B";
    block.entities = with(F::Line(0, 0, 1, 0), {{370, "-2"}});
    d.blocks.push_back(block);
    d.model = F::Join({with(F::Line(0, 0, 1, 1), {{62, "5"}, {420, "1089791"}, {370, "50"}}), F::Line(0, 0, 2, 2),
                       with(F::Insert("B", 10, 0), {{370, "70"}})});
    EXPECT_EQ(Walk(d, nullptr, true), (std::vector<std::string>{
                                          "stroke 16,160,255 2 0,0 1,1 width 0.5",
                                          "stroke 0,0,0 2 0,0 2,2 width 0.25",
                                          "stroke 0,0,0 2 10,0 11,0 width 0.7",
                                      }));
    EXPECT_EQ(Walk(d)[0], "stroke 16,160,255 2 0,0 1,1");
}

// A dashed linetype, by layer, is laid along the line from its start:
// dashes of 5 and gaps of 2.5 ($LTSCALE 1), and its dots drawn in place.
TEST(CRenderWalkerTest, SimpleLinetypesLayDashesAlongTheLine)
{
    F::Drawing d;
    d.linetypes = {"DASHED"};
    d.layers = {{"DASH"}};
    d.layerLinetypes = {{"DASH", "DASHED"}};
    d.model = F::Line(0, 0, 20, 0, "DASH");
    std::vector<std::string> lines = Walk(d);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().substr(0, 17), "stroke 0,0,0 2 0,");
    EXPECT_GT(lines.size(), 1u);
    const auto pieces = CRenderDashes::Split({AcGePoint3d(0, 0, 0), AcGePoint3d(20, 0, 0)}, {5, -2.5, 0, -2.5});
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(CRecordSink::Point(pieces[0].back()), "5,0");
    EXPECT_EQ(CRecordSink::Point(pieces[1].front()), "7.5,0");
    EXPECT_EQ(CRecordSink::Point(pieces[1].back()), "7.5,0");
    EXPECT_EQ(CRecordSink::Point(pieces[2].front()), "10,0");
    EXPECT_EQ(CRecordSink::Point(pieces[3].back()), "17.5,0");
    // A pattern too fine for the line draws it whole.
    EXPECT_EQ(CRenderDashes::Split({AcGePoint3d(0, 0, 0), AcGePoint3d(1e9, 0, 0)}, {1, -1}).size(), 1u);
}
}
