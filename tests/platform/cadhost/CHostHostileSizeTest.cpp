// Drawings of hostile size through the host's commands, in-process so that
// their work is counted: one spline of many control points (ZOOM E, a
// frame command's zoom window, EXPORT), lines on very many layers (EXPORT
// to a bitmap and to PostScript, -WBLOCK). Each must end with what it was
// asked for, and within a bound stated as work (knots and control points
// touched, record names read) that grows with the drawing, never with its
// square. The drawings are random from a printed seed; RUNVALE_HOSTILE_SEED
// replays one.
#include "CAcDbFixture.h"
#include "CHostTestBase.h"
#include "CTestEnv.h"
#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <acdb/AcDbWorkCount.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>

namespace
{
using F = CAcDbFixture;

unsigned Seed()
{
    const char* fixed = std::getenv("RUNVALE_HOSTILE_SEED");
    unsigned seed = fixed ? static_cast<unsigned>(std::strtoul(fixed, nullptr, 10)) : std::random_device{}();
    std::printf("RUNVALE_HOSTILE_SEED=%u\n", seed);
    return seed;
}

// A clamped cubic through a random wave of points.
F::Tags Spline(int points, std::mt19937& rng)
{
    std::uniform_real_distribution<double> scatter(-50, 50);
    F::Tags tags = {{0, "SPLINE"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbSpline"}, {70, "8"}, {71, "3"},
                    {72, std::to_string(points + 4)}, {73, std::to_string(points)}, {74, "0"}};
    for (int i = 0; i < points + 4; ++i)
        tags.emplace_back(40, std::to_string(std::clamp(i - 3, 0, points - 3)));
    for (int i = 0; i < points; ++i)
    {
        tags.emplace_back(10, F::Num(i * 10.0 + scatter(rng)));
        tags.emplace_back(20, F::Num(scatter(rng) * 4));
        tags.emplace_back(30, "0");
    }
    return tags;
}

// lines, each on one of layers layers chosen at random.
F::Drawing Layers(int layers, int lines, std::mt19937& rng)
{
    F::Drawing d;
    for (int i = 0; i < layers; ++i)
        d.layers.push_back({"层" + std::to_string(i), 1 + i % 7, 0});
    for (int i = 0; i < lines; ++i)
    {
        F::Tags line = F::Line(i, 0, i, 10, "层" + std::to_string(rng() % layers));
        d.model.insert(d.model.end(), line.begin(), line.end());
    }
    return d;
}

class HostHostileSizeTest : public CHostTestBase
{
protected:
    void SetUp() override
    {
        CHostTestBase::SetUp();
        m_strFolder = CTestEnv::NewFolder("size");
    }

    // The command line run from a fresh count; the log it printed.
    std::wstring Counted(const std::wstring& text)
    {
        AcDbWorkCount::Reset();
        return Run(text);
    }

    bool Written(const std::string& name) const
    {
        std::error_code ec;
        return std::filesystem::file_size(m_strFolder + "/" + name, ec) > 0 && !ec;
    }

    std::wstring Path(const std::string& name) const { return CFilePath::FromNative(m_strFolder + "/" + name); }

    std::string m_strFolder;
};
}

TEST_F(HostHostileSizeTest, OneSplineOfManyControlPoints)
{
    std::mt19937 rng(Seed());
    for (int points : {10000, 20000})
    {
        SCOPED_TRACE(points);
        F::Drawing d;
        d.model = Spline(points, rng);
        OpenBlank(Path("spline" + std::to_string(points) + ".dxf"), d);
        // Each command's work: a few hundred steps per control point.
        const uint64_t bound = 400ull * points;
        std::wstring log = Counted(L"ZOOM\nE\n");
        EXPECT_EQ(log.find(L"图形范围为空"), std::wstring::npos) << CCodePage::Utf8(log);
        EXPECT_LE(AcDbWorkCount::Get(AcDbWorkCount::kCurveSteps), bound);
        Counted(L"ZOOM\nW\n0,-300\n" + std::to_wstring(points * 5) + L",300\n");
        EXPECT_LE(AcDbWorkCount::Get(AcDbWorkCount::kCurveSteps), bound);
        const std::string bmp = "spline" + std::to_string(points) + ".bmp";
        log = Counted(L"EXPORT\n" + Path(bmp) + L"\nW\n-100,-300\n" + std::to_wstring(points * 10 + 100) +
                      L",300\n\n");
        EXPECT_LE(AcDbWorkCount::Get(AcDbWorkCount::kCurveSteps), bound);
        EXPECT_TRUE(Written(bmp)) << CCodePage::Utf8(log);
        Run(L"CLOSE\nN\n");
    }
}

TEST_F(HostHostileSizeTest, LinesOnVeryManyLayers)
{
    std::mt19937 rng(Seed());
    const int lines = 10000;
    OpenBlank(Path("layers.dxf"), Layers(100000, lines, rng));
    // Every layer's name read once to index the table, and a few per line.
    const uint64_t bound = 100000 + 10ull * lines;
    for (const std::string name : {"layers.bmp", "layers.eps"})
    {
        std::wstring log = Counted(L"EXPORT\n" + Path(name) + L"\nW\n-1,-1\n" + std::to_wstring(lines) + L",11\n\n");
        EXPECT_TRUE(Written(name)) << CCodePage::Utf8(log);
        EXPECT_LE(AcDbWorkCount::Get(AcDbWorkCount::kRecordNames), bound) << name;
    }
}

TEST_F(HostHostileSizeTest, WriteBlockOfLinesOnManyLayers)
{
    std::mt19937 rng(Seed());
    const int layers = 30000, lines = 10000;
    OpenBlank(Path("layers.dxf"), Layers(layers, lines, rng));
    std::wstring log = Counted(L"-WBLOCK\n" + Path("out.dxf") + L"\n\n0,0\nW\n-1,-1\n" + std::to_wstring(lines) +
                               L",11\n\n");
    EXPECT_TRUE(Written("out.dxf")) << CCodePage::Utf8(log);
    // The source's table and the new drawing's, each indexed once, and a
    // few names per line and per layer copied.
    EXPECT_LE(AcDbWorkCount::Get(AcDbWorkCount::kRecordNames), 4ull * layers + 10ull * lines);
    AcDbDatabase out;
    ASSERT_EQ(out.readDwgFile(Path("out.dxf")), Acad::eOk);
    EXPECT_EQ(F::Entities(out.modelSpaceId()).size(), static_cast<size_t>(lines));
}
