/*
 * Tests reading tips from a tip file. TipBytes builds an archive of a count followed by records,
 * WriteTips saves it as Tip.dat in a new folder and returns its wide path, and Walk calls ReadTip
 * again and again from one index, noting which tip number each call gave. The cases cover the
 * wrap, how the index moves, a failing call that leaves text and index as they were, files Open
 * refuses, and the tip file built with the program.
 */
#include <shell/CListSettingsRules.h>
#include <shell/CTipFile.h>

#include "CTestEnv.h"

#include <archive/CArchive.h>
#include <base/CFilePath.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
// A tip file of count, then the records in order: a number and, unless it
// is 0, the text "tip <number>".
std::string TipBytes(std::int32_t count, const std::vector<std::int32_t>& numbers)
{
    CArchive archive;
    archive.WriteInt(count);
    for (const std::int32_t number : numbers)
    {
        archive.WriteInt(number);
        // A record numbered 0 has no text after it, so a case can close its records with one.
        if (number != 0)
            archive.WriteString(L"提示 " + std::to_wstring(number), false);
    }
    return archive.GetBytes();
}

std::wstring WriteTips(const std::string& bytes)
{
    const std::string path = CTestEnv::NewFolder("tips") + "/Tip.dat";
    CTestEnv::WriteFile(path, bytes);
    return CFilePath::FromNative(path);
}

// The numbers of the tips shown by calls in turn from index, 0 for a call
// that found none; the index after them.
std::vector<int> Walk(CTipFile& file, int& index, int calls)
{
    std::vector<int> shown;
    for (int i = 0; i < calls; ++i)
    {
        // The sentinel text and the saved index let Walk check that a failed ReadTip changes
        // neither.
        std::wstring text = L"unchanged";
        const int before = index;
        // Each tip's text is "提示 " and its number, three wide characters before the digits, so "提示
        // 4" gives 4.
        if (file.ReadTip(index, text))
            shown.push_back(std::stoi(text.substr(3)));
        else
        {
            EXPECT_EQ(text, L"unchanged");
            EXPECT_EQ(index, before);
            shown.push_back(0);
        }
    }
    return shown;
}
}

TEST(CTipFileTest, TipsComeInTurnAndWrap)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        int index;
        std::vector<int> shown;
        int indexAfter;
    };
    // Worked from the cases: from 3 over five tips the calls show 3, 4, 5 and then 1, leaving
    // index 2. An index past the count, or below 1, reads tip 1. With a count of 1000000 and only
    // records 1 and 2, index 2 shows 2 and then stops at 3 without wrapping, because 3 is still
    // within the count.
    const std::vector<Case> cases = {
        {"five and a record 0", TipBytes(5, {1, 2, 3, 4, 5, 0}), 3, {3, 4, 5, 1}, 2},
        {"an index past the count", TipBytes(5, {1, 2, 3, 4, 5, 0}), 9, {1, 2}, 3},
        {"an index below 1", TipBytes(5, {1, 2, 3, 4, 5, 0}), 0, {1}, 2},
        {"the file ends after the last tip", TipBytes(3, {1, 2, 3}), 2, {2, 3, 1, 2, 3, 1}, 2},
        {"a higher number wraps", TipBytes(3, {1, 2, 3, 7}), 3, {3, 1}, 2},
        {"a missing number shows nothing new", TipBytes(4, {1, 2, 4, 0}), 3, {0, 0}, 3},
        {"a missing number past the others", TipBytes(4, {1, 2, 3}), 4, {0, 0}, 4},
        {"damage after the tips", TipBytes(3, {1, 2, 3}) + "\x04\x00\x00\x00\xff", 3, {3, 1, 2}, 3},
        {"a count and nothing else", TipBytes(3, {}), 1, {0, 0}, 1},
        {"no tips", TipBytes(0, {1, 2}), 1, {0}, 1},
        {"a count past the records", TipBytes(1000000, {1, 2}), 2, {2, 0, 0}, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTipFile file;
        // Open succeeds even when the count has no records after it, or when the count is 0, so
        // those cases fail only at ReadTip.
        ASSERT_TRUE(file.Open(WriteTips(c.bytes)));
        int index = c.index;
        EXPECT_EQ(Walk(file, index, static_cast<int>(c.shown.size())), c.shown);
        EXPECT_EQ(index, c.indexAfter);
    }
}

