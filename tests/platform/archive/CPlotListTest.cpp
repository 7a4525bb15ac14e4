/*
 * Tests CPlotList against golden list files in a wide form and a GBK form. Any truncated list must
 * be refused with its output cleared, and record counts are checked at their limits. ReadFile must
 * take only a regular file reached without a symbolic link. ThreeLayouts is the shared fixture:
 * three layouts keyed 0 to 2, each with one entry of four reals and a file name. The names cover
 * an absolute ASCII path, a Chinese name and a relative name.
 */
#include <archive/CPlotList.h>
#include <base/CFilePath.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <sys/stat.h>

namespace
{
// The lists of tests/data/plotlist, made by its make-lists.py.
std::vector<CPlotLayoutInfo> ThreeLayouts()
{
    const wchar_t* names[] = {L"/home/u/QEXPlot/QEX_000.plt", L"/home/u/QEXPlot/图纸_001.plt", L"b-02.plt"};
    std::vector<CPlotLayoutInfo> layouts;
    for (int key = 0; key < 3; ++key)
        layouts.push_back({key, {{0.1, 1.1, 2.2, 3.3, names[key]}}});
    return layouts;
}

TEST(PlotListTest, AThreeLayoutListIsWrittenByteForByteInBothFormsAndReadBack)
{
    for (bool wide : {true, false})
    {
        std::string golden = CTestEnv::ReadFile(
            CTestEnv::DataFile(wide ? "plotlist/three-layouts-wide.tmp" : "plotlist/three-layouts-gbk.tmp"));
        std::string bytes;
        std::wstring error;
        ASSERT_TRUE(CPlotList::Write(ThreeLayouts(), wide, bytes, error));
        EXPECT_EQ(bytes, golden) << wide;
        std::vector<CPlotLayoutInfo> read;
        ASSERT_TRUE(CPlotList::Read(golden, read, error)) << error;
        EXPECT_EQ(read, ThreeLayouts());
    }
}

TEST(PlotListTest, AListCutAtAnyByteIsRefusedAsAWhole)
{
    for (const char* name : {"plotlist/three-layouts-wide.tmp", "plotlist/three-layouts-gbk.tmp"})
    {
        std::string golden = CTestEnv::ReadFile(CTestEnv::DataFile(name));
        for (std::size_t size = 0; size < golden.size(); ++size)
        {
            // read starts non-empty so the test sees that a failed Read clears it.
            std::vector<CPlotLayoutInfo> read{{7, {}}};
            std::wstring error;
            EXPECT_FALSE(CPlotList::Read(golden.substr(0, size), read, error)) << name << " " << size;
            EXPECT_TRUE(read.empty());
            EXPECT_EQ(error, L"打印列表不完整");
        }
    }
}

TEST(PlotListTest, CountsOfZeroOrBelowReadNoRecordsAndHugeCountsAreRefusedAtOnce)
{
    auto ints = [](std::initializer_list<std::int32_t> values) {
        std::string bytes;
        for (std::int32_t v : values)
            bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
        return bytes;
    };
    // {2, 4, 0, 9, -1} reads as two layouts, keys 4 and 9, with entry counts 0 and -1, so neither
    // layout has entries. A count of 0x7FFFFFFF, for layouts or for entries, with only a few bytes
    // behind it must fail and leave no layouts.
    const struct
    {
        std::string bytes;
        bool ok;
        std::size_t layouts;
    } cases[] = {
        {ints({0}), true, 0},
        {ints({-5}), true, 0},
        {ints({2, 4, 0, 9, -1}), true, 2},
        {ints({0x7FFFFFFF, 0, 0}), false, 0},
        {ints({1, 0, 0x7FFFFFFF}), false, 0},
    };
    for (const auto& c : cases)
    {
        std::vector<CPlotLayoutInfo> read;
        std::wstring error;
        EXPECT_EQ(CPlotList::Read(c.bytes, read, error), c.ok);
        EXPECT_EQ(read.size(), c.layouts);
    }
}

TEST(PlotListTest, OnlyARegularFileIsReadAndNeverThroughALink)
{
    std::string folder = CTestEnv::NewFolder("plotlist");
    std::string list = folder + "/QUTPlot.tmp";
    std::string bytes;
    std::wstring error;
    ASSERT_TRUE(CPlotList::Write(ThreeLayouts(), true, bytes, error));
    CTestEnv::WriteFile(list, bytes);
    std::filesystem::create_symlink(list, folder + "/link.tmp");
    ASSERT_EQ(::mkfifo((folder + "/fifo.tmp").c_str(), 0600), 0);
    std::vector<CPlotLayoutInfo> read;
    EXPECT_TRUE(CPlotList::ReadFile(CFilePath::FromNative(list), read, error));
    EXPECT_EQ(read.size(), 3u);
    // A symbolic link to the valid list, a FIFO and a missing name each fail with the cannot-read
    // message and an emptied vector, though the link's target itself reads as three layouts.
    for (const char* name : {"/link.tmp", "/fifo.tmp", "/missing.tmp"})
    {
        EXPECT_FALSE(CPlotList::ReadFile(CFilePath::FromNative(folder + name), read, error)) << name;
        EXPECT_TRUE(read.empty());
        EXPECT_NE(error.find(L"无法读取打印列表"), std::wstring::npos);
    }
}
}
