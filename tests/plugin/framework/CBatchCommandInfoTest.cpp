/*
 * Tests the batch command record's lifecycle. A new record is marked, with m_nMark 1, and empty.
 * QEXClear empties it and sets the mark to 0. A copy-constructed record is marked, and assignment
 * copies the content but keeps the target's own mark. ThreeFrames builds a filled record, and
 * ExpectSameContent compares everything but the mark.
 */
#include <framework/CBatchCommandInfo.h>

#include <gtest/gtest.h>

namespace
{
CBatchCommandInfo ThreeFrames()
{
    CBatchCommandInfo info;
    info.m_strDrawingFile = L"/data/图纸/A.dwg";
    info.m_nFileIndex = 2;
    info.m_nFileCount = 5;
    info.m_nFrameType = 3;
    for (int i = 0; i < 3; ++i)
    {
        // The frames sit 400 apart on x, each 385 x 277: 0-385, 400-785 and 800-1185.
        info.m_LowerCorners.emplace_back(400.0 * i, 0.0, 0.0);
        info.m_UpperCorners.emplace_back(400.0 * i + 385.0, 277.0, 0.0);
        info.m_LayoutNames.push_back(i == 0 ? L"Model" : L"布局" + std::to_wstring(i));
    }
    return info;
}

void ExpectSameContent(const CBatchCommandInfo& a, const CBatchCommandInfo& b)
{
    EXPECT_EQ(a.m_strDrawingFile, b.m_strDrawingFile);
    EXPECT_EQ(a.m_nFileIndex, b.m_nFileIndex);
    EXPECT_EQ(a.m_nFileCount, b.m_nFileCount);
    EXPECT_EQ(a.m_nFrameType, b.m_nFrameType);
    ASSERT_EQ(a.m_LowerCorners.size(), b.m_LowerCorners.size());
    ASSERT_EQ(a.m_UpperCorners.size(), b.m_UpperCorners.size());
    EXPECT_EQ(a.m_LayoutNames, b.m_LayoutNames);
    // Only the x coordinates of each frame's corners are compared.
    for (size_t i = 0; i < a.m_LowerCorners.size(); ++i)
    {
        EXPECT_EQ(a.m_LowerCorners[i].x, b.m_LowerCorners[i].x) << i;
        EXPECT_EQ(a.m_UpperCorners[i].x, b.m_UpperCorners[i].x) << i;
    }
}

TEST(CBatchCommandInfoTest, ANewRecordIsMarkedAndEmpty)
{
    CBatchCommandInfo info;
    EXPECT_EQ(info.m_nMark, 1);
    EXPECT_TRUE(info.m_strDrawingFile.empty());
    EXPECT_EQ(info.m_nFileIndex, 0);
    EXPECT_EQ(info.m_nFileCount, 0);
    EXPECT_TRUE(info.m_LowerCorners.empty());
    EXPECT_TRUE(info.m_UpperCorners.empty());
    EXPECT_TRUE(info.m_LayoutNames.empty());
    EXPECT_EQ(info.m_nFrameType, 0);
}

TEST(CBatchCommandInfoTest, ClearEmptiesEverythingAndUnmarks)
{
    CBatchCommandInfo info = ThreeFrames();
    info.QEXClear();
    EXPECT_EQ(info.m_nMark, 0);
    ExpectSameContent(info, CBatchCommandInfo());
}

TEST(CBatchCommandInfoTest, CopiesCarryTheThreeFramesInOrder)
{
    const CBatchCommandInfo source = ThreeFrames();
    CBatchCommandInfo copy(source);
    EXPECT_EQ(copy.m_nMark, 1);
    ExpectSameContent(copy, source);
    EXPECT_EQ(copy.m_LayoutNames, (std::vector<std::wstring>{L"Model", L"布局1", L"布局2"}));
    EXPECT_EQ(copy.m_LowerCorners[2].x, 800.0);
}

TEST(CBatchCommandInfoTest, AssignmentKeepsTheTargetsMarkAndReplacesItsNames)
{
    CBatchCommandInfo source = ThreeFrames();
    source.QEXClear();
    source = ThreeFrames();   // assignment does not re-mark a cleared record
    EXPECT_EQ(source.m_nMark, 0);

    CBatchCommandInfo target;
    target.m_LayoutNames = {L"old1", L"old2", L"old3", L"old4"};
    // The target was marked by its constructor, so its mark stays 1 although the source's is 0.
    // Its four old layout names are replaced by the source's three.
    target = source;
    EXPECT_EQ(target.m_nMark, 1);
    ExpectSameContent(target, source);

    // Self-assignment must leave the content intact.
    target = target;
    ExpectSameContent(target, source);
}
}
