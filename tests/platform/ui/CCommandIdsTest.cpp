// The system's command ids as wx takes them, and back.
#include <ui/CCommandIds.h>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{
std::vector<int> SystemCommands()
{
    std::vector<int> ids;
    for (int id = CCommandIds::FirstCommand; id <= CCommandIds::LastCommand; ++id)
        ids.push_back(id);
    ids.insert(ids.end(), {CCommandIds::AppExit, CCommandIds::ViewToolBar, CCommandIds::ViewStatusBar});
    return ids;
}

TEST(CCommandIdsTest, EverySystemCommandGetsItsOwnWxIdAndBack)
{
    std::set<int> seen;
    for (int id : SystemCommands())
    {
        const int wx = CCommandIds::ToWx(id);
        EXPECT_GE(wx, 0) << id;
        EXPECT_LT(wx, 32767) << id;
        EXPECT_TRUE(seen.insert(wx).second) << id;
        EXPECT_EQ(CCommandIds::FromWx(wx), id);
    }
}

// Controls, add-in commands (1000..1180) and recent lists (1200..1216)
// stay as they are; none of them meets a moved command.
TEST(CCommandIdsTest, SmallIdsPassUnchanged)
{
    for (int id : {0, 1, 1000, 1180, 1216, 15008, 17005, 21042, 29999, 30200, 32766})
    {
        EXPECT_EQ(CCommandIds::ToWx(id), id) << id;
        EXPECT_EQ(CCommandIds::FromWx(id), id) << id;
    }
}

TEST(CCommandIdsTest, IdsWithoutACounterpartAreRefused)
{
    for (int id : {-1, 32767, 32774, 32869, 57664, 59394, 65535, 30000, 30100})
        EXPECT_EQ(CCommandIds::ToWx(id), -1) << id;
    // wx's automatic ids are negative; the block's unused end maps nowhere.
    for (int id : {-1, -100, 32767, 40000, 30199})
        EXPECT_EQ(CCommandIds::FromWx(id), -1) << id;
}
}
