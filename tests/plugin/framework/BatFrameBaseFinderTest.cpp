/*
 * Checks BatFrameBase's frame finders against one generated drawing that holds frames of each kind
 * beside near misses. SetUp writes that drawing and a separate TK.dxf into a new folder, reads the
 * drawing and makes it the host's current document, so that a BatFrameBase built in a test body
 * works on it. Each case sets the frame parameters, runs a finder and compares the lower corners
 * found, in order, with those expected. The last two tests use no drawing.
 */
#include <cadhost/AcApDocManager.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbLayoutManager.h>
#include <acdb/AcDbPolyline.h>
#include <framework/BatFrameBase.h>
#include "CAcDbFixture.h"
#include <base/CFilePath.h>
#include <cadhost/CHostContext.h>
#include <cadhost/CHostEditor.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using F = CAcDbFixture;
using Corners = std::vector<std::pair<double, double>>;

F::Tags Rectangle(double x, double y, double w, double h)
{
    // Four separate LINE entities, counter-clockwise from the lower left corner, which the lines
    // finder has to join into one frame.
    return F::Join({F::Line(x, y, x + w, y), F::Line(x + w, y, x + w, y + h), F::Line(x + w, y + h, x, y + h),
                    F::Line(x, y + h, x, y)});
}

// Every entity of the tags on the layer, with the colour beside the layer in
// the entity's own subclass.
F::Tags OnLayer(F::Tags tags, const std::string& layer, int color = 256)
{
    // Group 8 is the layer; colour 256 is BYLAYER, so no group 62 is written for it. The inserted
    // tag is visited next and skipped, being code 62.
    for (size_t k = 0; k < tags.size(); ++k)
        if (tags[k].first == 8)
        {
            tags[k].second = layer;
            if (color != 256)
                tags.insert(tags.begin() + static_cast<std::ptrdiff_t>(k) + 1, {62, std::to_string(color)});
        }
    return tags;
}

