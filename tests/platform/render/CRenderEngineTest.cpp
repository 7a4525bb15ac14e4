#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbEntity.h>
#include <acdb/AcDbTextMetrics.h>
#include "CAcDbFixture.h"
#include "CRenderTags.h"
#include <base/CCodePage.h>
#include <render/CRenderBmpFile.h>
#include <render/CRenderPngFile.h>
#include <render/CRenderEngine.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

namespace
{
using F = CAcDbFixture;
using T = CRenderTags;

// A request for the window from (0, 0) to (x, y) of a space.
CRenderRequest Window(const AcDbDatabase& db, AcDbObjectId space, double x, double y)
{
    CRenderRequest request;
    request.database = &db;
    request.space = space;
    request.lower = AcGePoint3d(0, 0, 0);
    request.upper = AcGePoint3d(x, y, 0);
    return request;
}

// The window (0, 0)-(200, 150) of a space as an 800 x 600 PNG (four pixels
// a unit, y down from 150), read by Pillow with probe, a script that prints
// what it finds; its output, or "" when the page was not made.
std::string ProbePng(const AcDbDatabase& db, AcDbObjectId space, const std::string& probe,
                     std::set<std::wstring>& skipped)
{
    CRenderRequest request = Window(db, space, 200, 150);
    request.width = 800;
    request.height = 600;
    std::string bytes;
    std::wstring error;
    if (!CRenderEngine::Render(request, bytes, skipped, error))
        return "";
    const std::string folder = CTestEnv::NewFolder("png");
    CTestEnv::WriteFile(folder + "/a.png", bytes);
    CTestEnv::WriteFile(folder + "/probe.py", "import sys\nfrom PIL import Image\n"
                                              "im = Image.open(sys.argv[1]).convert('RGB')\n" + probe);
    return CTestEnv::CommandOutput("/usr/bin/python3 " + folder + "/probe.py " + folder + "/a.png");
}

// The page handed over in pieces, their sizes in order: the same bytes as
// when it is made whole, and a refused second piece ends it with false at
// once.
std::vector<size_t> RenderInPieces(const CRenderRequest& request, std::string& bytes)
{
    std::set<std::wstring> skipped;
    std::wstring error;
    std::vector<size_t> pieces;
    bytes.clear();
    EXPECT_TRUE(CRenderEngine::Render(
        request,
        [&](const char* data, size_t size) {
            bytes.append(data, size);
            pieces.push_back(size);
            return true;
        },
        skipped, error));
    std::string whole;
    EXPECT_TRUE(CRenderEngine::Render(request, whole, skipped, error));
    EXPECT_TRUE(whole == bytes);
    int calls = 0;
    EXPECT_FALSE(CRenderEngine::Render(
        request, [&](const char*, size_t) { return ++calls < 2; }, skipped, error));
    EXPECT_EQ(calls, 2);
    return pieces;
}

// The functions of a placeable metafile's records, those of wanted only, in
// order.
std::vector<unsigned> WmfFunctions(const std::string& bytes, const std::set<unsigned>& wanted)
{
    std::vector<unsigned> functions;
    for (size_t at = 22 + 18; at + 6 <= bytes.size();)
    {
        auto word = [&](size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[i])) |
                                           static_cast<unsigned>(static_cast<unsigned char>(bytes[i + 1])) << 8; };
        const size_t size = (word(at) | word(at + 2) << 16) * 2u;
        const unsigned function = word(at + 4);
        if (wanted.count(function))
            functions.push_back(function);
        if (size < 6)
            break;
        at += size;
    }
    return functions;
}

// The same of the window (0, 0)-(200, 150) of a space drawn as a metafile,
// and what wmf2svg makes of it.
std::vector<unsigned> WmfFunctions(const AcDbDatabase& db, AcDbObjectId space, const std::set<unsigned>& wanted,
                                   std::string& svg)
{
    CRenderRequest request = Window(db, space, 200, 150);
    request.kind = CRenderRequest::kWmf;
    std::string bytes;
    std::set<std::wstring> skipped;
    std::wstring error;
    if (!CRenderEngine::Render(request, bytes, skipped, error))
        return {};
    const std::string folder = CTestEnv::NewFolder("wmf");
    CTestEnv::WriteFile(folder + "/a.wmf", bytes);
    svg = CTestEnv::CommandOutput("wmf2svg -o /dev/stdout '" + folder + "/a.wmf' 2>&1");
    return WmfFunctions(bytes, wanted);
}

