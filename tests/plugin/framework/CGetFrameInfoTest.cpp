/*
 * Tests the search for frames made of loose edges. Each case writes a drawing, puts every
 * model-space id into CGetFrameInfo::m_Ids, calls FindFrames, and compares the x,y pairs of
 * m_ResultLower and m_ResultUpper in order. The size searched for defaults to 385 x 277. The found
 * value is FindFrames' return, which can be true even when no rectangle results, as in the case of
 * sides running apart.
 */
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include "CAcDbFixture.h"
#include <framework/CGetFrameInfo.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using F = CAcDbFixture;
using Corners = std::vector<std::pair<double, double>>;

F::Tags Lines(double x, double y, double w = 385, double h = 277)
{
    return F::Join({F::Line(x, y, x + w, y), F::Line(x + w, y, x + w, y + h), F::Line(x + w, y + h, x, y + h),
                    F::Line(x, y + h, x, y)});
}

// An optional third value is the vertex's bulge, written as group 42 after its 10/20 pair.
F::Tags Polyline(const std::vector<std::vector<double>>& vertices, bool closed)
{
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

struct Case
{
    const char* what;
    F::Tags model;
    bool found;
    Corners lower;
    Corners upper;
};

// Frames of 385 x 277; the search gets every entity of model space.
TEST(CGetFrameInfoTest, RectanglesFromLooseLines)
{
    // The expected results are as follows. Lines drawn backwards or in any order still give one
    // frame. A frame drawn twice gives one result. A second rectangle closed by only three lines
    // of its own, sharing the first one's top, adds no frame. A side 0.00002 too long fails while
    // 0.000009 passes. A 400-wide frame and a turned 277 x 385 frame are not found. A circle is
    // ignored.
    const Case cases[] = {
        {"four lines", Lines(10, 20), true, {{10, 20}}, {{395, 297}}},
        {"lines drawn backwards",
         F::Join({F::Line(385, 0, 0, 0), F::Line(385, 277, 385, 0), F::Line(0, 277, 385, 277), F::Line(0, 0, 0, 277)}),
         true, {{0, 0}}, {{385, 277}}},
        {"lines in the order top first",
         F::Join({F::Line(0, 277, 385, 277), F::Line(0, 0, 0, 277), F::Line(385, 0, 385, 277), F::Line(0, 0, 385, 0)}),
         true, {{0, 0}}, {{385, 277}}},
        {"closed polyline", Polyline({{0, 0}, {385, 0}, {385, 277}, {0, 277}}, true), true, {{0, 0}}, {{385, 277}}},
        {"open polyline", Polyline({{0, 0}, {385, 0}, {385, 277}, {0, 277}}, false), false, {}, {}},
        {"bulged polyline", Polyline({{0, 0, 0.1}, {385, 0}, {385, 277}, {0, 277}}, true), false, {}, {}},
        {"two frames", F::Join({Lines(0, 0), Lines(1000, 0)}), true, {{0, 0}, {1000, 0}}, {{385, 277}, {1385, 277}}},
        {"drawn twice", F::Join({Lines(0, 0), Lines(0, 0)}), true, {{0, 0}}, {{385, 277}}},
        {"sharing a side",
         F::Join({Lines(0, 0), F::Line(0, 277, 0, 554), F::Line(385, 277, 385, 554), F::Line(0, 554, 385, 554)}),
         true, {{0, 0}}, {{385, 277}}},
        {"too long by 0.00002", Lines(0, 0, 385.00002), false, {}, {}},
        {"long within the tolerance", Lines(0, 0, 385.000009), true, {{0, 0}}, {{385.000009, 277}}},
        {"another size", Lines(0, 0, 400), false, {}, {}},
        {"turned", Lines(0, 0, 277, 385), false, {}, {}},
        {"sides running apart",
         F::Join({F::Line(0, 0, 385, 0), F::Line(0, 0, 0, 277), F::Line(385, 0, 385, -277), F::Line(0, 277, 385, 277),
                  F::Line(0, -277, 385, -277)}),
         true, {}, {}},
        {"a circle is no edge", F::Join({Lines(0, 0), F::Circle(0, 0, 5)}), true, {{0, 0}}, {{385, 277}}},
    };
    for (const Case& c : cases)
    {
        F::Drawing d;
        d.model = c.model;
        AcDbDatabase db;
        ASSERT_EQ(db.readDxfBytes(F::R2000(d), L"lines.dxf"), Acad::eOk) << c.what;
        AcDbBlockTableRecord* model = nullptr;
        ASSERT_EQ(acdbOpenObject(model, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
        CGetFrameInfo search;
        for (auto it = model->newIterator(); !it->done(); it->step())
            search.m_Ids.push_back(it->objectId());
        model->close();
        // found and the corners are checked separately, so a true return with no corners is an
        // outcome of its own.
        EXPECT_EQ(search.FindFrames(), c.found) << c.what;
        Corners lower;
        Corners upper;
        for (size_t k = 0; k < search.m_ResultLower.size(); ++k)
        {
            lower.push_back({search.m_ResultLower[k].x, search.m_ResultLower[k].y});
            upper.push_back({search.m_ResultUpper[k].x, search.m_ResultUpper[k].y});
        }
        EXPECT_EQ(lower, c.lower) << c.what;
        EXPECT_EQ(upper, c.upper) << c.what;
    }
}

TEST(CGetFrameInfoTest, DefaultsAndTooFewEdges)
{
    CGetFrameInfo search;
    EXPECT_EQ(search.m_dWidth, 385.0);
    EXPECT_EQ(search.m_dHeight, 277.0);
    // With no ids there are no edges, so the search fails.
    EXPECT_FALSE(search.FindFrames());
    search.m_Horizontal = {{AcGePoint3d(0, 0, 0), AcGePoint3d(385, 0, 0)}, {AcGePoint3d(0, 0, 0), AcGePoint3d(385, 0, 0)}};
    search.m_Vertical = {{AcGePoint3d(0, 0, 0), AcGePoint3d(0, 277, 0)}, {AcGePoint3d(9, 0, 0), AcGePoint3d(9, 277, 0)}};
    // The duplicate horizontal edge collapses to one. The verticals at x 0 and x 9 differ, so both
    // stay.
    EXPECT_FALSE(search.RemoveDuplicateEdges());   // one horizontal edge left
    EXPECT_EQ(search.m_Horizontal.size(), 1u);
    EXPECT_EQ(search.m_Vertical.size(), 2u);
}
}