// Vertices as x, y, bulge.
F::Tags Polyline(const std::vector<std::vector<double>>& vertices, bool closed)
{
    // Group 90 holds the vertex count and bit 1 of group 70 closes the polyline; each vertex gives
    // 10/20 and, when it has a third value, a bulge under 42.
    F::Tags tags = {{0, "LWPOLYLINE"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbPolyline"},
                    {90, std::to_string(vertices.size())}, {70, closed ? "1" : "0"}};
    for (const auto& v : vertices)
    {
        tags.insert(tags.end(), {{10, F::Num(v[0])}, {20, F::Num(v[1])}});
        if (v.size() > 2)
            tags.push_back({42, F::Num(v[2])});
    }
    return tags;
}

std::vector<std::vector<double>> Box(double x, double y, double w = 385, double h = 277)
{
    // The default size is the 385 x 277 frame that every finder test searches for.
    return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
}

std::vector<std::vector<double>> With(std::vector<std::vector<double>> v, size_t at, std::vector<double> extra)
{
    // Inserts the extra vertex before index at, turning four vertices into five.
    v.insert(v.begin() + static_cast<std::ptrdiff_t>(at), std::move(extra));
    return v;
}

F::Drawing FrameDrawing()
{
    F::Drawing d;
    d.layers = {{"FRAME"}};
    // XTK and GONE point at external files; SetUp writes only a TK.dxf and nothing named gone.dxf.
    d.blocks = {{"TK", Rectangle(0, 0, 385, 277), 0, 0, 0, ""},
                {"A4", Rectangle(0, 0, 210, 297), 0, 0, 0, ""},
                {"EMPTY", {}, 0, 0, 0, ""},
                {"XTK", {}, 0, 0, 4, "D:\\frames\\TK.dxf"},
                {"GONE", {}, 0, 0, 4, "D:\\frames\\gone.dxf"}};
    std::vector<std::vector<double>> open = Box(1000, 1000);
    // The first vertex is repeated at the end while flag 70 stays 0; the polylines finder still
    // counts it, as the case at 1000,1000 expects.
    open.push_back({1000, 1000});
    std::vector<std::vector<double>> bulged = Box(5000, 1000);
    // A bulge of 0.5 on the second vertex makes that edge an arc, and no polyline case finds the
    // box at 5000,1000.
    bulged[1].push_back(0.5);
    d.model = F::Join({
        F::Insert("TK", 100, 50),
        F::Insert("TK", 1000, 0, 2, 1),                      // 770 wide
        OnLayer(F::Insert("TK", 2000, 0), "Frame", 1),
        OnLayer(F::Insert("A4", 3000, 0), "FRAME"),
        F::Insert("EMPTY", 4000, 0),                         // empty extents: never a frame
        F::Insert("XTK", 5000, 0),
        F::Insert("GONE", 5500, 0),                          // unresolved: never a frame
        F::Insert("TK", 6000, 0, 1, 1, 90),                  // found unturned
        OnLayer(Polyline(Box(0, 1000), true), "FRAME", 1),
        Polyline(open, false),                               // ends where it began
        Polyline(Box(2000, 1000), false),                    // open
        Polyline(With(Box(3000, 1000), 1, {3100, 1000}), true),   // five corners
        Polyline(With(Box(4000, 1000), 1, {4000, 1000}), true),   // a repeated vertex
        Polyline(bulged, true),
        Polyline({{6000, 1000}, {6385, 1000}, {6400, 1277}, {6000, 1277}}, true),   // edges do not alternate
        Polyline(Box(7000, 1000, 385.0002), true),
        Rectangle(0, 2000, 385, 277),
        OnLayer(Rectangle(1000, 2000, 385, 277), "FRAME"),
    });
    // The right one is inserted first; the walk with FrameSortType 2 reports 10,10 before 500,10.
    d.paper = F::Join({F::Insert("TK", 500, 10), F::Insert("TK", 10, 10)});
    return d;
}

// A drawing with every kind of frame in model space, the external frame
// drawing beside it, and an empty paper layout.
class BatFrameBaseFinderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CTestEnv::NewRegistry();
        const std::string folder = CTestEnv::NewFolder("finders");
        F::Drawing tk;
        tk.model = Rectangle(0, 0, 385, 277);
        CTestEnv::WriteFile(folder + "/TK.dxf", F::R2000(tk));
        CTestEnv::WriteFile(folder + "/frames.dxf", F::R2000(FrameDrawing()));
        m_db = std::make_shared<AcDbDatabase>();
        ASSERT_EQ(m_db->readDwgFile(CFilePath::FromNative(folder + "/frames.dxf")), Acad::eOk);
        m_host.GetDocuments().AddDocument(std::make_unique<AcApDocument>(L"/tmp/frames.dxf", m_db));
    }

    CHostContext m_host;
    std::shared_ptr<AcDbDatabase> m_db;
};

// One case of the parameter block: each field feeds the BatFrameBase member of like name, and
// lower lists the lower corners expected, in order.
struct Filter
{
    const char* what;
    int frameType;
    int frameSize;
    int frameLC;
    const wchar_t* layer;
    int color;
    int frameProp;
    const wchar_t* block;
    const wchar_t* file;
    Corners lower;
};