// Pictures read back by Pillow: a red circle red, Chinese glyphs drawn (dark
// pixels where the text stands), white elsewhere, the sizes asked for.
TEST(CRenderEngineTest, APngShowsColoursAndChineseGlyphsOnWhite)
{
    F::Drawing d;
    d.layers = {{"RED", 1}};
    F::Tags circle = F::Circle(50, 50, 40);
    circle[2].second = "RED";
    d.model = F::Join({circle, F::Text(10, 110, 20, "中文图纸")});
    AcDbDatabase db;
    ASSERT_EQ(db.readDxfBytes(F::R2000(d), L"png.dxf"), Acad::eOk);
    std::set<std::wstring> skipped;
    // The circle's rightmost point (90, 50) is pixel (360, 400).
    EXPECT_EQ(ProbePng(db, db.modelSpaceId(), R"(
dark = sum(1 for x in range(40, 400) for y in range(90, 160) if sum(im.getpixel((x, y))) < 200)
print(im.size, (255, 0, 0) in [im.getpixel((x, 400)) for x in range(357, 364)], im.getpixel((200, 200)), dark > 500)
)", skipped),
              "(800, 600) True (255, 255, 255) True\n");
    EXPECT_TRUE(skipped.empty());

    CRenderRequest request;
    request.database = &db;
    request.space = db.modelSpaceId();
    std::string bytes;
    std::wstring error;
    request.width = CRenderEngine::kMaxPixels + 1;
    EXPECT_FALSE(CRenderEngine::Render(request, bytes, skipped, error));
}

// A solid filled by its corners 1, 2, 4, 3 (a bow tie would leave its
// sides white), a polyline as wide as its width, and a line coloured by
// block through two levels of references, each read back by Pillow.
TEST(CRenderEngineTest, APngFillsSolidsWidePolylinesAndColoursByBlock)
{
    F::Drawing d;
    d.layers = {{"RED", 1}};
    auto byBlock = [](F::Tags tags) {
        tags.insert(tags.begin() + 3, {62, "0"});
        return tags;
    };
    d.blocks = {{"INNER", byBlock(F::Line(0, 0, 20, 0)), 0, 0, 0, ""},
                {"OUTER", byBlock(F::Insert("INNER", 0, 0)), 0, 0, 0, ""}};
    F::Tags wide = F::Polyline({{70, 30}, {130, 30}}, false);
    wide[2].second = "RED";
    wide.insert(wide.begin() + 6, {43, "8"});
    F::Tags outer = F::Insert("OUTER", 150, 100);
    outer.insert(outer.begin() + 3, {62, "5"});
    d.model = F::Join({F::Square(30, 30, 40, 3), wide, outer});
    AcDbDatabase db;
    ASSERT_EQ(db.readDxfBytes(F::R2000(d), L"png.dxf"), Acad::eOk);
    std::set<std::wstring> skipped;
    // World (12, 30) is pixel (48, 480); (100, 33) is (400, 468); the line
    // at y 100 runs along pixel row 200 from x 600 to 680.
    EXPECT_EQ(ProbePng(db, db.modelSpaceId(), R"(
print(im.getpixel((48, 480)), im.getpixel((400, 468)), im.getpixel((400, 440)),
      any(im.getpixel((640, y)) == (0, 0, 255) for y in range(198, 203)))
)", skipped),
              "(0, 255, 0) (255, 0, 0) (255, 255, 255) True\n");
    EXPECT_TRUE(skipped.empty());
}

