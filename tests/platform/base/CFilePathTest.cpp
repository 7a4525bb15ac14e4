/*
 * Exercises the path helpers: splitting a path into name, folder and extension on '/' only,
 * joining, the round trip between wide and native names, existence checks, the reason a new file
 * cannot be made, and opening or reading regular files only. Tests that touch the disk work in
 * fresh folders from CTestEnv and compare against the system's error texts, which are expected in
 * Chinese.
 */
#include <base/CFilePath.h>

#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

TEST(CFilePathTest, TakesPathsApart)
{
    struct Case
    {
        std::wstring path, name, folder, ext, stem;
    } cases[] = {
        {L"/home/u/图纸/A-01.dxf", L"A-01.dxf", L"/home/u/图纸", L".dxf", L"/home/u/图纸/A-01"},
        {L"A-01.tar.gz", L"A-01.tar.gz", L"", L".gz", L"A-01.tar"},
        {L"/a.b/c", L"c", L"/a.b", L"", L"/a.b/c"},
        {L"/x", L"x", L"/", L"", L"/x"},
        {L"/a/", L"", L"/a", L"", L"/a/"},
        {L"C:\\dwg\\a.dwg", L"C:\\dwg\\a.dwg", L"", L".dwg", L"C:\\dwg\\a"},   // '\\' is no separator here
    };
    // The extension is looked for in the last component only, so "/a.b/c" has none; a path ending
    // in '/' has an empty name and a folder without that slash, and the folder of "/x" stays "/"
    // instead of becoming empty.
    for (const Case& c : cases)
    {
        EXPECT_EQ(CFilePath::GetFileName(c.path), c.name) << testing::PrintToString(c.path);
        EXPECT_EQ(CFilePath::GetFolder(c.path), c.folder) << testing::PrintToString(c.path);
        EXPECT_EQ(CFilePath::GetExtension(c.path), c.ext) << testing::PrintToString(c.path);
        EXPECT_EQ(CFilePath::RemoveExtension(c.path), c.stem) << testing::PrintToString(c.path);
    }
    EXPECT_EQ(CFilePath::GetFileNameAnySep(L"C:\\dwg/sub\\a.dwg"), L"a.dwg");
    EXPECT_EQ(CFilePath::GetFolderAnySep(L"C:\\dwg/sub\\a.dwg"), L"C:\\dwg/sub");
    EXPECT_EQ(CFilePath::GetFileNameAnySep(L"a.dwg"), L"a.dwg");
    EXPECT_EQ(CFilePath::GetFolderAnySep(L"a.dwg"), L"");
}

TEST(CFilePathTest, JoinNeverDoublesASeparator)
{
    EXPECT_EQ(CFilePath::Join(L"/tmp/rv", L"QUTPlot.tmp"), L"/tmp/rv/QUTPlot.tmp");
    EXPECT_EQ(CFilePath::Join(L"/tmp/rv/", L"QUTPlot.tmp"), L"/tmp/rv/QUTPlot.tmp");
    EXPECT_EQ(CFilePath::Join(L"/tmp/rv/", L"/QUTPlot.tmp"), L"/tmp/rv/QUTPlot.tmp");
    EXPECT_EQ(CFilePath::Join(L"/", L"x"), L"/x");
    EXPECT_EQ(CFilePath::Join(L"", L"x"), L"x");
    // GetFolder gives "/" for "/x", and joining that with "y" must give "/y", not "//y".
    EXPECT_EQ(CFilePath::Join(CFilePath::GetFolder(L"/x"), L"y"), L"/y");
}

TEST(CFilePathTest, NativeNamesRoundTripEvenWhenNotUtf8)
{
    EXPECT_EQ(CFilePath::Native(L"/图纸/a.dxf"), "/\xE5\x9B\xBE\xE7\xBA\xB8/a.dxf");
    EXPECT_EQ(CFilePath::FromNative("/\xE5\x9B\xBE\xE7\xBA\xB8/a.dxf"), L"/图纸/a.dxf");
    // A GBK-named file from an old archive: its bytes are not UTF-8.
    const std::string gbkName = "/d/\xCD\xBC\xBF\xF2.dxf";
    // Bytes that are not UTF-8 must come back unchanged after the round trip, as must a multibyte
    // sequence cut short at the end of a name.
    std::wstring wide = CFilePath::FromNative(gbkName);
    EXPECT_EQ(CFilePath::Native(wide), gbkName);
    EXPECT_EQ(CFilePath::Native(CFilePath::FromNative("a\xE5\x9B")), "a\xE5\x9B");
}

