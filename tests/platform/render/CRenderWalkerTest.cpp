#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbEntity.h>
#include <acdb/AcDbTextMetrics.h>
#include <base/CCodePage.h>
#include "CAcDbFixture.h"
#include "CProxyStream.h"
#include "CRecordSink.h"
#include "CRenderTags.h"
#include <render/CRenderColor.h>
#include <render/CRenderDashes.h>
#include <render/CRenderFonts.h>
#include <render/CRenderWalker.h>
#include "CTestEnv.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

namespace
{
using F = CAcDbFixture;
using T = CRenderTags;

std::vector<std::string> Walk(const F::Drawing& drawing, std::set<std::wstring>* skipped = nullptr,
                              bool lineWeights = false, bool paper = false)
{
    AcDbDatabase db;
    EXPECT_EQ(db.readDxfBytes(F::R2000(drawing), L"walk.dxf"), Acad::eOk);
    CRecordSink sink;
    CRenderWalker walker(db, sink, false, lineWeights);
    walker.WalkBlock(paper ? db.paperSpaceId() : db.modelSpaceId());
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

// The widths paragraph texts are wrapped and boxed by are the faces'
// advances as cairo draws them, unhinted: Latin, digits and marks,
// Chinese, full-width forms, and letters the Chinese faces lack (drawn by
// DejaVu), in both faces, to a thousandth of an em.
TEST(CRenderFontsTest, TheWidthsTableIsTheFacesDrawn)
{
    const std::wstring sample = L" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~"
                                L"\u00A0°±ØÄÖÜßäöü中文图号，。、（）：１２ＡＢ\u0160\u010D\u0151\u016F\u0141αβΩАБЖ€";
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_set_font_size(cr, 1000);
    for (AcDbTextMetrics::Face face : {AcDbTextMetrics::kSans, AcDbTextMetrics::kSerif})
    {
        const char* family = face == AcDbTextMetrics::kSerif ? CRenderFonts::kSerif : CRenderFonts::kSans;
        for (wchar_t c : sample)
        {
            const std::string utf8 = CCodePage::Utf8(std::wstring(1, c));
            double advance = -1;
            for (const char* drawing : {family, CRenderFonts::FallbackOf(family)})
            {
                cairo_select_font_face(cr, drawing, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
                cairo_glyph_t* glyphs = nullptr;
                int count = 0;
                ASSERT_EQ(cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), 0, 0, utf8.c_str(),
                                                           static_cast<int>(utf8.size()), &glyphs, &count, nullptr,
                                                           nullptr, nullptr),
                          CAIRO_STATUS_SUCCESS);
                const bool has = count == 1 && glyphs[0].index != 0;
                cairo_glyph_free(glyphs);
                if (!has)
                    continue;
                cairo_text_extents_t extents;
                cairo_text_extents(cr, utf8.c_str(), &extents);
                advance = extents.x_advance;
                break;
            }
            EXPECT_NEAR(AcDbTextMetrics::Advance(c, face) * 1000, advance, 1.0)
                << family << " U+" << std::hex << static_cast<unsigned>(c);
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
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

// dxflib writes an entity's layer and colour behind the entity's own
// marker: the texts take their layer's colour, and a layer that is off
// hides what it holds.
TEST(CRenderWalkerTest, ColoursAndLayersWrittenBehindTheEntitysOwnMarker)
{
    F::Drawing d;
    d.layers = {{"GREEN", 3}, {"OFF", -1}};
    auto dxflib = [](const char* type, const char* subclass, const char* layer, const F::Tags& rest) {
        return F::Join({{{0, type}, {100, "AcDbEntity"}, {100, subclass}, {8, layer}, {62, "256"}, {370, "-1"},
                         {48, "1.0"}, {6, "ByLayer"}},
                        rest});
    };
    const F::Tags at = {{10, "1.0"}, {20, "2.0"}, {30, "0.0"}};
    d.model = F::Join({dxflib("TEXT", "AcDbText", "GREEN", F::Join({at, {{40, "3.0"}, {1, "TXT"}, {100, "AcDbText"}}})),
                       dxflib("MTEXT", "AcDbMText", "GREEN", F::Join({at, {{40, "3.0"}, {71, "7"}, {1, "MT"}}})),
                       dxflib("LINE", "AcDbLine", "GREEN", F::Join({at, {{11, "5.0"}, {21, "2.0"}, {31, "0.0"}}})),
                       dxflib("TEXT", "AcDbText", "OFF", F::Join({at, {{40, "3.0"}, {1, "HIDDEN"}, {100, "AcDbText"}}})),
                       dxflib("LINE", "AcDbLine", "OFF", F::Join({at, {{11, "5.0"}, {21, "2.0"}, {31, "0.0"}}}))});
    std::vector<std::string> lines = Walk(d);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "text 0,255,0 1,2 3 0 TXT");
    EXPECT_NE(lines[1].find(" 0,255,0 "), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("MT"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2], "stroke 0,255,0 2 1,2 5,2");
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

// A segment with a width is filled between its two edges, the width
// running from the vertex's start width to its end width; one without
// stays a line.
TEST(CRenderWalkerTest, PolylineSegmentsAreAsWideAsTheirWidths)
{
    F::Drawing d;
    d.model = {{0, "LWPOLYLINE"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbPolyline"}, {90, "3"}, {70, "0"},
               {10, "0"}, {20, "0"}, {40, "0"}, {41, "4"}, {10, "10"}, {20, "0"}, {10, "10"}, {20, "10"}};
    std::vector<std::string> lines = Walk(d);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "stroke 0,0,0 3 0,0 10,10");
    EXPECT_EQ(lines[1], "fill 0,0,0 0,0 10,2 10,-2 0,0");

    // A heavy polyline's vertices without widths of their own take its
    // default widths.
    auto vertex = [](const char* x) {
        return F::Tags{{0, "VERTEX"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbVertex"}, {100, "AcDb2dVertex"},
                       {10, x}, {20, "0"}, {30, "0"}};
    };
    d.model = F::Join({{{0, "POLYLINE"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDb2dPolyline"}, {66, "1"}, {10, "0"},
                        {20, "0"}, {30, "0"}, {70, "0"}, {40, "2"}, {41, "2"}},
                       vertex("0"), vertex("10"), F::SeqEnd()});
    lines = Walk(d);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "fill 0,0,0 0,1 10,1 10,-1 0,-1");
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

// References that multiply at every level (ten of ten of ... eight deep,
// 10^8 lines) stop at the bound of entities drawn, named (a lower bound
// than the engine's, to keep the test short).
TEST(CRenderWalkerTest, MultiplyingReferencesStopAtTheDrawingBound)
{
    F::Drawing d;
    for (int level = 0; level <= 8; ++level)
    {
        F::Block block;
        block.name = "L" + std::to_string(level);
        for (int k = 0; k < 10; ++k)
            block.entities = F::Join({block.entities, level == 0 ? F::Line(k, 0, k, 1)
                                                                  : F::Insert("L" + std::to_string(level - 1), 0, 0)});
        d.blocks.push_back(block);
    }
    d.model = F::Insert("L8", 0, 0);
    AcDbDatabase db;
    ASSERT_EQ(db.readDxfBytes(F::R2000(d), L"walk.dxf"), Acad::eOk);
    struct CountSink : CRecordSink
    {
        void Stroke(const std::vector<AcGePoint3d>&, bool, const CRenderColor&, double) override { ++strokes; }
        long long strokes = 0;
    } sink;
    CRenderWalker walker(db, sink, false);
    walker.SetMaxDrawn(100000);
    walker.WalkBlock(db.modelSpaceId());
    EXPECT_LT(sink.strokes, 100000);
    EXPECT_GT(sink.strokes, 100000 / 2);
    EXPECT_EQ(walker.Skipped(), std::set<std::wstring>{L"图形过于复杂，其余部分"});
}

// Solids fill their corners in the order 1, 2, 4, 3; ellipses, heavy
// polylines, paragraph texts (codes applied, never shown; a line twice as
// tall stands twice as far below the one before; a tolerance stack's parts
// one above the other, without a bar) and dimensions (by their blocks) are
// drawn too.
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
                         "pieces 0,0,0 0,87 0 6:1:TWO 4.2:1:1@18.164,3.9 4.2:1:2@18.164,-2.1 6:1:X",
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

// Solid hatches fill every path even-odd (a hole stays empty); a circle
// edge runs as chords. Pattern lines are cut at the boundary and dashed from
// each line's own origin; a pattern too dense for its boundary is left out
// and named, never drawn line by line.
TEST(CRenderWalkerTest, HatchesFillOrLayTheirPatternInsideTheBoundary)
{
    F::Tags hole = {{92, "0"}, {93, "4"}};
    for (auto [x0, y0, x1, y1] : {std::array{3, 3, 7, 3}, {7, 3, 7, 7}, {7, 7, 3, 7}, {3, 7, 3, 3}})
        hole.insert(hole.end(), {{72, "1"}, {10, F::Num(x0)}, {20, F::Num(y0)}, {11, F::Num(x1)}, {21, F::Num(y1)}});
    hole.push_back({97, "0"});
    F::Tags paths = T::SquarePath(0, 10);
    paths.insert(paths.end(), hole.begin(), hole.end());
    F::Tags solid = T::Hatch("SOLID", true, paths, 2, {});
    solid.insert(solid.begin() + 3, {62, "1"});
    const F::Tags circle = T::Hatch("SOLID", true,
                                 {{92, "1"}, {93, "1"}, {72, "2"}, {10, "50"}, {20, "0"}, {40, "5"}, {50, "0"},
                                  {51, "360"}, {73, "1"}, {97, "0"}},
                                 1, {});
    // Horizontal lines 2.5 apart; one dashed line (4 on, 2 off) whose
    // pattern starts at x = -1, left of the boundary.
    const F::Tags lines = T::Hatch("USER", false, T::SquarePath(0, 10), 1,
                                T::Pattern({T::PatternLine(0, 0, 0, 0, 2.5, {}), T::PatternLine(0, -1, 5.5, 0, 100, {4, -2})}));
    F::Drawing d;
    d.model = F::Join({solid, circle, lines});
    std::set<std::wstring> skipped;
    std::vector<std::string> got = Walk(d, &skipped);
    ASSERT_EQ(got.size(), 8u);
    EXPECT_EQ(got[0], "fill 255,0,0 0,0 10,0 10,10 0,10 3,3 7,3 7,7 3,7");
    EXPECT_EQ(got[1].substr(0, 16), "fill 0,0,0 55,0 ");
    EXPECT_EQ(std::count(got[1].begin(), got[1].end(), ' '), 1 + 180);   // the closing point once
    EXPECT_EQ(std::vector<std::string>(got.begin() + 2, got.end()), (std::vector<std::string>{
                                                                         "stroke 0,0,0 2 0,2.5 10,2.5",
                                                                         "stroke 0,0,0 2 0,5 10,5",
                                                                         "stroke 0,0,0 2 0,7.5 10,7.5",
                                                                         "stroke 0,0,0 2 0,10 10,10",
                                                                         "stroke 0,0,0 2 0,5.5 3,5.5",
                                                                         "stroke 0,0,0 2 5,5.5 9,5.5",
                                                                     }));
    EXPECT_TRUE(skipped.empty());

    // Lines a billionth apart, and dashes a billionth long over lines of a
    // kilometre (each line's pieces past the dashing bound draw it whole,
    // so only the total bound can stop them).
    F::Drawing dense;
    dense.model = F::Join({T::Hatch("USER", false, T::SquarePath(0, 10), 1, T::Pattern({T::PatternLine(0, 0, 0, 0, 1e-9, {})})),
                           T::Hatch("USER", false, T::SquarePath(0, 1e6), 1,
                                 T::Pattern({T::PatternLine(0, 0, 0, 0, 100, {1e-9, -1e-9})}))});
    EXPECT_EQ(Walk(dense, &skipped), std::vector<std::string>{});
    EXPECT_EQ(skipped, std::set<std::wstring>{L"HATCH（图案线过密）"});
}

F::Tags Spline(int degree, const std::vector<double>& knots, const std::vector<std::pair<double, double>>& control,
               const std::vector<std::pair<double, double>>& fit = {})
{
    F::Tags tags = {{0, "SPLINE"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbSpline"}, {70, "8"},
                    {71, std::to_string(degree)}, {72, std::to_string(knots.size())},
                    {73, std::to_string(control.size())}, {74, std::to_string(fit.size())}};
    for (double knot : knots)
        tags.push_back({40, F::Num(knot)});
    for (auto [x, y] : control)
        tags.insert(tags.end(), {{10, F::Num(x)}, {20, F::Num(y)}, {30, "0"}});
    for (auto [x, y] : fit)
        tags.insert(tags.end(), {{11, F::Num(x)}, {21, F::Num(y)}, {31, "0"}});
    return tags;
}

// Splines run through their control points' curve, 16 chords a span, or
// through their fit points when they have no control points; one whose
// degree or knots give no curve is named, not drawn.
TEST(CRenderWalkerTest, SplinesByControlOrFitPoints)
{
    F::Drawing d;
    d.model = F::Join({Spline(1, {0, 0, 1, 2, 2}, {{0, 0}, {10, 0}, {10, 10}}),
                       Spline(3, {}, {}, {{0, 0}, {5, 5}, {10, 0}, {15, 5}}),
                       Spline(40, {0, 1}, {{0, 0}, {1, 1}}), Spline(2, {0, 0, 0, 1}, {{0, 0}, {1, 1}, {2, 0}})});
    std::set<std::wstring> skipped;
    EXPECT_EQ(Walk(d, &skipped), (std::vector<std::string>{"stroke 0,0,0 33 0,0 10,10", "stroke 0,0,0 49 0,0 15,5"}));
    EXPECT_EQ(skipped, std::set<std::wstring>{L"SPLINE（无法求出曲线）"});
}

// An array shows its block in every cell, rows and columns spaced in the
// turned plane; one of more cells than the bound is named, not drawn.
TEST(CRenderWalkerTest, ArraysShowEveryCell)
{
    F::Drawing d;
    F::Block block;
    block.name = "B";
    block.entities = F::Line(0, 0, 1, 0);
    d.blocks.push_back(block);
    d.model = F::Join({F::Insert("B", 100, 0, 1, 1, 90, {{70, "2"}, {71, "2"}, {44, "10"}, {45, "20"}}),
                       F::Insert("B", 0, 0, 1, 1, 0, {{70, "30000"}, {71, "30000"}, {44, "1"}, {45, "1"}})});
    std::set<std::wstring> skipped;
    EXPECT_EQ(Walk(d, &skipped), (std::vector<std::string>{
                                     "stroke 0,0,0 2 100,0 100,1",
                                     "stroke 0,0,0 2 100,10 100,11",
                                     "stroke 0,0,0 2 80,0 80,1",
                                     "stroke 0,0,0 2 80,10 80,11",
                                 }));
    EXPECT_EQ(skipped, std::set<std::wstring>{L"INSERT（阵列过大）"});
}

// A paragraph text with a width wraps where its box does: at a blank that
// fits, or in Chinese after the last character that fits (a width of 30 at
// height 3 holds seven Chinese characters, each as wide as the em of a font
// whose capitals are 3 tall; the drawing has no code page, so the Chinese
// is stored escaped).
TEST(CRenderWalkerTest, ParagraphTextsWrapAtTheirWidth)
{
    auto mtext = [](const char* contents) {
        return F::Tags{{0, "MTEXT"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbMText"}, {10, "0"}, {20, "100"},
                       {30, "0"},    {40, "3"},           {41, "30"}, {71, "1"},        {1, contents}};
    };
    F::Drawing d;
    d.model = F::Join({mtext("AAAA BBBB CCCC\\PDD"), mtext("\\U+4E2D\\U+6587\\U+5B57\\U+7B26\\U+6D4B\\U+8BD5\\U+6587\\U+5B57\\U+5185\\U+5BB9\\U+5F88\\U+957F\\U+7684")});
    EXPECT_EQ(Walk(d), (std::vector<std::string>{
                           "text 0,0,0 0,97 3 0 AAAA BBBB",
                           "text 0,0,0 0,92 3 0 CCCC",
                           "text 0,0,0 0,87 3 0 DD",
                           "text 0,0,0 0,97 3 0 中文字符测试文",
                           "text 0,0,0 0,92 3 0 字内容很长的",
                       }));
}

// A paper space's viewports show model space at their scale, clipped to
// their rectangles, turned by their twist (degrees), framed; the paper's own
// viewport (number 1) shows nothing.
TEST(CRenderWalkerTest, PaperViewportsShowModelSpaceClipped)
{
    F::Drawing d;
    d.model = F::Line(0, 0, 10, 10);
    d.paper = F::Join({T::Viewport(150, 100, 300, 200, 1, 150, 100, 200), T::Viewport(100, 100, 50, 40, 2, 5, 5, 20),
                       T::Viewport(200, 100, 40, 40, 3, 0, 0, 40, 90), F::Line(0, 0, 1, 0)});
    EXPECT_EQ(Walk(d, nullptr, false, true), (std::vector<std::string>{
                                                 "clip 75,80 125,80 125,120 75,120",
                                                 "stroke 0,0,0 2 90,90 110,110",
                                                 "unclip",
                                                 "stroke 0,0,0 4 75,80 75,120 closed",
                                                 "clip 180,80 220,80 220,120 180,120",
                                                 "stroke 0,0,0 2 200,100 190,110",
                                                 "unclip",
                                                 "stroke 0,0,0 4 180,80 180,120 closed",
                                                 "stroke 0,0,0 2 0,0 1,0",
                                             }));
}

// A layer a viewport freezes is left out of that viewport only, blocks
// included; the handle is found by reading the drawing once, as the
// fixture gives handles in the order it writes.
TEST(CRenderWalkerTest, ViewportsLeaveOutTheLayersTheyFreeze)
{
    F::Drawing d;
    d.layers = {{"HIDE"}};
    F::Block block;
    block.name = "B";
    block.entities = F::Line(0, 0, 0, 1, "HIDE");
    d.blocks.push_back(block);
    d.model = F::Join({F::Line(0, 0, 10, 10), F::Line(0, 0, 10, 0, "HIDE"), F::Insert("B", 5, 5)});
    F::Tags frozen = T::Viewport(100, 100, 50, 40, 2, 5, 5, 20);
    frozen.push_back({341, "0"});
    d.paper = F::Join({frozen, T::Viewport(200, 100, 50, 40, 3, 5, 5, 20)});
    AcDbDatabase db;
    ASSERT_EQ(db.readDxfBytes(F::R2000(d), L"walk.dxf"), Acad::eOk);
    char handle[32];
    std::snprintf(handle, sizeof handle, "%llX",
                  static_cast<unsigned long long>(db.getRecordId(AcDb::kLayerTable, L"HIDE").handle()));
    for (auto& tag : d.paper)
        if (tag.first == 341)
            tag.second = handle;
    EXPECT_EQ(Walk(d, nullptr, false, true), (std::vector<std::string>{
                                                 "clip 75,80 125,80 125,120 75,120",
                                                 "stroke 0,0,0 2 90,90 110,110",
                                                 "unclip",
                                                 "stroke 0,0,0 4 75,80 75,120 closed",
                                                 "clip 175,80 225,80 225,120 175,120",
                                                 "stroke 0,0,0 2 190,90 210,110",
                                                 "stroke 0,0,0 2 190,90 210,90",
                                                 "stroke 0,0,0 2 200,100 200,102",
                                                 "unclip",
                                                 "stroke 0,0,0 4 175,80 175,120 closed",
                                             }));
}

// An external reference shows its drawing's model space as the host read
// it, by that drawing's own layers and colours.
TEST(CRenderWalkerTest, ExternalReferencesShowTheirDrawings)
{
    const std::string folder = CTestEnv::NewFolder("xref");
    F::Drawing other;
    other.layers = {{"GREEN", 3}};
    other.model = F::Line(0, 0, 1, 1, "GREEN");
    CTestEnv::WriteFile(folder + "/other.dxf", F::R2000(other));
    F::Drawing host;
    host.blocks.push_back({"OTHER", {}, 0, 0, 4, "other.dxf"});
    host.model = F::Insert("OTHER", 100, 0);
    CTestEnv::WriteFile(folder + "/host.dxf", F::R2000(host));
    AcDbDatabase db;
    ASSERT_EQ(db.readDwgFile(CCodePage::Wide(folder + "/host.dxf")), Acad::eOk);
    CRecordSink sink;
    CRenderWalker walker(db, sink, false);
    walker.WalkBlock(db.modelSpaceId());
    EXPECT_EQ(sink.m_lines, std::vector<std::string>{"stroke 0,255,0 2 100,0 101,1"});
}

F::Tags MText(const char* contents, int attachment, const F::Tags& more = {})
{
    F::Tags tags = {{0, "MTEXT"}, {100, "AcDbEntity"}, {8, "0"},  {100, "AcDbMText"},
                    {10, "10"},   {20, "100"},         {30, "0"}, {40, "3"},
                    {41, "0"},    {71, std::to_string(attachment)}, {1, contents}};
    tags.insert(tags.end(), more.begin(), more.end());
    return tags;
}

// A paragraph text's box stands where its extents put it, by its
// attachment: its first baseline one height below the box's top, a line
// every 5/3 height times the spacing factor (0.25 to 4; "exactly" spaces as
// "at least", every line being one height tall), each line starting at,
// centred on or ending at the location as the attachment's column says.
TEST(CRenderWalkerTest, ParagraphTextsStandByTheirAttachmentAndSpacing)
{
    const struct
    {
        int attachment;
        F::Tags more;
        const char* first;
        const char* second;
    } cases[] = {
        {1, {}, "text 0,0,0 10,97 3 0 AB", "text 0,0,0 10,92 3 0 CDE"},
        {2, {}, "text 0,0,0 10,97 3 0 align 0.5 AB", "text 0,0,0 10,92 3 0 align 0.5 CDE"},
        {3, {}, "text 0,0,0 10,97 3 0 align 1 AB", "text 0,0,0 10,92 3 0 align 1 CDE"},
        {4, {}, "text 0,0,0 10,101 3 0 AB", "text 0,0,0 10,96 3 0 CDE"},
        {5, {}, "text 0,0,0 10,101 3 0 align 0.5 AB", "text 0,0,0 10,96 3 0 align 0.5 CDE"},
        {6, {}, "text 0,0,0 10,101 3 0 align 1 AB", "text 0,0,0 10,96 3 0 align 1 CDE"},
        {7, {}, "text 0,0,0 10,105 3 0 AB", "text 0,0,0 10,100 3 0 CDE"},
        {8, {}, "text 0,0,0 10,105 3 0 align 0.5 AB", "text 0,0,0 10,100 3 0 align 0.5 CDE"},
        {9, {}, "text 0,0,0 10,105 3 0 align 1 AB", "text 0,0,0 10,100 3 0 align 1 CDE"},
        {0, {}, "text 0,0,0 10,97 3 0 AB", "text 0,0,0 10,92 3 0 CDE"},
        {12, {}, "text 0,0,0 10,105 3 0 align 1 AB", "text 0,0,0 10,100 3 0 align 1 CDE"},
        // Spacing factor 2, exactly: ten units a line.
        {7, {{73, "2"}, {44, "2"}}, "text 0,0,0 10,110 3 0 AB", "text 0,0,0 10,100 3 0 CDE"},
        {1, {{73, "1"}, {44, "0.5"}}, "text 0,0,0 10,97 3 0 AB", "text 0,0,0 10,94.5 3 0 CDE"},
        {1, {{44, "0.01"}}, "text 0,0,0 10,97 3 0 AB", "text 0,0,0 10,95.75 3 0 CDE"},
        {1, {{44, "100"}}, "text 0,0,0 10,97 3 0 AB", "text 0,0,0 10,77 3 0 CDE"},
        // Turned a quarter by its direction: the lines step along -x.
        {1, {{11, "0"}, {21, "1"}, {31, "0"}}, "text 0,0,0 13,100 3 1.571 AB", "text 0,0,0 18,100 3 1.571 CDE"},
        {9, {{50, "90"}}, "text 0,0,0 5,100 3 1.571 align 1 AB", "text 0,0,0 10,100 3 1.571 align 1 CDE"},
    };
    for (const auto& c : cases)
    {
        F::Drawing d;
        d.model = MText("AB\\PCDE", c.attachment, c.more);
        EXPECT_EQ(Walk(d), (std::vector<std::string>{c.first, c.second})) << c.attachment;

        // The extents' box: its top one height above the first baseline,
        // its bottom on the last, its left edge where the column puts it.
        AcDbDatabase db;
        ASSERT_EQ(db.readDxfBytes(F::R2000(d), L"box.dxf"), Acad::eOk);
        AcDbEntity* text = nullptr;
        ASSERT_EQ(acdbOpenObject(text, F::FirstOf(db.modelSpaceId(), "MTEXT"), AcDb::kForRead), Acad::eOk);
        AcDbExtents box;
        EXPECT_EQ(text->getGeomExtents(box), Acad::eOk);
        text->close();
        CRecordSink sink;
        CRenderWalker walker(db, sink, false);
        walker.WalkBlock(db.modelSpaceId());
        std::vector<AcGePoint3d> baselines;
        for (const std::string& line : sink.m_lines)
        {
            double x = 0, y = 0;
            ASSERT_EQ(std::sscanf(line.c_str(), "text 0,0,0 %lf,%lf", &x, &y), 2);
            baselines.emplace_back(x, y, 0);
        }
        ASSERT_EQ(baselines.size(), 2u);
        if (c.more.empty() || c.more.front().first == 73 || c.more.front().first == 44)
        {
            EXPECT_NEAR(box.maxPoint().y, baselines[0].y + 3, 1e-3) << c.attachment;
            EXPECT_NEAR(box.minPoint().y, baselines[1].y, 1e-3) << c.attachment;
            const int column = (std::clamp(c.attachment, 1, 9) - 1) % 3;
            double widest = 0.0;
            for (wchar_t ch : std::wstring(L"CDE"))
                widest += AcDbTextMetrics::Width(ch, AcDbTextMetrics::kSans, 3);
            EXPECT_NEAR(box.minPoint().x, 10 - widest * column / 2.0, 1e-3) << c.attachment;
        }
    }
}

// A table is drawn through its anonymous block, placed at its insertion
// point; one that does not name its block (or names one that is not there)
// is drawn through the block record it points at.
TEST(CRenderWalkerTest, TablesAreDrawnByTheirBlocks)
{
    auto drawing = [](const char* name, const std::string& pointer) {
        F::Drawing d;
        F::Block block;
        block.name = "*T1";
        block.flags = 1;
        block.entities = F::Join({F::Line(0, 0, 40, 0), MText("A", 5)});
        d.blocks.push_back(block);
        F::Tags table = {{0, "ACAD_TABLE"}, {100, "AcDbEntity"}, {8, "0"},         {100, "AcDbBlockReference"},
                         {2, name},         {10, "100"},         {20, "50"},       {30, "0"},
                         {100, "AcDbTable"}, {280, "0"},         {343, pointer},   {11, "1"},
                         {21, "0"},         {31, "0"},           {90, "22"},       {91, "1"},
                         {92, "1"}};
        d.model = table;
        return d;
    };
    const std::vector<std::string> drawn = {"stroke 0,0,0 2 100,50 140,50", "text 0,0,0 110,148.5 3 0 align 0.5 A"};
    std::set<std::wstring> skipped;
    EXPECT_EQ(Walk(drawing("*T1", "0"), &skipped), drawn);
    EXPECT_TRUE(skipped.empty());

    AcDbDatabase db;
    ASSERT_EQ(db.readDxfBytes(F::R2000(drawing("*T1", "0")), L"t.dxf"), Acad::eOk);
    // Its extents are its block's, placed alike.
    AcDbEntity* table = nullptr;
    ASSERT_EQ(acdbOpenObject(table, F::FirstOf(db.modelSpaceId(), "ACAD_TABLE"), AcDb::kForRead), Acad::eOk);
    AcDbExtents box;
    EXPECT_EQ(table->getGeomExtents(box), Acad::eOk);
    table->close();
    EXPECT_EQ(CRecordSink::Point(box.minPoint()) + " " + CRecordSink::Point(box.maxPoint()), "100,50 140,151.5");
    char handle[32];
    std::snprintf(handle, sizeof handle, "%llX",
                  static_cast<unsigned long long>(db.getRecordId(AcDb::kBlockTable, L"*T1").handle()));
    EXPECT_EQ(Walk(drawing("*T9", handle), &skipped), drawn);
    EXPECT_EQ(Walk(drawing("", handle), &skipped), drawn);
    // A pointer at something that is no block draws nothing.
    EXPECT_EQ(Walk(drawing("", "1"), &skipped), std::vector<std::string>{});

    // A table whose block holds itself stops at the nesting bound, named.
    F::Drawing cycle = drawing("*T1", "0");
    cycle.blocks.front().entities = cycle.model;
    const std::vector<std::string> none = Walk(cycle, &skipped);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(skipped, std::set<std::wstring>{L"嵌套过深的块"});
    AcDbDatabase cyclic;
    ASSERT_EQ(cyclic.readDxfBytes(F::R2000(cycle), L"c.dxf"), Acad::eOk);
    ASSERT_EQ(acdbOpenObject(table, F::FirstOf(cyclic.modelSpaceId(), "ACAD_TABLE"), AcDb::kForRead), Acad::eOk);
    EXPECT_NE(table->getGeomExtents(box), Acad::eOk);
    table->close();
}

// A table turns by its horizontal direction (AutoCAD writes it no
// rotation): its block's line and text stand along it, its extents with
// them, and a null direction leaves it as a rotation of its own says.
// Turning a table turns its direction and writes no rotation beside it.
TEST(CRenderWalkerTest, TablesTurnByTheirHorizontalDirection)
{
    const struct
    {
        const char* x;
        const char* y;
        F::Tags more;
        std::vector<std::string> drawn;
    } cases[] = {
        {"0", "1", {}, {"stroke 0,0,0 2 100,50 100,90", "text 0,0,0 1.5,60 3 1.571 align 0.5 A"}},
        {"-2", "0", {}, {"stroke 0,0,0 2 100,50 60,50", "text 0,0,0 90,-48.5 3 3.142 align 0.5 A"}},
        {"0", "0", {{50, "90"}}, {"stroke 0,0,0 2 100,50 100,90", "text 0,0,0 1.5,60 3 1.571 align 0.5 A"}},
    };
    auto drawing = [](const char* x, const char* y, const F::Tags& more) {
        F::Drawing d;
        d.blocks.push_back({"*T1", F::Join({F::Line(0, 0, 40, 0), MText("A", 5)}), 0, 0, 1, ""});
        F::Tags table = {{0, "ACAD_TABLE"}, {100, "AcDbEntity"}, {8, "0"},   {100, "AcDbBlockReference"},
                         {2, "*T1"},        {10, "100"},         {20, "50"}, {30, "0"}};
        table.insert(table.end(), more.begin(), more.end());
        table.insert(table.end(), {{100, "AcDbTable"}, {280, "0"}, {343, "0"}, {11, x}, {21, y}, {31, "0"},
                                   {90, "22"}, {91, "1"}, {92, "1"}});
        d.model = table;
        return d;
    };
    for (const auto& c : cases)
        EXPECT_EQ(Walk(drawing(c.x, c.y, c.more)), c.drawn) << c.x << " " << c.y;

    AcDbDatabase db;
    ASSERT_EQ(db.readDxfBytes(F::R2000(drawing("0", "1", {})), L"t.dxf"), Acad::eOk);
    AcDbEntity* table = nullptr;
    ASSERT_EQ(acdbOpenObject(table, F::FirstOf(db.modelSpaceId(), "ACAD_TABLE"), AcDb::kForWrite), Acad::eOk);
    AcDbExtents box;
    EXPECT_EQ(table->getGeomExtents(box), Acad::eOk);
    EXPECT_EQ(CRecordSink::Point(box.minPoint()) + " " + CRecordSink::Point(box.maxPoint()), "-1.5,50 100,90");
    EXPECT_EQ(table->transformBy(AcGeMatrix3d::rotation(3.14159265358979323846 / 2, AcGeVector3d::kZAxis,
                                                         AcGePoint3d(100, 50, 0))),
              Acad::eOk);
    table->close();
    CRecordSink sink;
    CRenderWalker walker(db, sink, false);
    walker.WalkBlock(db.modelSpaceId());
    EXPECT_EQ(sink.m_lines.front(), "stroke 0,0,0 2 100,50 60,50");
    const std::string saved = db.toBytes();
    const size_t at = saved.find("ACAD_TABLE\r\n");
    ASSERT_NE(at, std::string::npos);
    const std::string entity = saved.substr(at, saved.find("\r\n  0\r\n", at) - at);
    EXPECT_EQ(entity.find("\r\n 50\r\n"), std::string::npos) << entity;
    EXPECT_NE(entity.find("\r\n 11\r\n-1.0\r\n"), std::string::npos) << entity;
}

// Island detection by the paths' type flags: normal fills alternate areas
// (every path by the even-odd rule), outer only the external and outermost
// paths, ignore only the external one. Paths that carry no flags are all
// kept, whatever the style.
TEST(CRenderWalkerTest, HatchStylesChooseTheirIslands)
{
    F::Tags paths = T::SquarePath(0, 30, 3);
    for (const F::Tags& island : {T::SquarePath(10, 20, 18), T::SquarePath(13, 17, 2)})
        paths.insert(paths.end(), island.begin(), island.end());
    F::Tags plain = T::SquarePath(0, 30, 2);
    for (const F::Tags& island : {T::SquarePath(10, 20, 2), T::SquarePath(13, 17, 2)})
        plain.insert(plain.end(), island.begin(), island.end());
    const std::string outer = "fill 0,0,0 0,0 30,0 30,30 0,30";
    const std::string island = " 10,10 20,10 20,20 10,20";
    const std::string inner = " 13,13 17,13 17,17 13,17";
    const struct
    {
        const F::Tags* paths;
        int style;
        std::string fill;
    } cases[] = {
        {&paths, 0, outer + island + inner}, {&paths, 1, outer + island}, {&paths, 2, outer},
        {&plain, 1, outer + island + inner}, {&plain, 2, outer + island + inner},
    };
    for (const auto& c : cases)
    {
        F::Drawing d;
        d.model = T::Hatch("SOLID", true, *c.paths, 3, {}, c.style);
        EXPECT_EQ(Walk(d), std::vector<std::string>{c.fill}) << c.style;
    }
    // Pattern lines keep to the same area: with ignore, a line through the
    // islands runs across them whole.
    F::Drawing d;
    d.model = T::Hatch("USER", false, paths, 3, T::Pattern({T::PatternLine(0, 0, 15, 0, 100, {})}), 2);
    EXPECT_EQ(Walk(d), std::vector<std::string>{"stroke 0,0,0 2 0,15 30,15"});
    d.model = T::Hatch("USER", false, paths, 3, T::Pattern({T::PatternLine(0, 0, 15, 0, 100, {})}), 1);
    EXPECT_EQ(Walk(d), (std::vector<std::string>{"stroke 0,0,0 2 0,15 10,15", "stroke 0,0,0 2 20,15 30,15"}));
}

// A single-line text not left on its baseline keeps to its alignment point
// in the font drawn (the run anchored on the baseline there, centred or
// ending at it); aligned and fit texts, and left ones on their baseline,
// run from their first point, which stands apart from the alignment point
// here to show which one is drawn from; aligned and fit ones span the
// line to their second point (53.852 long, at 0.381 radians).
TEST(CRenderWalkerTest, SingleLineTextsKeepToTheirAlignmentPoint)
{
    const struct
    {
        int horizontal, vertical;
        double rotation;
        const char* drawn;
    } cases[] = {
        {1, 0, 0, "text 0,0,0 50,20 4 0 align 0.5 T"},   {2, 3, 0, "text 0,0,0 50,16 4 0 align 1 T"},
        {4, 0, 0, "text 0,0,0 50,18 4 0 align 0.5 T"},   {1, 2, 90, "text 0,0,0 52,20 4 1.571 align 0.5 T"},
        {0, 3, 0, "text 0,0,0 50,16 4 0 T"},             {0, 1, 0, "text 0,0,0 50,20 4 0 T"},
        {0, 0, 0, "text 0,0,0 0,0 4 0 T"},               {3, 0, 0, "text 0,0,0 0,0 4 0.381 aligned 53.852 T"},
        {5, 2, 0, "text 0,0,0 0,0 4 0.381 fit 53.852 T"},
    };
    for (const auto& c : cases)
    {
        F::Drawing d;
        d.model = F::Text(0, 0, 4, "T",
                          {{50, F::Num(c.rotation)}, {72, std::to_string(c.horizontal)}, {11, "50"}, {21, "20"},
                           {31, "0"}});
        d.model.push_back({73, std::to_string(c.vertical)});
        EXPECT_EQ(Walk(d), std::vector<std::string>{c.drawn}) << c.horizontal << " " << c.vertical;
    }
}
}

// Aligned and fit texts span the line between their points whatever their
// stored rotation says, in the block's scale and turn when inside one;
// points that meet leave the text as it stands, and modes that do not
// stretch never carry a length.
TEST(CRenderWalkerTest, AlignedAndFitTextsSpanTheirTwoPoints)
{
    const struct
    {
        int horizontal;
        double endX, endY;
        bool inBlock;
        const char* drawn;
    } cases[] = {
        {3, 30, 5, false, "text 0,0,0 10,5 2 0 aligned 20 AB"},
        {5, 10, 25, false, "text 0,0,0 10,5 2 1.571 fit 20 AB"},
        {5, -10, 5, false, "text 0,0,0 10,5 2 3.142 fit 20 AB"},
        {3, 10, 5, false, "text 0,0,0 10,5 2 0.5 AB"},
        {3, 30, 5, true, "text 0,0,0 100,60 4 1.571 aligned 40 AB"},
        {5, 30, 5, true, "text 0,0,0 100,60 4 1.571 fit 40 AB"},
    };
    for (const auto& c : cases)
    {
        F::Drawing d;
        const F::Tags text = F::Text(10, 5, 2, "AB",
                                     {{50, "28.6479"}, {72, std::to_string(c.horizontal)}, {11, F::Num(c.endX)},
                                      {21, F::Num(c.endY)}, {31, "0"}});
        if (c.inBlock)
        {
            // Scaled by 2 and turned a quarter, base (0, 0) at (110, 40).
            d.blocks.push_back({"B", text, 0, 0, 0, ""});
            d.model = F::Insert("B", 110, 40, 2, 2, 90);
        }
        else
            d.model = text;
        EXPECT_EQ(Walk(d), std::vector<std::string>{c.drawn}) << c.horizontal << " " << c.endX << " " << c.endY;
    }
}

// Paragraph texts running top to bottom (by their drawing direction, or by
// a vertical style) and single-line texts of a vertical style are drawn
// across, and the log says so once a kind however many there are; texts
// running across, by themselves or by their style, are not named.
TEST(CRenderWalkerTest, VerticalParagraphTextsAreDrawnAcrossAndNamed)
{
    const std::wstring named = L"MTEXT（竖排文字按横排绘制）", namedText = L"TEXT（竖排文字按横排绘制）";
    const struct
    {
        int direction;
        const char* style;
        bool vertical;
    } cases[] = {
        {1, "Standard", false}, {3, "Standard", true}, {5, "VERTICAL", true},
        {5, "Standard", false}, {1, "VERTICAL", false},
    };
    for (const auto& c : cases)
    {
        F::Drawing d;
        d.styles = {{"VERTICAL", "txt"}};
        for (int k = 0; k < 2; ++k)
            d.model = F::Join({d.model, F::Tags{{0, "MTEXT"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbMText"},
                                                {10, "0"}, {20, F::Num(10 * k)}, {30, "0"}, {40, "2"},
                                                {72, std::to_string(c.direction)}, {7, c.style}, {1, "竖排"}},
                                      F::Text(0, 30, 2, "竖排", {{7, c.style}})});
        std::string bytes = F::R2000(d);
        // The style's flags say its texts run top to bottom.
        const std::string plain = "VERTICAL\r\n 70\r\n0\r\n", vertical = "VERTICAL\r\n 70\r\n4\r\n";
        ASSERT_NE(bytes.find(plain), std::string::npos);
        bytes.replace(bytes.find(plain), plain.size(), vertical);
        AcDbDatabase db;
        ASSERT_EQ(db.readDxfBytes(bytes, L"vertical.dxf"), Acad::eOk);
        CRecordSink sink;
        CRenderWalker walker(db, sink, false);
        walker.WalkBlock(db.modelSpaceId());
        EXPECT_EQ(sink.m_lines.size(), 4u) << c.direction << c.style;
        std::set<std::wstring> expected;
        if (c.vertical)
            expected.insert(named);
        if (std::string(c.style) == "VERTICAL")
            expected.insert(namedText);
        EXPECT_EQ(walker.Skipped(), expected) << c.direction << c.style;
    }
}

// Size codes in paragraph texts 3 high at (0, 100): \H sets a height or
// (with x) multiplies it, \W a width factor, each to the end of its group;
// a line's pieces stand one after the other, the line as tall as its
// tallest character ("at least" spacing; "exactly" keeps the text's
// height); wrapping at 30 counts each character as its height and width
// factor make it, and never breaks a word, however tall. Codes of no
// number or out of bounds, and groups nested past the bound, are left out
// without harm, the codes named.
TEST(CRenderWalkerTest, ParagraphTextSizeCodesApplyToTheirGroup)
{
    const std::string deep = std::string(5000, '{') + "\\H2x;A" + std::string(5000, '}') + "B";
    const struct
    {
        std::string contents;
        F::Tags more;
        std::vector<std::string> drawn;
        bool named;
    } cases[] = {
        {"A{\\H2x;BB}C", {}, {"pieces 0,0,0 0,94 0 3:1:A 6:1:BB 3:1:C"}, false},
        {"\\H6;AB", {}, {"text 0,0,0 0,94 6 0 AB"}, false},
        {"{\\W2;AB}CD", {}, {"pieces 0,0,0 0,97 0 3:2:AB 3:1:CD"}, false},
        {"{\\H2x;A{\\H2x;B}C}D", {}, {"pieces 0,0,0 0,88 0 6:1:A 12:1:B 6:1:C 3:1:D"}, false},
        {"A\\PB{\\H3x;C}\\PD", {}, {"text 0,0,0 0,97 3 0 A", "pieces 0,0,0 0,82 0 3:1:B 9:1:C", "text 0,0,0 0,77 3 0 D"}, false},
        {"A\\PB{\\H3x;C}\\PD", {{73, "2"}}, {"text 0,0,0 0,97 3 0 A", "pieces 0,0,0 0,92 0 3:1:B 9:1:C", "text 0,0,0 0,87 3 0 D"}, false},
        {"A\\P{\\H2x;B}", {{71, "5"}}, {"text 0,0,0 0,103.5 3 0 align 0.5 A", "text 0,0,0 0,93.5 6 0 align 0.5 B"}, false},
        {"\\H2x;AAAA BBBB", {{41, "30"}}, {"text 0,0,0 0,94 6 0 AAAA", "text 0,0,0 0,84 6 0 BBBB"}, false},
        {"AAAA BBBB", {{41, "30"}}, {"text 0,0,0 0,97 3 0 AAAA BBBB"}, false},
        {"\\W0.5;AAAAAAAAAA BBBBBBBBB", {{41, "30"}}, {"text 0,0,0 0,97 3 0 AAAAAAAAAA BBBBBBBBB"}, false},
        {"A\\H20x;BC", {{41, "30"}}, {"pieces 0,0,0 0,40 0 3:1:A 60:1:BC"}, false},
        {"A\\H20x;B C", {{41, "30"}}, {"pieces 0,0,0 0,40 0 3:1:A 60:1:B", "text 0,0,0 0,-60 60 0 C"}, false},
        {"\\H1e300x;A", {}, {"text 0,0,0 0,97 3 0 A"}, true},
        {"\\H-2;A", {}, {"text 0,0,0 0,97 3 0 A"}, true},
        {"\\H0;A\\Habc;", {}, {"text 0,0,0 0,97 3 0 A"}, true},
        {"\\W1e9;A\\Wnan;", {}, {"text 0,0,0 0,97 3 0 A"}, true},
        {deep, {}, {"pieces 0,0,0 0,94 0 6:1:A 3:1:B"}, false},
    };
    for (const auto& c : cases)
    {
        F::Drawing d;
        d.model = {{0, "MTEXT"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbMText"}, {10, "0"}, {20, "100"},
                   {30, "0"},    {40, "3"},           {71, "1"}, {1, c.contents}};
        for (const auto& [code, value] : c.more)
        {
            auto at = std::find_if(d.model.begin(), d.model.end(), [code = code](const auto& tag) { return tag.first == code; });
            if (at != d.model.end())
                at->second = value;
            else
                d.model.insert(d.model.end() - 1, {code, value});
        }
        std::set<std::wstring> skipped;
        EXPECT_EQ(Walk(d, &skipped), c.drawn) << c.contents.substr(0, 40);
        EXPECT_EQ(skipped, c.named ? std::set<std::wstring>{L"MTEXT（无效的字高或宽度代码）"} : std::set<std::wstring>{})
            << c.contents.substr(0, 40);
    }
}

// A paragraph text's extents are the box of what is drawn for it, its
// size codes and stacks included: each run the walker hands the sink boxed
// by the layout's measure (each character as wide as the face drawn makes
// it, a piece as tall as its height where the layout put it), with the
// stacks' bars, gives the text's box.
TEST(CRenderWalkerTest, ParagraphTextsAreBoxedAsTheyAreDrawn)
{
    const std::string deep = std::string(5000, '{') + "\\H2x;A" + std::string(5000, '}') + "B";
    const struct
    {
        std::string contents;
        F::Tags more;
    } cases[] = {
        {"AB\\PCDE", {}},
        {"AB\\PCDE", {{71, "5"}}},
        {"AB\\PCDE", {{71, "9"}, {73, "2"}, {44, "2"}}},
        {"A{\\H2x;BB}C", {}},
        {"A{\\H2x;BB}C\\PDE", {{71, "9"}}},
        {"\\H6;AB", {{71, "8"}}},
        {"{\\H0.5x;AB}", {{71, "4"}}},
        {"{\\W2;AB}CD", {}},
        {"{\\W0.5;AB}CD\\PE", {{71, "5"}}},
        {"{\\H2x;A{\\H2x;B}C}D", {}},
        {"{\\H2x;{\\W3;A}{\\H0.5x;B}}C", {{71, "3"}}},
        {"A\\PB{\\H3x;C}\\PD", {}},
        {"A\\PB{\\H3x;C}\\PD", {{73, "2"}}},
        {"A\\P{\\H3x;B}\\PC", {{71, "7"}, {44, "0.25"}}},
        {"\\H2x;AAAA BBBB", {{41, "30"}}},
        {"A\\H20x;BC", {{41, "30"}, {71, "2"}}},
        {"\\W0.5;AAAAAAAAAA BBBBBBBBB", {{41, "30"}}},
        {"\\PA{\\H2x;\\S1/2;}\\P", {}},
        {"A\\S1^2;B\\PC\\S+0.1^-0.25;", {{71, "5"}}},
        {"A\\S1#2;B", {{71, "9"}}},
        {"\\S#2;", {{71, "9"}}},
        {"%%c20{\\H2x;%%u5%%u}", {}},
        {"A{\\H2x;B}", {{11, "0"}, {21, "1"}, {31, "0"}, {71, "6"}}},
        {"\\H1e300x;A", {}},
        {"\\H-2;A{\\H0;B}", {}},
        {"\\H0;A\\Habc;", {}},
        {"\\W1e9;A\\Wnan;", {}},
        {"{\\H1000x;A{\\H2x;B}}", {}},
        {deep, {}},
    };
    for (const auto& c : cases)
    {
        F::Drawing d;
        d.model = MText(c.contents.c_str(), 1);
        for (const auto& [code, value] : c.more)
        {
            auto at = std::find_if(d.model.begin(), d.model.end(), [code = code](const auto& tag) { return tag.first == code; });
            if (at != d.model.end())
                at->second = value;
            else
                d.model.push_back({code, value});
        }
        AcDbDatabase db;
        ASSERT_EQ(db.readDxfBytes(F::R2000(d), L"box.dxf"), Acad::eOk);
        AcDbEntity* text = nullptr;
        ASSERT_EQ(acdbOpenObject(text, F::FirstOf(db.modelSpaceId(), "MTEXT"), AcDb::kForRead), Acad::eOk);
        AcDbExtents box;
        EXPECT_EQ(text->getGeomExtents(box), Acad::eOk) << c.contents.substr(0, 40);
        text->close();
        CRecordSink sink;
        CRenderWalker walker(db, sink, false);
        walker.WalkBlock(db.modelSpaceId());
        ASSERT_FALSE(sink.m_texts.isEmpty()) << c.contents.substr(0, 40);
        if (!sink.m_strokes.isEmpty())
            sink.m_texts.addExt(sink.m_strokes);
        const std::string name = c.contents.substr(0, 40);
        EXPECT_NEAR(box.minPoint().x, sink.m_texts.minPoint().x, 1e-6) << name;
        EXPECT_NEAR(box.minPoint().y, sink.m_texts.minPoint().y, 1e-6) << name;
        EXPECT_NEAR(box.maxPoint().x, sink.m_texts.maxPoint().x, 1e-6) << name;
        EXPECT_NEAR(box.maxPoint().y, sink.m_texts.maxPoint().y, 1e-6) << name;
    }
}

// %% codes show as their characters in single-line and paragraph texts:
// degree, plus-minus and diameter signs, a character by its number; the
// lines they switch on and off are not drawn, and no code is shown.
TEST(CRenderWalkerTest, PercentCodesShowAsTheirCharacters)
{
    const struct
    {
        const char* text;
        const char* shown;
    } cases[] = {
        {"%%c20", "Ø20"}, {"30%%D", "30°"}, {"%%p0.5", "±0.5"}, {"%%uA%%u%%oB%%k", "AB"},
        {"%%065%%000Z", "AZ"}, {"5%%", "5%%"}, {"%%x", ""},
    };
    for (const auto& c : cases)
    {
        F::Drawing d;
        d.model = F::Join({F::Text(0, 0, 2, c.text),
                           {{0, "MTEXT"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbMText"}, {10, "0"}, {20, "10"},
                            {30, "0"}, {40, "2"}, {71, "7"}, {1, c.text}}});
        EXPECT_EQ(Walk(d), (std::vector<std::string>{std::string("text 0,0,0 0,0 2 0 ") + c.shown,
                                                      std::string("text 0,0,0 0,10 2 0 ") + c.shown}))
            << c.text;
    }
}

// Stacks in a paragraph text 3 high at (10, 100): their parts of 0.7 times the
// height (2.1), one above the other; a bar between them only for "/", none
// for "^" (a tolerance), a slash between parts set side by side for "#";
// never a "/" character. A "1" is 1.59 wide at 2.1 in the face drawn.
TEST(CRenderWalkerTest, StacksHaveABarOnlyForAFraction)
{
    const struct
    {
        const char* contents;
        std::vector<std::string> drawn;
    } cases[] = {
        {"\\S1/2;", {"pieces 0,0,0 10,97 0 2.1:1:1@0,1.95 2.1:1:2@0,-1.05", "stroke 0,0,0 2 10,98.5 11.59,98.5"}},
        {"\\S1^2;", {"pieces 0,0,0 10,97 0 2.1:1:1@0,1.95 2.1:1:2@0,-1.05"}},
        {"\\S1#2;", {"pieces 0,0,0 10,97 0 2.1:1:1@0,1.35 2.1:1:2@2.79,-0.45", "stroke 0,0,0 2 11.59,96.7 12.79,100.3"}},
        {"\\S11/2;", {"pieces 0,0,0 10,97 0 2.1:1:11@0,1.95 2.1:1:2@0.795,-1.05", "stroke 0,0,0 2 10,98.5 13.18,98.5"}},
        {"\\S11^2;", {"pieces 0,0,0 10,97 0 2.1:1:11@0,1.95 2.1:1:2@0,-1.05"}},
        {"\\S1^;", {"pieces 0,0,0 10,97 0 2.1:1:1@0,1.95"}},
        {"\\S12;", {"text 0,0,0 10,97 3 0 12"}},
    };
    for (const auto& c : cases)
    {
        F::Drawing d;
        d.model = MText(c.contents, 1);
        EXPECT_EQ(Walk(d), c.drawn) << c.contents;
    }
}

// A proxy entity is drawn by the pictures it carries: each primitive in the
// colour, layer and fill its stream set before it, on the entity's own terms
// where it set none; what lies on a layer that is off is left out; a
// primitive not read ends the pictures there, named once however many
// proxies carry it, and so is a proxy that carries none.
TEST(CRenderWalkerTest, ProxiesAreDrawnByTheirPictures)
{
    using P = CProxyStream;
    const double quarter = 3.14159265358979323846 / 2;
    F::Drawing d;
    d.layers = {{"OFF", -1}, {"BLUE", 5}};
    P stream;
    stream.Lines({{0, 0}, {10, 0}})
        .Color(1)
        .Arc(0, 0, 5, 1, 0, quarter)
        .Text(0, 20, 2.5, "AB")
        .Layer(1)
        .Lines({{0, 0}, {0, 10}})
        .Layer(2)
        .Color(256)
        .Fill(true)
        .Lines({{0, 0}, {1, 0}, {1, 1}}, true)
        .Fill(false)
        .LightPolyline({{20, 0, 0}, {30, 0, 0}}, false)
        .Add(27, P::Long(0))
        .Lines({{5, 5}, {6, 6}});
    F::Tags proxy = P::Entity(stream.Bytes());
    proxy.insert(proxy.begin() + 3, {62, "3"});
    d.model = F::Join({proxy, proxy, P::Entity("")});
    std::set<std::wstring> skipped;
    const std::vector<std::string> drawn = {
        "stroke 0,255,0 2 0,0 10,0",       // the entity's green
        "stroke 255,0,0 46 5,0 0,5",       // red from here on
        "text 255,0,0 0,20 2.5 0 AB",
        "fill 0,0,255 0,0 1,0 1,1",         // ByLayer on BLUE, filled
        "stroke 0,0,255 2 20,0 30,0",
    };
    std::vector<std::string> twice = drawn;
    twice.insert(twice.end(), drawn.begin(), drawn.end());
    EXPECT_EQ(Walk(d, &skipped), twice);
    EXPECT_EQ(skipped, (std::set<std::wstring>{L"ACAD_PROXY_ENTITY（无法解读的图元 27 及其后的图形）",
                                               L"ACAD_PROXY_ENTITY（没有代理图形）"}));
}

// In a block, a primitive the stream puts on layer 0 takes the reference's
// layer, as an entity on layer 0 does; one on another layer keeps it.
TEST(CRenderWalkerTest, AProxysLayerZeroInABlockIsTheReferences)
{
    using P = CProxyStream;
    F::Drawing d;
    d.layers = {{"GREEN", 3}, {"BLUE", 5}};
    P stream;
    stream.Layer(0).Lines({{0, 0}, {1, 0}}).Layer(2).Lines({{0, 0}, {0, 1}});
    d.blocks = {{"B", P::Entity(stream.Bytes(), "BLUE"), 0, 0, 0, ""}};
    F::Tags reference = F::Insert("B", 10, 0);
    reference[2].second = "GREEN";
    d.model = reference;
    EXPECT_EQ(Walk(d), (std::vector<std::string>{"stroke 0,255,0 2 10,0 11,0", "stroke 0,0,255 2 10,0 10,1"}));
}