TEST_F(BatFrameBaseFinderTest, FiltersOfTheParameterBlock)
{
    // With FrameSize 1 only 385 x 277 inserts count, so the defaults miss the 770 wide one at
    // 1000,0 and A4 at 3000,0, which "any size" adds. FrameLC 1 with colour 256 keeps the inserts
    // of no own colour and drops the red one at 2000,0, which colour 1 alone keeps; colour 0 keeps
    // none.
    const Filter cases[] = {
        {"defaults", 0, 1, 0, L"*", 0, 0, L"*", L"*", {{100, 50}, {2000, 0}, {6000, 0}}},
        {"any size", 0, 0, 0, L"*", 0, 0, L"*", L"*", {{100, 50}, {1000, 0}, {2000, 0}, {3000, 0}, {6000, 0}}},
        {"by block only", 0, 1, 1, L"*", 0, 0, L"*", L"*", {}},
        {"by layer", 0, 1, 1, L"*", 256, 0, L"*", L"*", {{100, 50}, {6000, 0}}},
        {"red", 0, 1, 1, L"*", 1, 0, L"*", L"*", {{2000, 0}}},
        {"layer and red", 0, 1, 1, L"FRAME", 1, 0, L"*", L"*", {{2000, 0}}},
        {"layer by layer", 0, 0, 1, L"FRAME", 256, 0, L"*", L"*", {{3000, 0}}},
        {"block name", 0, 0, 0, L"*", 0, 1, L"A4", L"*", {{3000, 0}}},
        {"block name off", 0, 1, 0, L"*", 0, 0, L"A4", L"*", {{100, 50}, {2000, 0}, {6000, 0}}},
        {"external", 1, 1, 0, L"*", 0, 0, L"*", L"*", {{5000, 0}}},
        {"external any size", 1, 0, 0, L"*", 0, 0, L"*", L"*", {{5000, 0}}},
        {"external file", 1, 1, 0, L"*", 0, 1, L"*", L"TK.DXF", {{5000, 0}}},
        {"external path", 1, 1, 0, L"*", 0, 1, L"*", L"D:\\FRAMES\\TK.DXF", {{5000, 0}}},
        {"external other path", 1, 1, 0, L"*", 0, 1, L"*", L"C:\\FRAMES\\TK.DXF", {}},
        {"external other file", 1, 1, 0, L"*", 0, 1, L"*", L"A3.DXF", {}},
        {"external block", 1, 1, 0, L"*", 0, 1, L"XTK", L"TK.DXF", {{5000, 0}}},
        {"external other block", 1, 1, 0, L"*", 0, 1, L"TK", L"*", {}},
        {"polylines", 2, 1, 0, L"*", 0, 0, L"*", L"*", {{0, 1000}, {1000, 1000}, {4000, 1000}}},
        {"polylines any size", 2, 0, 0, L"*", 0, 0, L"*", L"*", {{0, 1000}, {1000, 1000}, {4000, 1000}, {7000, 1000}}},
        {"polylines layer", 2, 1, 1, L"FRAME", 1, 0, L"*", L"*", {{0, 1000}}},
        {"polylines by block", 2, 1, 1, L"*", 0, 0, L"*", L"*", {}},
        {"lines", 3, 1, 0, L"*", 0, 0, L"*", L"*", {{0, 2000}, {1000, 2000}, {0, 1000}, {1000, 1000}, {4000, 1000}}},
        {"lines whatever FrameSize", 3, 0, 0, L"*", 0, 0, L"*", L"*",
         {{0, 2000}, {1000, 2000}, {0, 1000}, {1000, 1000}, {4000, 1000}}},
        {"lines on a layer", 3, 1, 1, L"FRAME", 256, 0, L"*", L"*", {{1000, 2000}}},
        {"lines red", 3, 1, 1, L"*", 1, 0, L"*", L"*", {{0, 1000}}},
        {"no such finder", 4, 1, 0, L"*", 0, 0, L"*", L"*", {}},
    };
    for (const Filter& c : cases)
    {
        BatFrameBase frame;
        ASSERT_TRUE(frame.GetLayoutNames());
        frame.TKWidth = L"385";
        frame.TKHeigh = L"277";
        frame.FrameSize = c.frameSize;
        frame.FrameLC = c.frameLC;
        frame.Layer = c.layer;
        frame.FrameColor = c.color;
        frame.FrameProp = c.frameProp;
        frame.Block = c.block;
        frame.File = c.file;
        // Stale corners are seeded first; every case, failing ones included, must replace them, as
        // "no such finder" expecting no corners shows.
        frame.m_LowerCorners = {AcGePoint3d(-1, -1, 0)};   // stale
        frame.m_UpperCorners = {AcGePoint3d(-1, -1, 0)};
        frame.FrameType = c.frameType;
        // FindFrames succeeds for frame types 0 to 3 only.
        EXPECT_EQ(frame.FindFrames(0), c.frameType <= 3) << c.what;
        Corners lower;
        for (const AcGePoint3d& p : frame.m_LowerCorners)
            lower.push_back({p.x, p.y});
        EXPECT_EQ(lower, c.lower) << c.what;
        ASSERT_EQ(frame.m_UpperCorners.size(), frame.m_LowerCorners.size()) << c.what;
        for (size_t k = 0; k < lower.size(); ++k)
        {
            const double w = frame.m_UpperCorners[k].x - frame.m_LowerCorners[k].x;
            const double h = frame.m_UpperCorners[k].y - frame.m_LowerCorners[k].y;
            // Each upper corner lies above and right of its lower one and within a single frame's
            // reach, never spanning two frames that stand 1000 apart.
            EXPECT_TRUE(w > 0 && h > 0 && w < 1000 && h < 1000) << c.what << " " << k;
        }
    }
}

