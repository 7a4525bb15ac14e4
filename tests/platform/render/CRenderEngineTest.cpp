#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbBlockTableRecord.h>
#include "CAcDbFixture.h"
#include <base/CCodePage.h>
#include <render/CRenderEngine.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace
{
using F = CAcDbFixture;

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
    CRenderRequest request;
    request.database = &db;
    request.space = db.modelSpaceId();
    request.lower = AcGePoint3d(0, 0, 0);
    request.upper = AcGePoint3d(200, 150, 0);
    request.width = 800;
    request.height = 600;
    std::string bytes;
    std::set<std::wstring> skipped;
    std::wstring error;
    ASSERT_TRUE(CRenderEngine::Render(request, bytes, skipped, error));
    EXPECT_TRUE(skipped.empty());
    const std::string folder = CTestEnv::NewFolder("png");
    CTestEnv::WriteFile(folder + "/a.png", bytes);
    CTestEnv::WriteFile(folder + "/probe.py", R"(
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert("RGB")
dark = sum(1 for x in range(40, 400) for y in range(90, 160) if sum(im.getpixel((x, y))) < 200)
print(im.size, (255, 0, 0) in [im.getpixel((x, 400)) for x in range(357, 364)], im.getpixel((200, 200)), dark > 500)
)");
    // The circle's rightmost point (90, 50) is pixel (360, 400).
    EXPECT_EQ(CTestEnv::CommandOutput("/usr/bin/python3 " + folder + "/probe.py " + folder + "/a.png"),
              "(800, 600) True (255, 255, 255) True\n");

    request.width = CRenderEngine::kMaxPixels + 1;
    EXPECT_FALSE(CRenderEngine::Render(request, bytes, skipped, error));
}

// Real drawings of other programs render whole, each as a PNG of its model
// space's extents that Pillow reads, with something drawn on it; what the
// engine leaves out is named. Skipped without the corpus.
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
                             "zecruel__CadZinho__title_a1.dxf"})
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
}