TEST(CFilePathTest, ExistsAndIsFolder)
{
    std::string dir = CTestEnv::NewFolder("path");
    CTestEnv::WriteFile(dir + "/图.txt", "x");
    std::wstring folder = CFilePath::FromNative(dir);
    EXPECT_TRUE(CFilePath::Exists(folder + L"/图.txt"));
    EXPECT_FALSE(CFilePath::IsFolder(folder + L"/图.txt"));
    EXPECT_TRUE(CFilePath::IsFolder(folder));
    EXPECT_FALSE(CFilePath::Exists(folder + L"/missing"));
    // ErrnoText gives the system's message for an errno; the text for ENOENT is expected in
    // Chinese here.
    EXPECT_EQ(CFilePath::ErrnoText(ENOENT), L"没有那个文件或目录");
}

// Why a new file cannot go under a name, as the system says it; also a
// folder whose mode lets nobody write in it, which root could write in.
TEST(CFilePathTest, WhyNoNewFileNamesTheReason)
{
    const std::string dir = CTestEnv::NewFolder("newfile");
    CTestEnv::WriteFile(dir + "/taken", "x");
    ::mkdir((dir + "/shut").c_str(), 0555);
    std::wstring folder = CFilePath::FromNative(dir);
    std::wstring longName;
    // Each of these 84 characters takes 3 bytes in UTF-8, 252 bytes in all, and "000.wmf" brings
    // the name to 259 bytes, over the 255-byte name limit of common Linux file systems.
    for (int k = 0; k < 84; ++k)
        longName += L"图";
    const struct
    {
        std::wstring path, why;
    } cases[] = {
        {folder + L"/new.wmf", L""},
        {folder + L"/" + longName + L"000.wmf", L"文件名过长"},
        {folder + L"/taken", L"文件已存在"},
        {folder + L"/taken/new.wmf", L"不是目录"},
        {folder + L"/missing/new.wmf", L"没有那个文件或目录"},
        {folder + L"/shut/new.wmf", L"权限不够"},
    };
    // An empty reason means the name is free; each other case expects the system's message for its
    // errno: name too long, file exists, not a folder, no such file, permission denied.
    for (const auto& c : cases)
        EXPECT_EQ(CFilePath::WhyNoNewFile(c.path), c.why) << testing::PrintToString(c.path);
    ::chmod((dir + "/shut").c_str(), 0755);
}

// A FIFO, a device or a folder must neither block the open nor be read: each
// is refused with what it is. A regular file is read up to its bound only.
TEST(CFilePathTest, OnlyRegularFilesAreReadAndOnlyUpToTheirBound)
{
    std::string dir = CTestEnv::NewFolder("regular");
    CTestEnv::WriteFile(dir + "/a.reg", "abc");
    ASSERT_EQ(mkfifo((dir + "/pipe").c_str(), 0600), 0);
    const struct
    {
        std::string path;
        long long bound;
        const wchar_t* reason;   // null: read
    } cases[] = {
        {dir + "/a.reg", 3, nullptr},
        {dir + "/a.reg", 2, L"大于2字节"},
        {dir + "/pipe", 100, L"不是普通文件，而是命名管道"},
        {dir, 100, L"不是普通文件，而是文件夹"},
        {"/dev/zero", 100, L"不是普通文件，而是设备"},
        {dir + "/missing", 100, L"没有那个文件或目录"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        std::string bytes;
        std::wstring error;
        bool ok = CFilePath::ReadRegular(CFilePath::FromNative(c.path), c.bound, bytes, error);
        EXPECT_EQ(ok, c.reason == nullptr) << testing::PrintToString(error);
        // On failure nothing may be left in bytes; the 2-byte bound on the 3-byte file refuses the
        // file outright instead of reading part of it.
        EXPECT_EQ(bytes, ok ? "abc" : "");
        if (c.reason)
        {
            EXPECT_NE(error.find(c.reason), std::wstring::npos) << testing::PrintToString(error);
        }
    }
}

// A file whose mode lets nobody write it opens for reading only, also for
// root, whom the system would let write it.
TEST(CFilePathTest, FileMadeReadOnlyOpensForReadingOnly)
{
    std::string dir = CTestEnv::NewFolder("regular");
    CTestEnv::WriteFile(dir + "/kept.dxf", "abc");
    ASSERT_EQ(chmod((dir + "/kept.dxf").c_str(), 0444), 0);
    const std::wstring path = CFilePath::FromNative(dir + "/kept.dxf");
    // O_WRONLY | O_TRUNC is included because granting it would empty the file; the final check
    // shows the three bytes survive every refused flag.
    for (int flags : {O_WRONLY, O_RDWR, O_WRONLY | O_TRUNC})
    {
        SCOPED_TRACE(flags);
        std::wstring error;
        EXPECT_FALSE(CFilePath::OpenRegular(path, flags, error).IsOpen());
        EXPECT_EQ(error, CFilePath::ErrnoText(EACCES));
    }
    std::wstring error;
    EXPECT_TRUE(CFilePath::OpenRegular(path, O_RDONLY, error).IsOpen()) << testing::PrintToString(error);
    EXPECT_EQ(CTestEnv::ReadFile(dir + "/kept.dxf"), "abc");
}