TEST_F(BatFrameBaseFinderTest, CornersOfAFrameAndAnEmptyOrMissingLayout)
{
    BatFrameBase frame;
    ASSERT_TRUE(frame.GetLayoutNames());
    frame.TKWidth = L"385";
    frame.TKHeigh = L"277";
    ASSERT_TRUE(frame.FindBlockFrames(0));
    ASSERT_FALSE(frame.m_UpperCorners.empty());
    // 485,327 is the insert at 100,50 plus the 385 x 277 frame.
    EXPECT_EQ(frame.m_UpperCorners[0], AcGePoint3d(485, 327, 0));

    // Index 1 is the paper layout; it has no polylines, so the finder succeeds with both lists
    // cleared.
    ASSERT_TRUE(frame.FindPolylineFrames(1));   // the paper layout holds nothing
    EXPECT_TRUE(frame.m_LowerCorners.empty());
    EXPECT_TRUE(frame.m_UpperCorners.empty());
    // Indices outside the layout list make the finders fail.
    EXPECT_FALSE(frame.FindBlockFrames(7));
    EXPECT_FALSE(frame.FindXrefFrames(-1));
}

TEST_F(BatFrameBaseFinderTest, APolylineWhoseEdgesDoNotAlternateIsReported)
{
    BatFrameBase frame;
    ASSERT_TRUE(frame.GetLayoutNames());
    // FrameSize 0 turns the size filter off.
    frame.FrameSize = 0;
    m_host.GetEditor().ClearLog();
    ASSERT_TRUE(frame.FindPolylineFrames(0));
    const std::wstring log = m_host.GetEditor().GetLog();
    const std::wstring message = L"多线结点不符合图框内框规则！\n";
    const size_t at = log.find(message);
    ASSERT_NE(at, std::wstring::npos) << log.size();
    // Exactly one message, for the polyline at 6000,1000; the five-corner one at 3000,1000 is
    // dropped without one.
    EXPECT_EQ(log.find(message, at + 1), std::wstring::npos);   // the five-corner one says nothing
}