TEST(CTipFileTest, ARecordCutShortIsDamage)
{
    // Tip 2's text claims more bytes than the file holds.
    std::string bytes = TipBytes(2, {1});
    bytes += std::string("\x02\x00\x00\x00\x40", 5) + "short";
    CTipFile file;
    ASSERT_TRUE(file.Open(WriteTips(bytes)));
    // From 2 every call fails on the cut record and the index stays at 2, while tip 1 before it
    // still reads, so the damage fails only the record it hits.
    int index = 2;
    EXPECT_EQ(Walk(file, index, 2), (std::vector<int>{0, 0}));
    index = 1;
    EXPECT_EQ(Walk(file, index, 1), (std::vector<int>{1}));
}

TEST(CTipFileTest, WhatIsNoTipFileOpensNothing)
{
    const std::string folder = CTestEnv::NewFolder("notips");
    const std::string fifo = folder + "/fifo.dat";
    // A FIFO is no regular file, and opening it to read would wait for a writer.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    CTestEnv::WriteFile(folder + "/short.dat", "\x05\x00");
    CTestEnv::WriteFile(folder + "/negative.dat", "\xff\xff\xff\xff");
    CTestEnv::WriteFile(folder + "/huge.dat", std::string(CTipFile::MaxSize + 1, '\0'));
    for (const char* name : {"/missing.dat", "", "/fifo.dat", "/short.dat", "/negative.dat", "/huge.dat"})
    {
        SCOPED_TRACE(name);
        CTipFile file;
        EXPECT_FALSE(file.Open(CFilePath::FromNative(folder + name)));
        // After a refused Open the object acts as empty: its count is 0 and ReadTip finds nothing.
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(file.GetCount(), 0);
        int index = 1;
        std::wstring text;
        EXPECT_FALSE(file.ReadTip(index, text));
    }
}

TEST(CTipFileTest, TheBuiltTipFileHoldsTheProgramsTips)
{
    CTipFile file;
    ASSERT_TRUE(file.Open(CFilePath::FromNative(RUNVALE_TIP_FILE)));
    ASSERT_GE(file.GetCount(), 10);
    int index = 1;
    for (int i = 1; i <= file.GetCount(); ++i)
    {
        std::wstring text;
        ASSERT_TRUE(file.ReadTip(index, text)) << i;
        EXPECT_FALSE(text.empty());
        // ReadTip from index i gives tip i and leaves i + 1, so after the last tip the index is
        // count + 1.
        EXPECT_EQ(index, i + 1);
    }
    std::wstring first;
    // Count + 1 is past the count, so this read wraps to tip 1 and leaves 2.
    ASSERT_TRUE(file.ReadTip(index, first));
    EXPECT_EQ(index, 2);
    EXPECT_NE(first.find(L"列表文件"), std::wstring::npos);
}

// The tip about the recent lists promises what the list settings offer.
TEST(CTipFileTest, TheRecentListTipSaysWhatTheSettingsOffer)
{
    CTipFile file;
    ASSERT_TRUE(file.Open(CFilePath::FromNative(RUNVALE_TIP_FILE)));
    int index = 1;
    int told = 0;
    // Exactly one tip may speak of the count of recent files, and it must name MaxRecentShown, so
    // changing that limit fails here until the tip's text follows it.
    for (int i = 1; i <= file.GetCount(); ++i)
    {
        std::wstring text;
        ASSERT_TRUE(file.ReadTip(index, text)) << i;
        if (text.find(L"最近打开文件的显示数目") == std::wstring::npos)
            continue;
        ++told;
        EXPECT_NE(text.find(L"最多显示" + std::to_wstring(CListSettingsRules::MaxRecentShown) + L"个"),
                  std::wstring::npos);
    }
    EXPECT_EQ(told, 1);
}
