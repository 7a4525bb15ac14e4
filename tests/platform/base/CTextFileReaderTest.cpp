#include <base/CTextFileReader.h>
#include <base/CFilePath.h>

#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace
{
std::wstring MakeFile(const std::string& bytes)
{
    static int count = 0;
    const std::string path = CTestEnv::NewFolder("reader") + "/f" + std::to_string(++count) + ".txt";
    CTestEnv::WriteFile(path, bytes);
    return CFilePath::FromNative(path);
}

std::vector<std::string> ReadAll(CTextFileReader& reader)
{
    std::vector<std::string> lines;
    std::string line;
    while (reader.ReadLine(line))
        lines.push_back(line);
    return lines;
}
}

TEST(CTextFileReaderTest, ReadsLinesInTextMode)
{
    struct Case
    {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\n", {"one"}},
        {"one\r\ntwo\r\nthree", {"one", "two", "three"}},
        {"a\rb\r\r\n\n", {"a\rb\r", ""}},
        {"\n\n", {"", ""}},
        {std::string(100000, 'x') + "\r\ny", {std::string(100000, 'x'), "y"}},
    };
    for (const Case& c : cases)
    {
        CTextFileReader reader;
        ASSERT_EQ(reader.Open(MakeFile(c.bytes), false), CTextFileReader::Ok);
        EXPECT_EQ(ReadAll(reader), c.lines) << testing::PrintToString(c.bytes);
        EXPECT_EQ(reader.GetStatus(), CTextFileReader::Ok);
        ASSERT_TRUE(reader.Rewind());
        EXPECT_EQ(ReadAll(reader), c.lines);
    }
}

TEST(CTextFileReaderTest, DecodesGbkAndRefusesOtherBytes)
{
    CTextFileReader reader;
    ASSERT_EQ(reader.Open(MakeFile("\xCD\xBC\xD6\xBD\r\n\xFF\xFF\n"), false), CTextFileReader::Ok);
    std::wstring line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, L"图纸");
    EXPECT_FALSE(reader.ReadLine(line));
    EXPECT_EQ(reader.GetStatus(), CTextFileReader::BadText);
}

TEST(CTextFileReaderTest, ReadsRegularFilesOnly)
{
    const std::string dir = CTestEnv::NewFolder("special");
    const std::string fifo = dir + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    CTextFileReader reader;
    // A FIFO without a writer would block an ordinary open forever.
    EXPECT_EQ(reader.Open(CFilePath::FromNative(fifo), false), CTextFileReader::NotRegular);
    EXPECT_EQ(reader.Open(CFilePath::FromNative(dir), false), CTextFileReader::NotRegular);
    EXPECT_EQ(reader.Open(L"/dev/zero", false), CTextFileReader::NotRegular);
    EXPECT_EQ(reader.Open(CFilePath::FromNative(dir + "/missing"), false), CTextFileReader::CannotOpen);
    std::string line;
    EXPECT_FALSE(reader.ReadLine(line));
}

TEST(CTextFileReaderTest, BoundsTheSize)
{
    const std::string path = CTestEnv::NewFolder("big") + "/big.txt";
    CTestEnv::WriteFile(path, "");
    ASSERT_EQ(truncate(path.c_str(), CTextFileReader::MaxSize + 1), 0);   // sparse: no real data
    CTextFileReader reader;
    EXPECT_EQ(reader.Open(CFilePath::FromNative(path), false), CTextFileReader::TooLarge);
    ASSERT_EQ(reader.Open(CFilePath::FromNative(path), false, false), CTextFileReader::Ok);
    EXPECT_EQ(reader.GetSize(), CTextFileReader::MaxSize + 1);
}

TEST(CTextFileReaderTest, ExclusiveOpenFailsWhileAnotherHolderHasTheFile)
{
    const std::wstring path = MakeFile("x\n");
    int fd = ::open(CFilePath::Native(path).c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_SH), 0);
    CTextFileReader reader;
    EXPECT_EQ(reader.Open(path, true), CTextFileReader::CannotOpen);
    EXPECT_EQ(reader.Open(path, false), CTextFileReader::Ok);
    ::close(fd);
    EXPECT_EQ(reader.Open(path, true), CTextFileReader::Ok);
}