TEST_F(BatFrameBaseFinderTest, TheWalkSearchesTheSelectedLayoutsAndOrdersTheirFrames)
{
    struct Walk
    {
        const char* what;
        int hasMode;
        int hasPaper;
        int frameType;
        std::vector<std::pair<int, Corners>> frames;   // by layout index
        const wchar_t* current;
    };
    const Walk cases[] = {
        {"model space", 1, 0, 0, {{0, {{2000, 0}, {6000, 0}, {100, 50}}}}, L"Model"},
        {"paper space", 0, 1, 0, {{1, {{10, 10}, {500, 10}}}}, L"Layout1"},
        {"both", 1, 1, 0, {{0, {{2000, 0}, {6000, 0}, {100, 50}}}, {1, {{10, 10}, {500, 10}}}}, L"Layout1"},
        {"polylines", 1, 1, 2, {{0, {{0, 1000}, {1000, 1000}, {4000, 1000}}}, {1, {}}}, L"Layout1"},
        {"nothing walked", 0, 0, 0, {}, L"Model"},
        {"no such finder", 1, 1, 9, {}, L"Layout1"},
    };
    for (const Walk& c : cases)
    {
        // Each case starts in model space, since a walk over paper layouts leaves Layout1 current,
        // as the expected current names show.
        m_db->layoutManager().setCurrentLayout(L"Model");
        BatFrameBase frame;
        frame.TKWidth = L"385";
        frame.TKHeigh = L"277";
        frame.HasMode = c.hasMode;
        frame.HasPaper = c.hasPaper;
        frame.FrameType = c.frameType;
        // Model frames come back as 2000,0 and 6000,0 of the bottom row, then 100,50 of the row
        // above.
        frame.FrameSortType = 2;   // rows bottom up, each left first
        std::vector<std::pair<int, Corners>> frames;
        // The callback sees each layout while it is the active one. For type 9 the walk still
        // returns true and ends on Layout1, yet calls back for no layout; for polylines the empty
        // paper result is still reported.
        EXPECT_TRUE(frame.WalkLayouts([&](int index) {
            EXPECT_EQ(m_db->layoutManager().getActiveLayoutName(), frame.m_LayoutNames[static_cast<size_t>(index)]);
            Corners lower;
            for (const AcGePoint3d& p : frame.m_LowerCorners)
                lower.push_back({p.x, p.y});
            frames.push_back({index, lower});
        })) << c.what;
        EXPECT_EQ(frames, c.frames) << c.what;
        EXPECT_EQ(m_db->layoutManager().getActiveLayoutName(), c.current) << c.what;
    }
}

TEST(BatFrameBaseWalkTest, WithoutADrawingNothingIsWalked)
{
    CHostContext host;
    // No document is current, so WalkLayouts fails before any callback.
    ASSERT_EQ(acDocManager->curDocument(), nullptr);
    BatFrameBase frame;
    bool worked = false;
    EXPECT_FALSE(frame.WalkLayouts([&](int) { worked = true; }));
    EXPECT_FALSE(worked);
}

TEST(BatFrameBaseInnerFrameTest, Corners)
{
    CHostContext host;
    struct Case
    {
        const char* what;
        std::vector<AcGePoint3d> points;
        bool frame;
    };
    // A 10 x 5 rectangle; the cases list its corners in other orders, with repeats or with one
    // corner moved.
    const AcGePoint3d a(0, 0, 0), b(10, 0, 0), c(10, 5, 0), d(0, 5, 0);
    // The tolerance lies between the two probes: 10.000009 passes as 10, 10.00002 does not.
    // Visiting a, c, b, d crosses the box and fails.
    const Case cases[] = {
        {"horizontal first", {a, b, c, d}, true},
        {"vertical first", {a, d, c, b}, true},
        {"repeated neighbours", {a, a, b, c, c, d}, true},
        {"within the tolerance", {a, b, AcGePoint3d(10.000009, 5, 0), d}, true},
        {"outside the tolerance", {a, b, AcGePoint3d(10.00002, 5, 0), d}, false},
        {"three", {a, b, c}, false},
        {"five", {a, b, c, d, AcGePoint3d(0, 2, 0)}, false},
        {"crossed", {a, c, b, d}, false},
    };
    for (const Case& k : cases)
    {
        AcDbExtents box;
        EXPECT_EQ(BatFrameBase::IsInnerFrame(k.points, box), k.frame) << k.what;
        if (k.frame)
        {
            EXPECT_EQ(box.minPoint(), a) << k.what;
            // The maximum x may be 10.000009 in the within-tolerance case, hence a near
            // comparison.
            EXPECT_NEAR(box.maxPoint().x, 10, 0.0001) << k.what;
        }
    }
}
}
