#include <framework/BatFrameBase.h>
#include <cadhost/CHostContext.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct Corner
{
    double x;
    double y;
};

const std::vector<Corner> kGrid = {{0, 300}, {400, 300}, {0, 0}, {400, 0}};
const std::vector<Corner> kGridShuffled = {{400, 0}, {0, 300}, {0, 0}, {400, 300}};

// Frame i of the input gets the upper-right corner (x + 385, y + 277, i), so
// the result names each frame by the input position it came from.
std::vector<int> Sorted(const std::vector<Corner>& input, int sortType)
{
    BatFrameBase frame;
    for (size_t i = 0; i < input.size(); ++i)
    {
        frame.m_LowerCorners.emplace_back(input[i].x, input[i].y, 0.0);
        frame.m_UpperCorners.emplace_back(input[i].x + 385, input[i].y + 277, static_cast<double>(i));
    }
    frame.SortFrames(sortType);
    EXPECT_EQ(frame.m_LowerCorners.size(), frame.m_UpperCorners.size());
    std::vector<int> order;
    for (size_t k = 0; k < frame.m_UpperCorners.size(); ++k)
    {
        const int from = static_cast<int>(frame.m_UpperCorners[k].z);
        EXPECT_EQ(frame.m_LowerCorners[k].x, input[static_cast<size_t>(from)].x);
        EXPECT_EQ(frame.m_LowerCorners[k].y, input[static_cast<size_t>(from)].y);
        order.push_back(from);
    }
    return order;
}

TEST(BatFrameBaseSortTest, FrameOrders)
{
    CHostContext host;
    struct Case
    {
        const char* what;
        int sortType;
        std::vector<Corner> input;
        std::vector<int> expected;   // input positions
    };
    const Case cases[] = {
        // A 2 x 2 grid: A (0,300), B (400,300), C (0,0), D (400,0).
        {"rows down, left first", 0, kGrid, {0, 1, 2, 3}},
        {"rows down, right first", 1, kGrid, {1, 0, 3, 2}},
        {"rows up, left first", 2, kGrid, {2, 3, 0, 1}},
        {"rows up, right first", 3, kGrid, {3, 2, 1, 0}},
        {"columns left first, down", 4, kGrid, {0, 2, 1, 3}},
        {"columns left first, up", 5, kGrid, {2, 0, 3, 1}},
        {"columns right first, down", 6, kGrid, {1, 3, 0, 2}},
        {"columns right first, up", 7, kGrid, {3, 1, 2, 0}},
        // The same grid found in another order: D, A, C, B.
        {"shuffled 0", 0, kGridShuffled, {1, 3, 2, 0}},
        {"shuffled 3", 3, kGridShuffled, {0, 2, 3, 1}},
        {"shuffled 4", 4, kGridShuffled, {1, 2, 3, 0}},
        {"shuffled 7", 7, kGridShuffled, {0, 3, 2, 1}},
        // Row tolerance: 9.9 apart is one row, 10.0 two.
        {"one row at 9.9", 0, {{100, 9.9}, {0, 0}}, {1, 0}},
        {"two rows at 10", 0, {{100, 10}, {0, 0}}, {0, 1}},
        {"one column at 9.9", 4, {{9.9, 0}, {0, 100}}, {1, 0}},
        {"two columns at 10", 4, {{10, 0}, {0, 100}}, {1, 0}},
        {"two columns at 10, up", 5, {{10, 0}, {0, 100}}, {1, 0}},
        {"one column at 9.9, up", 5, {{9.9, 100}, {0, 0}}, {1, 0}},
        // Not transitive: the result depends on the order found.
        {"chain of close rows", 0, {{0, 0}, {100, 8}, {200, 16}}, {2, 0, 1}},
        {"chain reversed", 0, {{200, 16}, {100, 8}, {0, 0}}, {2, 1, 0}},
        // Unknown sort types keep the order; neighbouring repeats still go.
        {"type 8", 8, {{0, 0}, {0, 0}, {5, 5}, {0, 0}}, {0, 2, 3}},
        {"type -1", -1, {{400, 0}, {0, 300}, {0, 300}}, {0, 1}},
        // Equal lower-left corners: a tie is exchanged, so the later one stays.
        {"same corner, two sizes", 0, {{0, 0}, {0, 0}}, {1}},
        {"same corner far from others", 0, {{0, 0}, {500, 500}, {0, 0}}, {1, 2}},
        // A close neighbour can come between two copies; both then stay.
        {"copies split by a neighbour", 0, {{0, 0}, {0, 5}, {0, 0}}, {2, 1, 0}},
        {"no frames", 0, {}, {}},
        {"one frame", 5, {{3, 4}}, {0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sorted(c.input, c.sortType), c.expected) << c.what;
}

TEST(BatFrameBaseSortTest, ComparisonIsStrict)
{
    struct Case
    {
        Corner a;
        Corner b;
        int sortType;
        bool before;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}, 0, false},     {{0, 0}, {0, 0}, 4, false},    {{0, 0}, {0, 0}, 9, true},
        {{0, 0}, {1, 9.99}, 0, true},   {{1, 9.99}, {0, 0}, 0, false}, {{0, 20}, {1, 0}, 0, true},
        {{0, 20}, {1, 0}, 2, false},    {{5, 0}, {0, 0}, 1, true},     {{0, 0}, {0, 9}, 5, true},
        {{0, 0}, {0, 9}, 4, false},     {{20, 0}, {0, 0}, 6, true},    {{20, 0}, {0, 0}, 7, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BatFrameBase::CompareFrames(AcGePoint3d(c.a.x, c.a.y, 0), AcGePoint3d(c.b.x, c.b.y, 0), c.sortType),
                  c.before)
            << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y << " type " << c.sortType;
}

TEST(BatFrameBaseSortTest, ListsOfDifferentLengthsAreLeftAlone)
{
    CHostContext host;
    BatFrameBase frame;
    frame.m_LowerCorners = {AcGePoint3d(0, 0, 0), AcGePoint3d(0, 300, 0)};
    frame.m_UpperCorners = {AcGePoint3d(385, 277, 0)};
    frame.SortFrames(0);
    ASSERT_EQ(frame.m_LowerCorners.size(), 2u);
    EXPECT_EQ(frame.m_LowerCorners[0].y, 0.0);
}
}
