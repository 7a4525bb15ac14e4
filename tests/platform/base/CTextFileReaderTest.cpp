/*
 * Tests the line reader for text files and its whole-file ReadText helper. Tests write bytes to a
 * fresh file through MakeFile, open it, and drain it with ReadAll. Open answers a status such as
 * Ok, NotRegular, CannotOpen or TooLarge. ReadLine returns false both at the end and on bad text,
 * and GetStatus then tells which. Rewind lets the same reader read the file again.
 */
#include <base/CTextFileReader.h>
#include <base/CCodePage.h>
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
    // The counter gives every call its own file name, so files made in one test never overwrite
    // each other.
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
    // Lines end at LF or CR LF. A last line without an end still counts, and a trailing end adds
    // no empty line. A CR not followed by LF stays in the line, as 'a\rb\r' shows. The
    // 100000-character line must come back whole.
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
        // Reaching the end leaves the status Ok, which is how a caller tells the end from bad
        // text.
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
    // The second line's bytes are not valid GBK. ReadLine returns false just as at the end, and
    // only the BadText status tells the two apart.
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
    // A missing path is CannotOpen rather than NotRegular.
    EXPECT_EQ(reader.Open(CFilePath::FromNative(dir + "/missing"), false), CTextFileReader::CannotOpen);
    std::string line;
    // After a failed Open the reader has nothing to read.
    EXPECT_FALSE(reader.ReadLine(line));
}

TEST(CTextFileReaderTest, BoundsTheSize)
{
    const std::string path = CTestEnv::NewFolder("big") + "/big.txt";
    CTestEnv::WriteFile(path, "");
    ASSERT_EQ(truncate(path.c_str(), CTextFileReader::MaxSize + 1), 0);   // sparse: no real data
    CTextFileReader reader;
    EXPECT_EQ(reader.Open(CFilePath::FromNative(path), false), CTextFileReader::TooLarge);
    // Passing false as the third argument skips the size bound, and GetSize still reports the true
    // size.
    ASSERT_EQ(reader.Open(CFilePath::FromNative(path), false, false), CTextFileReader::Ok);
    EXPECT_EQ(reader.GetSize(), CTextFileReader::MaxSize + 1);
}

TEST(CTextFileReaderTest, ExclusiveOpenFailsWhileAnotherHolderHasTheFile)
{
    const std::wstring path = MakeFile("x\n");
    int fd = ::open(CFilePath::Native(path).c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // flock locks belong to an open file, so this shared lock, though held by the same process,
    // blocks the reader's exclusive open but not a shared one.
    ASSERT_EQ(flock(fd, LOCK_SH), 0);
    CTextFileReader reader;
    EXPECT_EQ(reader.Open(path, true), CTextFileReader::CannotOpen);
    EXPECT_EQ(reader.Open(path, false), CTextFileReader::Ok);
    ::close(fd);
    EXPECT_EQ(reader.Open(path, true), CTextFileReader::Ok);
}

// A whole file as text, as the list file and the user's string list read
// it: read whole or refused with why, the caller's lines kept then.
TEST(CTextFileReaderTest, ReadTextReadsAWholeBoundedFileOrSaysWhyNot)
{
    const std::string folder = CTestEnv::NewFolder("text");
    const std::string fifo = folder + "/fifo.txt";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = folder + "/huge.txt";
    CTestEnv::WriteFile(huge, "");
    ASSERT_EQ(truncate(huge.c_str(), CTextFileReader::MaxSize + 1), 0);   // sparse: no real data
    // The callbacks choose the encoding from the file's raw lines: gbk always answers false, utf8
    // always true.
    const auto gbk = [](const std::vector<std::string>&) { return false; };
    const auto utf8 = [](const std::vector<std::string>&) { return true; };
    const std::wstring longLine(3 << 20, L'x');   // many times the reading chunk
    // Unlike ReadLine, ReadText refuses lines ended only by CR. It keeps NUL bytes inside a line,
    // and drops the UTF-8 mark when the callback chooses UTF-8.
    struct Case
    {
        const char* name;
        std::wstring path;
        CTextFileReader::Utf8Choice readsUtf8;
        std::vector<std::wstring> lines;   // what is read, or
        const wchar_t* why;                // why it is not
    } cases[] = {
        {"long line", MakeFile(CCodePage::Utf8(longLine) + "\r\nend"), gbk, {longLine, L"end"}, nullptr},
        {"no final line end", MakeFile("a\nb"), gbk, {L"a", L"b"}, nullptr},
        {"CR LF", MakeFile("\xCD\xBC\r\n\r\nb\r\n"), gbk, {L"图", L"", L"b"}, nullptr},
        {"UTF-8 and its mark", MakeFile("\xEF\xBB\xBF\xE7\x94\xB2\n"), utf8, {L"甲"}, nullptr},
        {"NUL", MakeFile(std::string("a\0b\n", 4)), gbk, {std::wstring(L"a\0b", 3)}, nullptr},
        {"bytes of neither", MakeFile("a\n\xFF\xFF\n"), gbk, {}, L"第2行不是GBK编码的文本"},
        {"lone CRs", MakeFile("a\rb\rc\r"), gbk, {}, L"各行以单独的回车符（CR）结束，不是文本文件的行尾（CR LF或LF）"},
        {"FIFO", CFilePath::FromNative(fifo), gbk, {}, L"不是普通文件"},
        {"device", L"/dev/zero", gbk, {}, L"不是普通文件"},
        {"folder", CFilePath::FromNative(folder), gbk, {}, L"不是普通文件"},
        {"missing", CFilePath::FromNative(folder + "/missing.txt"), gbk, {}, L"文件不存在或无法打开"},
        {"over the bound", CFilePath::FromNative(huge), gbk, {}, L"文件超过64MB"},
    };
    for (const Case& c : cases)
    {
        // lines starts non-empty so each case can check two things: a refusal leaves the caller's
        // lines untouched, and a success replaces them. why must stay empty on success.
        std::vector<std::wstring> lines{L"kept"};
        std::wstring why;
        EXPECT_EQ(CTextFileReader::ReadText(c.path, c.readsUtf8, lines, why), c.why == nullptr) << c.name;
        EXPECT_EQ(lines, c.why ? std::vector<std::wstring>{L"kept"} : c.lines) << c.name;
        EXPECT_EQ(why, c.why ? c.why : L"") << c.name;
    }
}