// Real drawings of other programs render whole, each as a PNG of its model
// space's extents that Pillow reads, with something drawn on it (one holds
// nothing but a table); what the engine leaves out is named. Skipped
// without the corpus.
TEST(CRenderEngineTest, CorpusDrawingsRender)
{
    const std::string corpus = CTestEnv::CorpusDir();
    if (corpus.empty())
        GTEST_SKIP() << "no corpus";
    const std::string folder = CTestEnv::NewFolder("corpus");
    CTestEnv::WriteFile(folder + "/probe.py", R"(
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert("RGB")
print(im.size, any(p != (255, 255, 255) for p in im.getdata()))
)");
    for (const char* name : {"jscad__sample-files__floorplan.dxf", "mozman__ezdxf__uncommon.dxf",
                             "zecruel__CadZinho__title_a1.dxf", "mozman__ezdxf__acad_table_with_blk_ref.dxf"})
    {
        AcDbDatabase db;
        ASSERT_EQ(db.readDwgFile(CCodePage::Wide(corpus + "/dxf/" + name)), Acad::eOk) << name;
        CRenderRequest request;
        request.database = &db;
        request.space = db.modelSpaceId();
        AcDbExtents extents;
        AcDbBlockTableRecord* model = nullptr;
        ASSERT_EQ(acdbOpenObject(model, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
        model->getGeomExtents(extents);
        model->close();
        request.lower = extents.minPoint();
        request.upper = extents.maxPoint();
        std::string bytes;
        std::set<std::wstring> skipped;
        std::wstring error;
        ASSERT_TRUE(CRenderEngine::Render(request, bytes, skipped, error)) << name;
        CTestEnv::WriteFile(folder + "/a.png", bytes);
        EXPECT_EQ(CTestEnv::CommandOutput("/usr/bin/python3 " + folder + "/probe.py " + folder + "/a.png"),
                  "(1600, 1200) True\n")
            << name;
        for (const std::wstring& kind : skipped)
            std::printf("%s leaves out %s\n", name, CCodePage::Utf8(kind).c_str());
    }
}

// On paper: a red solid hatch with a hole left white, and a viewport
// showing a long model line only inside its rectangle; read by Pillow.
TEST(CRenderEngineTest, APaperPngShowsHatchesAndClipsViewports)
{
    F::Drawing d;
    d.model = F::Line(0, 0, 100, 100);
    F::Tags paths = T::SquarePath(100, 150);
    for (const auto& tag : T::SquarePath(115, 135))
        paths.push_back(tag);
    F::Tags hatch = T::Hatch("SOLID", true, paths, 2, {});
    hatch.insert(hatch.begin() + 3, {62, "1"});
    d.paper = F::Join({T::Viewport(50, 50, 20, 20, 2, 50, 50, 20), hatch});
    AcDbDatabase db;
    ASSERT_EQ(db.readDxfBytes(F::R2000(d), L"paper.dxf"), Acad::eOk);
    std::set<std::wstring> skipped;
    // The line at (50, 50) and (30, 30), the hatch at (105, 125) and its
    // hole at (125, 125).
    EXPECT_EQ(ProbePng(db, db.paperSpaceId(), R"(
def line(x, y):
    return any(sum(im.getpixel((x + dx, y + dy))) < 100 for dx in range(-2, 3) for dy in range(-2, 3))
print(line(200, 400), line(120, 480), im.getpixel((420, 100)), im.getpixel((500, 100)))
)", skipped),
              "True False (255, 0, 0) (255, 255, 255)\n");

    // A metafile saves its state, clips to the viewport's box and restores
    // the state after (records in that order); wmf2svg, which draws no
    // clipping, reads it through.
    std::string svg;
    EXPECT_EQ(WmfFunctions(db, db.paperSpaceId(), {0x001E, 0x0416, 0x0127}, svg),
              (std::vector<unsigned>{0x001E, 0x0416, 0x0127}));
    EXPECT_NE(svg.find("</svg>"), std::string::npos) << svg.substr(0, 2000);
}

// Numbers no drawing program writes: angles and parameters of 1e300,
// coordinates and scales past any page, texts stretched over such spans or
// to nothing, paragraph pieces of size codes at their bounds. Every kind of
// page is still made, promptly.
TEST(CRenderEngineTest, AbsurdNumbersStillMakeAPage)
{
    F::Drawing d;
    F::Block block;
    block.name = "B";
    block.entities = F::Line(0, 0, 1, 1);
    d.blocks.push_back(block);
    d.linetypes = {"DASHED"};
    d.layers = {{"DASH"}};
    d.layerLinetypes = {{"DASH", "DASHED"}};
    d.model = F::Join({
        F::Arc(0, 0, 5, 1e300, 0), F::Arc(0, 0, 1e300, 0, 90), F::Line(-1e300, 0, 1e300, 1e300),
        F::Line(-1e300, 10, 1e300, 10, "DASH"), F::Insert("B", 0, 0, 1e300, 1e300, 1e300),
        {{0, "ELLIPSE"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbEllipse"}, {10, "0"}, {20, "0"}, {30, "0"},
         {11, "1e300"}, {21, "0"}, {31, "0"}, {40, "1e-300"}, {41, "-1e300"}, {42, "1e300"}},
        F::Text(0, 0, 1e300, "BIG"), F::Line(10, 10, 90, 90),
        F::Text(0, 0, 5, "FAR", {{72, "3"}, {11, "1e300"}, {21, "0"}, {31, "0"}}),
        F::Text(0, 0, 5, "NEAR", {{72, "5"}, {11, "1e-300"}, {21, "0"}, {31, "0"}}),
        F::Text(0, 0, 5, "W", {{72, "3"}, {11, "1e-3"}, {21, "1e300"}, {31, "0"}}),
        F::Text(0, 0, 5, "   ", {{72, "5"}, {11, "50"}, {21, "0"}, {31, "0"}}),
        {{0, "MTEXT"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbMText"}, {10, "0"}, {20, "50"}, {30, "0"},
         {40, "5"}, {41, "1e-300"}, {1, "A{\\H999x;B\\W0.0011;C}{\\H0.0011x;D}E"}},
    });
    AcDbDatabase db;
    ASSERT_EQ(db.readDxfBytes(F::R2000(d), L"absurd.dxf"), Acad::eOk);
    CRenderRequest request = Window(db, db.modelSpaceId(), 100, 100);
    request.width = 400;
    request.height = 400;
    std::string bytes;
    std::set<std::wstring> skipped;
    std::wstring error;
    for (CRenderRequest::Kind kind : {CRenderRequest::kPng, CRenderRequest::kEps, CRenderRequest::kWmf})
    {
        request.kind = kind;
        EXPECT_TRUE(CRenderEngine::Render(request, bytes, skipped, error)) << CCodePage::Utf8(error);
        EXPECT_FALSE(bytes.empty());
    }
}

// A bitmap is packed in pieces straight from the page: the same pixels as
// the PNG of the same request (odd width, so rows end padded and with
// pixels outside whole groups of four), pieces no larger than asked, their
// sum the file; an output that refuses a piece ends the picture there.
TEST(CRenderEngineTest, ABmpInPiecesHasThePngsPixels)
{
    F::Drawing d;
    d.layers = {{"RED", 1}, {"GREEN", 3}};
    F::Tags red = F::Line(0, 0, 200, 150);
    red[2].second = "RED";
    F::Tags green = F::Circle(100, 75, 60);
    green[2].second = "GREEN";
    d.model = F::Join({red, green, F::Line(0, 150, 200, 0), F::Text(20, 20, 15, "中文图纸")});
    AcDbDatabase db;
    ASSERT_EQ(db.readDxfBytes(F::R2000(d), L"bmp.dxf"), Acad::eOk);
    CRenderRequest request = Window(db, db.modelSpaceId(), 200, 150);
    request.width = 1603;
    request.height = 1201;
    std::set<std::wstring> skipped;
    std::wstring error;
    std::string png;
    ASSERT_TRUE(CRenderEngine::Render(request, png, skipped, error));
    request.kind = CRenderRequest::kBmp;
    std::string bmp;
    const std::vector<size_t> pieces = RenderInPieces(request, bmp);
    ASSERT_FALSE(pieces.empty());
    EXPECT_GT(pieces.size(), 2u);
    EXPECT_LE(*std::max_element(pieces.begin(), pieces.end()), CRenderBmpFile::kPieceBytes);
    const std::string folder = CTestEnv::NewFolder("bmp");
    CTestEnv::WriteFile(folder + "/a.png", png);
    CTestEnv::WriteFile(folder + "/a.bmp", bmp);
    CTestEnv::WriteFile(folder + "/probe.py", R"(
import sys, os
from PIL import Image, ImageChops
a = Image.open(sys.argv[1]).convert("RGB")
b = Image.open(sys.argv[2])
print(b.format, b.size, b.mode, ImageChops.difference(a, b.convert("RGB")).getbbox(),
      os.path.getsize(sys.argv[2]), len(a.getcolors(1 << 20)) > 3)
)");
    EXPECT_EQ(CTestEnv::CommandOutput("/usr/bin/python3 " + folder + "/probe.py " + folder + "/a.png " + folder +
                                      "/a.bmp"),
              "BMP (1603, 1201) RGB None " + std::to_string(54 + 4812 * 1201) + " True\n");
}

// Paragraph texts aligned by the font drawn: attached at the right, a line
// ends at its location; at the centre, it is centred on it; at the left, it
// starts there. Each text stands in its own band of the picture; the
// location x = 150 is pixel 600.
TEST(CRenderEngineTest, ParagraphTextsAlignOnTheirLocationInTheFontDrawn)
{
    auto mtext = [](double y, int attachment) {
        return F::Tags{{0, "MTEXT"}, {100, "AcDbEntity"}, {8, "0"},  {100, "AcDbMText"}, {10, "150"},
                       {20, F::Num(y)}, {30, "0"},       {40, "5"}, {71, std::to_string(attachment)},
                       {1, "HHHHHHHH"}};
    };
    F::Drawing d;
    d.model = F::Join({mtext(140, 3), mtext(100, 2), mtext(60, 1)});
    AcDbDatabase db;
    ASSERT_EQ(db.readDxfBytes(F::R2000(d), L"align.dxf"), Acad::eOk);
    std::set<std::wstring> skipped;
    const std::string found = ProbePng(db, db.modelSpaceId(), R"(
for top in (40, 200, 360):
    xs = [x for x in range(800) for y in range(top - 4, top + 40) if sum(im.getpixel((x, y))) < 300]
    print(min(xs), max(xs))
)", skipped);
    int left[3] = {0, 0, 0}, right[3] = {0, 0, 0};
    ASSERT_EQ(std::sscanf(found.c_str(), "%d %d %d %d %d %d", &left[0], &right[0], &left[1], &right[1], &left[2],
                          &right[2]),
              6)
        << found;
    EXPECT_GE(right[0], 590) << found;
    EXPECT_LE(right[0], 600) << found;
    EXPECT_LT(left[0], 500) << found;
    EXPECT_NEAR((left[1] + right[1]) / 2.0, 600, 6) << found;
    EXPECT_GE(left[2], 600) << found;
    EXPECT_LE(left[2], 610) << found;
    EXPECT_GT(right[2], 700) << found;
}
}

// A busy page compresses to more than one piece: both raster kinds go out in
// bounded pieces that make up the whole file, a refused piece ends the page
// at once, and the PNG so written has the BMP's pixels.
TEST(CRenderEngineTest, RasterPagesGoOutInBoundedPiecesAndStopWhenRefused)
{
    F::Drawing d;
    F::Tags lines;
    for (int k = 1; k <= 7; ++k)
        d.layers.push_back({"L" + std::to_string(k), k});
    for (int k = 0; k < 700; ++k)
        lines = F::Join({lines, F::Line(k * 0.29, 0, 200 - (k * 37) % 200, 150, "L" + std::to_string(1 + k % 7))});
    d.model = lines;
    AcDbDatabase db;
    ASSERT_EQ(db.readDxfBytes(F::R2000(d), L"busy.dxf"), Acad::eOk);
    CRenderRequest request = Window(db, db.modelSpaceId(), 200, 150);
    const struct
    {
        CRenderRequest::Kind kind;
        const char* name;
        size_t pieceBytes;
    } kinds[] = {{CRenderRequest::kPng, "a.png", CRenderPngFile::kPieceBytes},
                 {CRenderRequest::kBmp, "a.bmp", CRenderBmpFile::kPieceBytes}};
    const std::string folder = CTestEnv::NewFolder("pieces");
    for (const auto& k : kinds)
    {
        SCOPED_TRACE(k.name);
        request.kind = k.kind;
        std::string bytes;
        const std::vector<size_t> pieces = RenderInPieces(request, bytes);
        ASSERT_FALSE(pieces.empty());
        EXPECT_GE(pieces.size(), 2u);
        // A piece is gathered up to the bound and then handed over with
        // at most one chunk more.
        EXPECT_LE(*std::max_element(pieces.begin(), pieces.end()), 2 * k.pieceBytes);
        CTestEnv::WriteFile(folder + "/" + k.name, bytes);
    }
    CTestEnv::WriteFile(folder + "/probe.py", R"(
import sys
from PIL import Image, ImageChops
a = Image.open(sys.argv[1])
b = Image.open(sys.argv[2]).convert("RGB")
print(a.format, a.size, a.mode, ImageChops.difference(a, b).getbbox(), len(a.getcolors(1 << 20)) >= 8)
)");
    EXPECT_EQ(CTestEnv::CommandOutput("/usr/bin/python3 " + folder + "/probe.py " + folder + "/a.png " + folder +
                                      "/a.bmp"),
              "PNG (1600, 1200) RGB None True\n");
}

// Stretched texts read back by Pillow: a fit text and an aligned one, each
// from x = 20 to x = 180 (pixels 80 to 720), both 5 tall as stored. The fit
// one keeps its capitals 20 pixels tall; the aligned one grows as much as
// it widened, the same letters over the same span.
TEST(CRenderEngineTest, AlignedAndFitTextsFillTheirSpanInTheFontDrawn)
{
    auto text = [](double y, int mode) {
        return F::Text(20, y, 5, "HHHHHHHHHHHHHHHH", {{72, std::to_string(mode)}, {11, "180"}, {21, F::Num(y)}, {31, "0"}});
    };
    F::Drawing d;
    d.model = F::Join({text(120, 5), text(40, 3)});
    AcDbDatabase db;
    ASSERT_EQ(db.readDxfBytes(F::R2000(d), L"stretch.dxf"), Acad::eOk);
    std::set<std::wstring> skipped;
    const std::string found = ProbePng(db, db.modelSpaceId(), R"(
for top, bottom in ((60, 125), (300, 485)):
    ink = [(x, y) for x in range(800) for y in range(top, bottom) if sum(im.getpixel((x, y))) < 300]
    xs = [x for x, y in ink]
    ys = [y for x, y in ink]
    print(min(xs), max(xs), max(ys) - min(ys) + 1)
)", skipped);
    int left[2] = {0, 0}, right[2] = {0, 0}, tall[2] = {0, 0};
    ASSERT_EQ(std::sscanf(found.c_str(), "%d %d %d %d %d %d", &left[0], &right[0], &tall[0], &left[1], &right[1],
                          &tall[1]),
              6)
        << found;
    for (int k = 0; k < 2; ++k)
    {
        EXPECT_GE(left[k], 80) << found;
        EXPECT_LE(left[k], 92) << found;
        EXPECT_GE(right[k], 705) << found;
        EXPECT_LE(right[k], 720) << found;
    }
    EXPECT_NEAR(tall[0], 20, 2) << found;
    EXPECT_GT(tall[1], tall[0] * 3 / 2) << found;
}

// A paragraph line of pieces read back by Pillow: capitals 5 tall (20
// pixels), then three times as tall, then 5 tall again, one after the
// other: the first and last inked columns are short, some between tall, and
// the tall letters do not cover the last ones.
TEST(CRenderEngineTest, ParagraphPiecesStandInTheirOwnHeightsOneAfterTheOther)
{
    F::Drawing d;
    d.model = {{0, "MTEXT"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbMText"}, {10, "20"}, {20, "100"},
               {30, "0"},    {40, "5"},           {71, "1"}, {1, "HH{\\H3x;HH}HH"}};
    AcDbDatabase db;
    ASSERT_EQ(db.readDxfBytes(F::R2000(d), L"pieces.dxf"), Acad::eOk);
    std::set<std::wstring> skipped;
    const std::string found = ProbePng(db, db.modelSpaceId(), R"(
cols = {}
for x in range(800):
    ys = [y for y in range(150, 300) if sum(im.getpixel((x, y))) < 300]
    if ys:
        cols[x] = max(ys) - min(ys) + 1
xs = sorted(cols)
print(cols[xs[0]], max(cols.values()), cols[xs[-1]])
)", skipped);
    int first = 0, tallest = 0, last = 0;
    ASSERT_EQ(std::sscanf(found.c_str(), "%d %d %d", &first, &tallest, &last), 3) << found;
    EXPECT_NEAR(first, 20, 2) << found;
    EXPECT_NEAR(tallest, 60, 3) << found;
    EXPECT_NEAR(last, 20, 2) << found;

    // In a metafile the line's glyphs are outlines, filled (a polypolygon
    // record), which wmf2svg reads.
    std::string svg;
    EXPECT_EQ(WmfFunctions(db, db.modelSpaceId(), {0x0538}, svg), std::vector<unsigned>{0x0538});
    EXPECT_NE(svg.find("<path"), std::string::npos) << svg.substr(0, 2000);
    EXPECT_NE(svg.find("</svg>"), std::string::npos) << svg.substr(0, 2000);
}

namespace
{
// The box of each polypolygon record's points (glyph outlines), in device
// units, as "x0 y0 x1 y1".
std::vector<std::array<int, 4>> WmfPolygonBoxes(const std::string& bytes)
{
    std::vector<std::array<int, 4>> boxes;
    auto word = [&](size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[i])) |
                                       static_cast<unsigned>(static_cast<unsigned char>(bytes[i + 1])) << 8; };
    for (size_t at = 22 + 18; at + 6 <= bytes.size();)
    {
        const size_t size = (word(at) | word(at + 2) << 16) * 2u;
        if (size < 6 || at + size > bytes.size())
            break;
        if (word(at + 4) == 0x0538)
        {
            const size_t polygons = word(at + 6);
            size_t points = 0;
            for (size_t k = 0; k < polygons; ++k)
                points += word(at + 8 + 2 * k);
            std::array<int, 4> box = {1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
            for (size_t k = 0; k < points; ++k)
            {
                const int x = static_cast<int16_t>(word(at + 8 + 2 * polygons + 4 * k));
                const int y = static_cast<int16_t>(word(at + 10 + 2 * polygons + 4 * k));
                box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
            }
            boxes.push_back(box);
        }
        at += size;
    }
    return boxes;
}
}

// Small texts far from the page's corner keep their outlines in a
// metafile, each where the text stands: a title block's texts a few device
// units tall, single-line and paragraph alike, in the window (100000,
// 50000)-(102000, 51500) drawn 1600 x 1200 (0.8 units a drawing unit, y
// down from 51500). wmf2svg reads them.
TEST(CRenderEngineTest, AMetafileKeepsSmallTextsFarFromItsCorner)
{
    const struct
    {
        double x, y, height;
        bool paragraph;
    } cases[] = {
        {101800, 50100, 2.5, false}, {101800, 50100, 2.5, true}, {100500, 51200, 3.5, false},
        {101950, 50020, 5, true},    {100020, 51450, 2.5, true}, {101000, 50750, 1.5, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.y) + (c.paragraph ? " paragraph" : " text"));
        F::Drawing d;
        d.model = c.paragraph ? F::Tags{{0, "MTEXT"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbMText"},
                                         {10, F::Num(c.x)}, {20, F::Num(c.y)}, {30, "0"}, {40, F::Num(c.height)},
                                         {71, "7"}, {1, "HHHH"}}
                              : F::Text(c.x, c.y, c.height, "HHHH");
        AcDbDatabase db;
        ASSERT_EQ(db.readDxfBytes(F::R2000(d), L"far.dxf"), Acad::eOk);
        CRenderRequest request;
        request.database = &db;
        request.space = db.modelSpaceId();
        request.lower = AcGePoint3d(100000, 50000, 0);
        request.upper = AcGePoint3d(102000, 51500, 0);
        request.kind = CRenderRequest::kWmf;
        std::string bytes;
        std::set<std::wstring> skipped;
        std::wstring error;
        ASSERT_TRUE(CRenderEngine::Render(request, bytes, skipped, error));
        const auto boxes = WmfPolygonBoxes(bytes);
        ASSERT_EQ(boxes.size(), 1u);
        const double x = (c.x - 100000) * 0.8, y = (51500 - c.y) * 0.8, tall = c.height * 0.8;
        EXPECT_NEAR(boxes[0][0], x, 1.5);
        EXPECT_NEAR(boxes[0][3], y, 1.5);
        EXPECT_NEAR(boxes[0][3] - boxes[0][1], tall, 1.5);
        EXPECT_GT(boxes[0][2] - boxes[0][0], 2 * tall);

        const std::string folder = CTestEnv::NewFolder("farwmf");
        CTestEnv::WriteFile(folder + "/a.wmf", bytes);
        const std::string svg = CTestEnv::CommandOutput("wmf2svg -o /dev/stdout '" + folder + "/a.wmf' 2>&1");
        EXPECT_NE(svg.find("<path"), std::string::npos) << svg.substr(0, 2000);
    }
}

// Characters the CJK faces lack are drawn by a face that has them, never
// as the empty box a face draws for what it lacks (16 outline points): in
// a metafile each shows as curved outlines, many points on many columns,
// in single-line and paragraph texts, sans and serif.
TEST(CRenderEngineTest, CharactersTheChineseFacesLackAreDrawnByAnotherFace)
{
    const struct
    {
        const char* text;
        bool paragraph;
        bool serif;
        size_t characters;
    } cases[] = {
        {"\\U+0160", false, false, 1}, {"\\U+010D", true, false, 1}, {"\\U+0151", false, true, 1},
        {"\\U+016F", true, true, 1},   {"\\U+0160A\\U+010D", true, false, 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        F::Drawing d;
        d.styles = {{"SERIF", "simsun.ttf"}};
        const F::Tags style = {{7, c.serif ? "SERIF" : "Standard"}};
        d.model = c.paragraph ? F::Join({{{0, "MTEXT"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbMText"}, {10, "20"},
                                          {20, "60"}, {30, "0"}, {40, "40"}, {71, "7"}, {1, c.text}},
                                         style})
                              : F::Text(20, 60, 40, c.text, style);
        AcDbDatabase db;
        ASSERT_EQ(db.readDxfBytes(F::R2000(d), L"lack.dxf"), Acad::eOk);
        CRenderRequest request = Window(db, db.modelSpaceId(), 200, 150);
        request.kind = CRenderRequest::kWmf;
        std::string bytes;
        std::set<std::wstring> skipped;
        std::wstring error;
        ASSERT_TRUE(CRenderEngine::Render(request, bytes, skipped, error));
        std::set<int> columns;
        size_t points = 0;
        auto word = [&](size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[i])) |
                                           static_cast<unsigned>(static_cast<unsigned char>(bytes[i + 1])) << 8; };
        for (size_t at = 22 + 18; at + 6 <= bytes.size();)
        {
            const size_t size = (word(at) | word(at + 2) << 16) * 2u;
            if (size < 6 || at + size > bytes.size())
                break;
            if (word(at + 4) == 0x0538)
            {
                const size_t polygons = word(at + 6);
                size_t count = 0;
                for (size_t k = 0; k < polygons; ++k)
                    count += word(at + 8 + 2 * k);
                for (size_t k = 0; k < count; ++k)
                    columns.insert(static_cast<int16_t>(word(at + 8 + 2 * polygons + 4 * k)));
                points += count;
            }
            at += size;
        }
        EXPECT_GT(columns.size(), 40u * c.characters);
        EXPECT_GT(points, 60u * c.characters);
    }
}

// Stacks 20 high read back by Pillow, each at the top left of its own
// place: in the band between their parts (a fifth of the height around the
// middle of a capital, pixel rows 234 to 246) a fraction's bar runs across
// the whole stack and a tolerance leaves it empty; a diagonal's slash
// crosses it, its upper part left of its lower one.
TEST(CRenderEngineTest, StacksShowABarOnlyForAFraction)
{
    auto stack = [](double x, const char* contents) {
        return F::Tags{{0, "MTEXT"}, {100, "AcDbEntity"}, {8, "0"},  {100, "AcDbMText"}, {10, F::Num(x)},
                       {20, "100"},  {30, "0"},           {40, "20"}, {71, "1"},          {1, contents}};
    };
    F::Drawing d;
    d.model = F::Join({stack(10, "\\S1/2;"), stack(70, "\\S1^2;"), stack(130, "\\S1#2;")});
    AcDbDatabase db;
    ASSERT_EQ(db.readDxfBytes(F::R2000(d), L"stacks.dxf"), Acad::eOk);
    std::set<std::wstring> skipped;
    const std::string found = ProbePng(db, db.modelSpaceId(), R"(
def ink(x0, x1, y0, y1):
    return [(x, y) for x in range(x0, x1) for y in range(y0, y1) if sum(im.getpixel((x, y))) < 300]
for x0, x1 in ((36, 90), (276, 330), (516, 660)):
    band = ink(x0, x1, 234, 247)
    upper = ink(x0, x1, 100, 226)
    lower = ink(x0, x1, 254, 330)
    mean = lambda points: sum(x for x, y in points) / max(1, len(points))
    print(len(set(x for x, y in band)), len(upper) > 50, len(lower) > 50, mean(upper) < mean(lower) - 20)
)", skipped);
    int across[3] = {0, 0, 0};
    char up[3][8] = {}, low[3][8] = {}, diagonal[3][8] = {};
    ASSERT_EQ(std::sscanf(found.c_str(), "%d %7s %7s %7s %d %7s %7s %7s %d %7s %7s %7s", &across[0], up[0], low[0],
                          diagonal[0], &across[1], up[1], low[1], diagonal[1], &across[2], up[2], low[2],
                          diagonal[2]),
              12)
        << found;
    // The stack "1" over "2" is 42 pixels wide.
    EXPECT_GE(across[0], 38) << found;
    EXPECT_EQ(across[1], 0) << found;
    EXPECT_GT(across[2], 0) << found;
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_STREQ(up[k], "True") << found;
        EXPECT_STREQ(low[k], "True") << found;
    }
    EXPECT_STREQ(diagonal[0], "False") << found;
    EXPECT_STREQ(diagonal[2], "True") << found;
}

// A dimension's "11,45" (2.5 high in the 7.08 AutoCAD gave it, here five
// times as large) stays on one line, and the ink of a line mixing Latin,
// digits, Chinese and letters the Chinese faces lack lies within the box
// the extents give it, reaching its ends: drawing and box come from one
// measure. Pixels are four to a unit, y down from 150.
TEST(CRenderEngineTest, ParagraphTextsWrapAndAreBoxedAsTheyAreDrawn)
{
    const struct
    {
        const char* contents;
        double height, width, tallest;
    } cases[] = {
        {"11,45", 12.5, 35.4, 12.5},
        {"AB 11,45 \\U+56FE\\U+53F7 \\U+0160\\U+010D", 8, 0, 8},
        {"{\\W0.6;Width 0.6} {\\H1.5x;\\U+4E2D}", 8, 0, 12},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.contents);
        F::Drawing d;
        d.model = {{0, "MTEXT"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbMText"}, {10, "20"}, {20, "60"},
                   {30, "0"},    {40, F::Num(c.height)}, {41, F::Num(c.width)}, {71, "7"}, {1, c.contents}};
        AcDbDatabase db;
        ASSERT_EQ(db.readDxfBytes(F::R2000(d), L"measure.dxf"), Acad::eOk);
        AcDbEntity* text = nullptr;
        ASSERT_EQ(acdbOpenObject(text, F::FirstOf(db.modelSpaceId(), "MTEXT"), AcDb::kForRead), Acad::eOk);
        AcDbExtents box;
        ASSERT_EQ(text->getGeomExtents(box), Acad::eOk);
        text->close();
        std::set<std::wstring> skipped;
        const std::string found = ProbePng(db, db.modelSpaceId(), R"(
ink = [(x, y) for x in range(800) for y in range(600) if sum(im.getpixel((x, y))) < 300]
print(min(x for x, y in ink), max(x for x, y in ink), min(y for x, y in ink), max(y for x, y in ink))
)", skipped);
        int left = 0, right = 0, top = 0, bottom = 0;
        ASSERT_EQ(std::sscanf(found.c_str(), "%d %d %d %d", &left, &right, &top, &bottom), 4) << found;
        // Glyphs stand within their advance, at most a sixth of an em of
        // the tallest character from its ends.
        const double em = c.tallest / AcDbTextMetrics::kCapHeight * 4;
        EXPECT_GE(left, box.minPoint().x * 4 - 1) << found;
        EXPECT_LE(left, box.minPoint().x * 4 + em / 6) << found;
        EXPECT_LE(right, box.maxPoint().x * 4 + 1) << found;
        EXPECT_GE(right, box.maxPoint().x * 4 - em / 6) << found;
        // One line, as boxed and as drawn: from the tops of Chinese
        // characters and accents to the comma's tail, less than two lines'
        // height.
        EXPECT_NEAR(box.maxPoint().y - box.minPoint().y, c.tallest, 1e-9);
        EXPECT_LT(bottom - top, 1.6 * em * AcDbTextMetrics::kCapHeight) << found;
    }
}

// A PostScript page takes its texts as filled outlines and embeds no font
// (cairo keeps what it embedded in every PostScript page after the page is
// made, so a long run of EPS exports would grow without end); the texts are
// still drawn. A PDF page keeps its texts as text in an embedded font.
TEST(CRenderEngineTest, PostScriptPagesDrawTextsAsOutlines)
{
    auto render = [](const F::Tags& model, CRenderRequest::Kind kind) {
        F::Drawing d;
        d.model = F::Join({F::Line(0, 0, 200, 150), model});
        AcDbDatabase db;
        EXPECT_EQ(db.readDxfBytes(F::R2000(d), L"ps.dxf"), Acad::eOk);
        CRenderRequest request = Window(db, db.modelSpaceId(), 200, 150);
        request.kind = kind;
        std::string bytes;
        std::set<std::wstring> skipped;
        std::wstring error;
        EXPECT_TRUE(CRenderEngine::Render(request, bytes, skipped, error)) << CCodePage::Utf8(error);
        return bytes;
    };
    const F::Tags texts = F::Join({F::Text(20, 20, 15, "中文图纸 ABC"), F::Text(20, 80, 10, "Title")});
    for (CRenderRequest::Kind kind : {CRenderRequest::kEps, CRenderRequest::kPs})
    {
        const std::string with = render(texts, kind), without = render({}, kind);
        EXPECT_EQ(with.find("%%BeginResource: font"), std::string::npos);
        EXPECT_EQ(with.find("/FontName"), std::string::npos);
        EXPECT_GT(with.size(), without.size() + 1000);
    }
    EXPECT_NE(render(texts, CRenderRequest::kPdf).find("/FontFile"), std::string::npos);
}
