// List files (.mop) and the result output: exact bytes written (GBK, CR LF,
// no header), the forms reading accepts, the path conversion of the command
// line, and failures that name their reason and leave every file as it was.
#include <list/CListFile.h>
#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <base/CTextFileReader.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Names in GBK bytes, as they must stand in the files.
const std::string kTuzhiGbk = "\xCD\xBC\xD6\xBD\xD2\xBB";   // 图纸一
const std::string kPingmianGbk = "\xC6\xBD\xC3\xE6\xCD\xBC";  // 平面图
const std::string kJiaGbk = "\xBC\xD7";                     // 甲
const std::string kWanchengGbk = "\xCD\xEA\xB3\xC9";          // 完成

std::wstring W(const std::string& native)
{
    return CFilePath::FromNative(native);
}

// "../" once for every folder between the root and folder.
std::string StepsToRoot(const std::string& folder)
{
    std::string steps;
    for (size_t k = 0; k < static_cast<size_t>(std::count(folder.begin(), folder.end(), '/')); ++k)
        steps += "../";
    return steps;
}

std::vector<std::string> FolderContents(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Fifo(const std::string& folder, const std::string& name)
{
    const std::string path = folder + "/" + name;
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    return path;
}

void ExpectEntries(const CFileEntryArray& entries, const std::vector<std::pair<std::wstring, std::wstring>>& expected)
{
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k)
    {
        EXPECT_EQ(entries[k].m_strFolder, expected[k].first) << k;
        EXPECT_EQ(entries[k].m_strName, expected[k].second) << k;
    }
}

class CListFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = CTestEnv::NewFolder("list");
        std::filesystem::create_directories(m_dir + "/Lists");
        std::filesystem::create_directories(m_dir + "/Plans");
        m_list = m_dir + "/Lists/\xE6\xB8\x85\xE5\x8D\x95.mop";   // 清单.mop
    }

    // The list's own folder, one other folder, and the root.
    CFileEntryArray ThreeEntries() const
    {
        return {CFileEntry(W(m_dir + "/Lists"), L"图纸一.dxf"), CFileEntry(W(m_dir + "/Plans"), L"平面图.dwg"),
                CFileEntry(L"", L"甲.dxf")};
    }

    std::string m_dir;
    std::string m_list;
};

TEST_F(CListFileTest, AbsoluteListsHoldFullPathsInGbkWithCrLf)
{
    CListFile file(W(m_list));
    ASSERT_TRUE(file.WriteListFile(ThreeEntries(), FALSE)) << file.GetError();
    EXPECT_EQ(CTestEnv::ReadFile(m_list), m_dir + "/Lists/" + kTuzhiGbk + ".dxf\r\n" + m_dir + "/Plans/" +
                                              kPingmianGbk + ".dwg\r\n/" + kJiaGbk + ".dxf\r\n");
    CFileEntryArray read;
    ASSERT_TRUE(file.ReadListFile(read)) << file.GetError();
    ExpectEntries(read, {{W(m_dir + "/Lists"), L"图纸一.dxf"}, {W(m_dir + "/Plans"), L"平面图.dwg"}, {L"", L"甲.dxf"}});
}

// Relative to the list's folder: a bare name beside it, "../" steps to the
// rest of the one root.
TEST_F(CListFileTest, RelativeListsStepFromTheListsFolder)
{
    CListFile file(W(m_list));
    ASSERT_TRUE(file.WriteListFile(ThreeEntries(), TRUE)) << file.GetError();
    EXPECT_EQ(CTestEnv::ReadFile(m_list), kTuzhiGbk + ".dxf\r\n../Plans/" + kPingmianGbk + ".dwg\r\n" +
                                              StepsToRoot(m_dir + "/Lists") + kJiaGbk + ".dxf\r\n");
    CFileEntryArray read;
    ASSERT_TRUE(file.ReadListFile(read)) << file.GetError();
    ExpectEntries(read, {{W(m_dir + "/Lists"), L"图纸一.dxf"}, {W(m_dir + "/Plans"), L"平面图.dwg"}, {L"", L"甲.dxf"}});

    // Moved with its drawings, the list finds them at their new place.
    const std::string moved = CTestEnv::NewFolder("moved");
    std::filesystem::create_directories(moved + "/Lists");
    CTestEnv::WriteFile(moved + "/Lists/x.mop", CTestEnv::ReadFile(m_list));
    CListFile movedFile(W(moved + "/Lists/x.mop"));
    ASSERT_TRUE(movedFile.ReadListFile(read));
    EXPECT_EQ(read[0].GetFullPath(), W(moved + "/Lists/图纸一.dxf"));
    EXPECT_EQ(read[1].GetFullPath(), W(moved + "/Plans/平面图.dwg"));
}

// A relative line that would begin with a blank (a name beside the list
// that does, the ideographic space too) would lose it when read back, as
// lines are trimmed: that drawing keeps its full path, also in a
// conversion. A blank further on stays relative.
TEST_F(CListFileTest, ARelativeLineNeverBeginsWithABlank)
{
    const std::wstring lists = W(m_dir + "/Lists");
    const CFileEntryArray entries = {
        {lists, L" 封面.dxf"}, {lists, L"\u3000目录.dxf"}, {lists + L"/ 子", L"a.dxf"}, {lists, L"b .dxf"}};
    CListFile file(W(m_list));
    ASSERT_TRUE(file.WriteListFile(entries, TRUE)) << file.GetError();
    CFileEntryArray read;
    ASSERT_TRUE(file.ReadListFile(read)) << file.GetError();
    ExpectEntries(read, {{lists, L" 封面.dxf"}, {lists, L"\u3000目录.dxf"}, {lists + L"/ 子", L"a.dxf"}, {lists, L"b .dxf"}});
    std::string lastLine;
    ASSERT_TRUE(CCodePage::ToGbk(L"b .dxf\r\n", lastLine));
    EXPECT_TRUE(CTestEnv::ReadFile(m_list).ends_with(lastLine));

    std::string absolute;
    for (const CFileEntry& entry : entries)
    {
        std::string line;
        ASSERT_TRUE(CCodePage::ToGbk(entry.GetFullPath() + L"\r\n", line));
        absolute += line;
    }
    CTestEnv::WriteFile(m_list, absolute);
    ASSERT_TRUE(file.ConvertList(TRUE)) << file.GetError();
    ASSERT_TRUE(file.ReadListFile(read)) << file.GetError();
    ExpectEntries(read, {{lists, L" 封面.dxf"}, {lists, L"\u3000目录.dxf"}, {lists + L"/ 子", L"a.dxf"}, {lists, L"b .dxf"}});
}

TEST_F(CListFileTest, AnEmptyListIsAnEmptyFile)
{
    CListFile file(W(m_list));
    ASSERT_TRUE(file.WriteListFile({}, TRUE));
    EXPECT_EQ(CTestEnv::ReadFile(m_list), "");
    CFileEntryArray read{CFileEntry(L"/a", L"b.dxf")};
    ASSERT_TRUE(file.ReadListFile(read));
    EXPECT_TRUE(read.empty());
}

// Both forms, mixed, Windows lines among them; white space and blank lines
// go, short lines are skipped, a path with a control character is skipped
// and named.
TEST_F(CListFileTest, ReadingTakesEveryFormOfLine)
{
    const std::string lists = m_dir + "/Work/Lists";
    std::filesystem::create_directories(lists);
    CTestEnv::WriteFile(lists + "/x.mop", "..\\Plans\\a.dwg\r\n"
                                          "\\Plans\\b.dwg\n"
                                          "E:\\c.dwg\r\n"
                                          "  \t spaced.dwg \t \r\n"
                                          "a.b\r\n"
                                          "\r\n"
                                          "   \r\n"
                                          "../Plans/d.dxf\r\n" +
                                              m_dir + "/Other/e.dxf\r\n"
                                                      "x\ty.dwg\r\n"
                                                      "f\rg.dwg\r\n"
                                                      "bare.dwg\r\n" +
                                              kTuzhiGbk + ".dxf");
    CListFile file(W(lists + "/x.mop"));
    CFileEntryArray read;
    ASSERT_TRUE(file.ReadListFile(read)) << file.GetError();
    ExpectEntries(read, {{W(m_dir + "/Work/Plans"), L"a.dwg"},
                         {L"/Plans", L"b.dwg"},
                         {L"E:", L"c.dwg"},
                         {W(lists), L"spaced.dwg"},
                         {W(m_dir + "/Work/Plans"), L"d.dxf"},
                         {W(m_dir + "/Other"), L"e.dxf"},
                         {W(lists), L"bare.dwg"},
                         {W(lists), L"图纸一.dxf"}});
    EXPECT_EQ(file.GetSkipped(), (std::vector<std::wstring>{W(lists + "/x\ty.dwg"), W(lists + "/f\rg.dwg")}));
    const std::wstring message = CListFile::SkippedMessage(file.GetSkipped());
    EXPECT_NE(message.find(W(lists) + L"/x<U+0009>y.dwg"), std::wstring::npos) << message;
    EXPECT_NE(message.find(W(lists) + L"/f<U+000D>g.dwg"), std::wstring::npos) << message;

    // An import keeps the short line as an empty path for the insertion to drop.
    std::vector<std::wstring> paths;
    ASSERT_TRUE(file.ReadPaths(paths));
    ASSERT_EQ(paths.size(), 9u);
    EXPECT_EQ(paths[0], W(m_dir + "/Work/Plans/a.dwg"));
    EXPECT_EQ(paths[4], L"");
}

// A drive's or a network share's line, which nothing here resolves, is
// saved back as it was read, in either path mode, so Windows still finds it.
TEST_F(CListFileTest, DriveAndShareLinesAreSavedAsRead)
{
    const std::string foreign = "E:\\cad\\c.dwg\r\n\\\\srv\\share\\z.dxf\r\n";
    CTestEnv::WriteFile(m_list, foreign + m_dir + "/Lists/a.dxf\r\n");
    CListFile file(W(m_list));
    CFileEntryArray read;
    ASSERT_TRUE(file.ReadListFile(read)) << file.GetError();
    ASSERT_TRUE(file.WriteListFile(read, FALSE)) << file.GetError();
    EXPECT_EQ(CTestEnv::ReadFile(m_list), foreign + m_dir + "/Lists/a.dxf\r\n");
    ASSERT_TRUE(file.WriteListFile(read, TRUE)) << file.GetError();
    EXPECT_EQ(CTestEnv::ReadFile(m_list), foreign + "a.dxf\r\n");
    CFileEntryArray again;
    ASSERT_TRUE(file.ReadListFile(again)) << file.GetError();
    ASSERT_EQ(again.size(), read.size());
    for (size_t k = 0; k < read.size(); ++k)
        EXPECT_EQ(again[k].GetFullPath(), read[k].GetFullPath());
}

// A name with ':' as its second character is no drive: its row is read from
// the list's folder, and a conversion writes it full or relative as any name.
TEST_F(CListFileTest, ANameWithAColonIsReadAndConvertedAsAName)
{
    const std::string name = "1:100\xD7\xDC\xCD\xBC.dxf";   // 1:100总图.dxf
    CTestEnv::WriteFile(m_list, name + "\r\n");
    CListFile file(W(m_list));
    CFileEntryArray read;
    ASSERT_TRUE(file.ReadListFile(read)) << file.GetError();
    ExpectEntries(read, {{W(m_dir + "/Lists"), L"1:100总图.dxf"}});
    ASSERT_TRUE(file.ConvertList(FALSE)) << file.GetError();
    EXPECT_EQ(CTestEnv::ReadFile(m_list), m_dir + "/Lists/" + name + "\r\n");
    ASSERT_TRUE(file.ConvertList(TRUE)) << file.GetError();
    EXPECT_EQ(CTestEnv::ReadFile(m_list), name + "\r\n");
}

// A list that cannot be read leaves what the caller had, and says which file
// and why. A FIFO is refused at once rather than waited on.
TEST_F(CListFileTest, AFailedReadKeepsTheCallersRows)
{
    const std::string badText = m_dir + "/bad.mop";
    CTestEnv::WriteFile(badText, "a.dwg\r\n\x81\x20.dwg\r\n");
    // Sparse: refused for its size before a byte is read.
    const std::string huge = m_dir + "/huge.mop";
    CTestEnv::WriteFile(huge, "");
    std::filesystem::resize_file(huge, CTextFileReader::MaxSize + 1);
    const std::string loop = m_dir + "/loop.mop";
    std::filesystem::create_symlink(loop, loop);
    // An old Mac file: its lines read as one, which is no list of paths.
    const std::string loneCr = m_dir + "/mac.mop";
    CTestEnv::WriteFile(loneCr, "/a/b.dwg\r/a/c.dwg\r");
    const std::string oneLoneCr = m_dir + "/mac1.mop";
    CTestEnv::WriteFile(oneLoneCr, "/a/b.dwg\r");
    const struct
    {
        std::string path;
        const wchar_t* reason;
    } cases[] = {
        {huge, L"文件超过64MB"},
        {loop, L"文件不存在或无法打开"},
        {m_dir + "/missing.mop", L"文件不存在或无法打开"},
        {m_dir + "/Plans", L"不是普通文件"},
        {Fifo(m_dir, "fifo.mop"), L"不是普通文件"},
        {badText, L"第2行不是GBK编码的文本"},
        {loneCr, L"各行以单独的回车符（CR）结束，不是列表文件的行尾（CR LF或LF）"},
        {oneLoneCr, L"各行以单独的回车符（CR）结束，不是列表文件的行尾（CR LF或LF）"},
    };
    for (const auto& c : cases)
    {
        CListFile file(W(c.path));
        CFileEntryArray rows{CFileEntry(L"/kept", L"a.dxf")};
        EXPECT_FALSE(file.ReadListFile(rows)) << c.path;
        ExpectEntries(rows, {{L"/kept", L"a.dxf"}});
        EXPECT_EQ(file.GetError(), L"无法读取列表文件“" + W(c.path) + L"”：" + c.reason);
        std::vector<std::wstring> paths{L"/kept/a.dxf"};
        EXPECT_FALSE(file.ReadPaths(paths)) << c.path;
        EXPECT_EQ(paths, std::vector<std::wstring>{L"/kept/a.dxf"});
    }
    EXPECT_EQ(CTestEnv::ReadFile(badText), "a.dwg\r\n\x81\x20.dwg\r\n");
    CListFile mac(W(loneCr));
    EXPECT_FALSE(mac.ConvertList(TRUE));
    EXPECT_EQ(CTestEnv::ReadFile(loneCr), "/a/b.dwg\r/a/c.dwg\r");
}

// No file has a path of PATH_MAX bytes or a name of more than NAME_MAX: such
// a line is skipped, named by its first 259 characters, and the rest read;
// a conversion keeps it as read.
TEST_F(CListFileTest, LinesLongerThanAnyPathAreSkippedAndNamed)
{
    const std::string longest = std::string(NAME_MAX - 4, 'n') + ".dwg";
    const struct
    {
        std::string line;
        bool skipped;
    } cases[] = {
        {"/a/" + longest, false},
        {"/a/x" + longest, true},
        // 86 characters, but 258 bytes as the file system gets them.
        {[] { std::string s; for (int i = 0; i < 86; ++i) s += kJiaGbk; return s; }() + ".dwg", true},
        {[] { std::string s; for (int i = 0; i < PATH_MAX / 2; ++i) s += "/d"; return s; }() + "/a.dwg", true},
        {std::string(10 << 20, 'x'), true},
    };
    std::string bytes = "/a/first.dwg\r\n";
    std::vector<std::wstring> read{L"/a/first.dwg"};
    size_t skipped = 0;
    for (const auto& c : cases)
    {
        bytes += c.line + "\r\n";
        skipped += c.skipped;
        if (!c.skipped)
            read.push_back(W(c.line));
    }
    CTestEnv::WriteFile(m_list, bytes);
    CListFile file(W(m_list));
    std::vector<std::wstring> paths;
    ASSERT_TRUE(file.ReadPaths(paths)) << file.GetError();
    EXPECT_EQ(paths, read);
    ASSERT_EQ(file.GetTooLong().size(), skipped);
    for (const std::wstring& shown : file.GetTooLong())
        EXPECT_LE(shown.size(), CListFile::MaxShownPath + 1);
    EXPECT_EQ(file.GetTooLong().back(), std::wstring(CListFile::MaxShownPath, L'x') + L"…");
    const std::wstring message = file.SkippedText();
    EXPECT_EQ(message.rfind(L"以下路径超过系统允许的长度", 0), 0u) << message.substr(0, 40).size();
    EXPECT_LT(message.size(), 2000u);

    ASSERT_TRUE(file.ConvertList(FALSE)) << file.GetError();
    EXPECT_EQ(CTestEnv::ReadFile(m_list), bytes);
    EXPECT_EQ(file.GetTooLong().size(), skipped);
}

// A list in UTF-8, as Linux tools write it of drawings that are there, reads
// as UTF-8 (a byte order mark dropped); GBK stays GBK, also where its bytes
// happen to be valid UTF-8. A conversion writes GBK.
TEST_F(CListFileTest, ListsInUtf8AreReadAsUtf8)
{
    CTestEnv::WriteFile(m_dir + "/Lists/\xE5\x9B\xBE\xE7\xBA\xB8" "A.dxf", "");
    const struct
    {
        std::string bytes;
        std::wstring name;
    } cases[] = {
        {"\xE5\x9B\xBE\xE7\xBA\xB8" "A.dxf", L"图纸A.dxf"},
        {"\xEF\xBB\xBF\xE5\x9B\xBE\xE7\xBA\xB8" "A.dxf\n", L"图纸A.dxf"},
        {kTuzhiGbk + ".dxf", L"图纸一.dxf"},
        {"plain.dxf", L"plain.dxf"},
    };
    for (const auto& c : cases)
    {
        CTestEnv::WriteFile(m_list, c.bytes);
        CListFile file(W(m_list));
        CFileEntryArray read;
        ASSERT_TRUE(file.ReadListFile(read)) << file.GetError();
        ExpectEntries(read, {{W(m_dir + "/Lists"), c.name}});
    }
    CTestEnv::WriteFile(m_list, "\xE5\x9B\xBE\xE7\xBA\xB8" "A.dxf\n");
    CListFile file(W(m_list));
    ASSERT_TRUE(file.ConvertList(TRUE)) << file.GetError();
    EXPECT_EQ(CTestEnv::ReadFile(m_list), "\xCD\xBC\xD6\xBD" "A.dxf\r\n");
}

// Bytes that are text both as GBK and as UTF-8 read as the drawings that are
// there; where neither reading names more of them, as GBK, and a conversion
// keeps each line's bytes rather than write other characters.
TEST_F(CListFileTest, BytesOfEitherReadingNameTheDrawingsThatAreThere)
{
    const std::string gbk = "\xE8\xA4\xB5\xE7\xBD\xA8.dxf";    // 瑜电建.dxf, in UTF-8 褵罨.dxf
    const std::string utf8 = "\xE5\x9B\xBE\xE7\xBA\xB8.dxf";   // 图纸.dxf, in GBK 鍥剧焊.dxf
    const struct
    {
        std::string line;
        const char* there;   // the drawing made beside the list, nullptr: none
        std::wstring name;
        std::string converted;
    } cases[] = {
        {gbk, "\xE7\x91\x9C\xE7\x94\xB5\xE5\xBB\xBA.dxf", L"瑜电建.dxf", gbk},
        {gbk, nullptr, L"瑜电建.dxf", gbk},
        {gbk, "\xE8\xA4\xB5\xE7\xBD\xA8.dxf", L"褵罨.dxf", "\xD1\x9F\xEE\xBB.dxf"},
        {utf8, "\xE5\x9B\xBE\xE7\xBA\xB8.dxf", L"图纸.dxf", "\xCD\xBC\xD6\xBD.dxf"},
        {utf8, nullptr, L"鍥剧焊.dxf", utf8},
    };
    for (const auto& c : cases)
    {
        const std::string folder = CTestEnv::NewFolder("either");
        if (c.there)
            CTestEnv::WriteFile(folder + "/" + c.there, "");
        const std::string list = folder + "/l.mop";
        CTestEnv::WriteFile(list, c.line + "\r\n");
        CListFile file(W(list));
        CFileEntryArray read;
        ASSERT_TRUE(file.ReadListFile(read)) << file.GetError();
        ExpectEntries(read, {{W(folder), c.name}});
        ASSERT_TRUE(file.ConvertList(FALSE)) << file.GetError();
        EXPECT_EQ(CTestEnv::ReadFile(list), folder + "/" + c.converted + "\r\n") << c.line;
    }
}

// A drawing whose name is GBK bytes on disk, as a chooser hands it over, is
// written as those bytes and read back as that drawing, not as the UTF-8
// name its characters would make, absolute or relative, as a folder's name
// or a file's.
TEST_F(CListFileTest, NamesInGbkBytesAreWrittenAsTheirBytesAndReadBackAsThem)
{
    const std::string folder = m_dir + "/Plans/" + kPingmianGbk;
    std::filesystem::create_directories(folder);
    CTestEnv::WriteFile(folder + "/" + kTuzhiGbk + ".dxf", "");
    const CFileEntryArray entries = {CFileEntry(W(folder), W(kTuzhiGbk + ".dxf"))};
    for (const BOOL relative : {FALSE, TRUE})
    {
        CListFile file(W(m_list));
        ASSERT_TRUE(file.WriteListFile(entries, relative)) << file.GetError();
        const std::string line = relative ? "../Plans/" + kPingmianGbk + "/" + kTuzhiGbk + ".dxf\r\n"
                                          : folder + "/" + kTuzhiGbk + ".dxf\r\n";
        EXPECT_EQ(CTestEnv::ReadFile(m_list), line) << relative;
        CFileEntryArray read;
        ASSERT_TRUE(file.ReadListFile(read)) << file.GetError();
        ExpectEntries(read, {{W(folder), W(kTuzhiGbk + ".dxf")}});
    }
}

// Whatever stops a write, the old list stays byte for byte, nothing else is
// left in its folder, and the reason names what could not be written.
TEST_F(CListFileTest, AFailedWriteLeavesTheOldFile)
{
    const std::string old = "old.dxf\r\n";
    CTestEnv::WriteFile(m_list, old);
    CListFile file(W(m_list));

    CFileEntryArray smiley{CFileEntry(W(m_dir + "/Plans"), L"a\U0001F600.dxf")};
    EXPECT_FALSE(file.WriteListFile(smiley, FALSE));
    EXPECT_NE(file.GetError().find(L"U+1F600"), std::wstring::npos) << file.GetError();
    EXPECT_NE(file.GetError().find(W(m_dir + "/Plans/a\U0001F600.dxf")), std::wstring::npos) << file.GetError();
    EXPECT_NE(file.GetError().find(W(m_list)), std::wstring::npos) << file.GetError();

    CFileEntryArray control{CFileEntry(W(m_dir + "/Plans"), L"a\nb.dxf")};
    EXPECT_FALSE(file.WriteListFile(control, TRUE));
    EXPECT_NE(file.GetError().find(L"a<U+000A>b.dxf"), std::wstring::npos) << file.GetError();

    CTestEnv::WithFileSizeLimit(old.size(), [&] { EXPECT_FALSE(file.WriteListFile(ThreeEntries(), FALSE)); });
    EXPECT_NE(file.GetError().find(W(m_list)), std::wstring::npos);

    EXPECT_EQ(CTestEnv::ReadFile(m_list), old);
    EXPECT_EQ(FolderContents(m_dir + "/Lists"), std::vector<std::string>{"\xE6\xB8\x85\xE5\x8D\x95.mop"});

    // No file where there is no folder; a FIFO neither blocks nor is replaced.
    CListFile nowhere(W(m_dir + "/none/x.mop"));
    EXPECT_FALSE(nowhere.WriteListFile(ThreeEntries(), FALSE));
    EXPECT_FALSE(CFilePath::Exists(W(m_dir + "/none")));
    const std::string fifo = Fifo(m_dir, "f.mop");
    CListFile fifoFile(W(fifo));
    EXPECT_FALSE(fifoFile.WriteListFile(ThreeEntries(), FALSE));
    struct stat st;
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// Saving asks first whether the list can be written; asking never empties
// the list or leaves a file behind.
TEST_F(CListFileTest, TheWritabilityProbeTouchesNothing)
{
    const std::string old = "old.dxf\r\n";
    CTestEnv::WriteFile(m_list, old);
    EXPECT_TRUE(CListFile(W(m_list)).CanWrite());
    EXPECT_EQ(CTestEnv::ReadFile(m_list), old);

    const std::string fresh = m_dir + "/Plans/new.mop";
    EXPECT_TRUE(CListFile(W(fresh)).CanWrite());
    EXPECT_TRUE(FolderContents(m_dir + "/Plans").empty());

    EXPECT_FALSE(CListFile(W(m_dir + "/none/x.mop")).CanWrite());
    EXPECT_FALSE(CListFile(W(m_dir + "/Plans")).CanWrite());
    CListFile fifo(W(Fifo(m_dir, "f.mop")));
    EXPECT_FALSE(fifo.CanWrite());
    EXPECT_NE(fifo.GetError().find(L"命名管道"), std::wstring::npos) << fifo.GetError();
    EXPECT_EQ(FolderContents(m_dir + "/Lists"), std::vector<std::string>{"\xE6\xB8\x85\xE5\x8D\x95.mop"});
}

// A list made read-only by its owner is neither probed writable nor replaced,
// also by root, whom its mode does not stop; nor is a result output.
TEST_F(CListFileTest, AReadOnlyListIsNotReplaced)
{
    const std::string old = "old.dxf\r\n";
    CTestEnv::WriteFile(m_list, old);
    ::chmod(m_list.c_str(), 0444);
    CListFile file(W(m_list));
    EXPECT_FALSE(file.CanWrite());
    EXPECT_FALSE(file.WriteListFile(ThreeEntries(), FALSE));
    EXPECT_NE(file.GetError().find(L"只读"), std::wstring::npos) << file.GetError();
    std::wstring error;
    EXPECT_FALSE(CListFile::WriteResults(W(m_list), {CFileEntry(W(m_dir), L"a.dxf")}, {L"完成"}, 0, error));
    EXPECT_NE(error.find(L"只读"), std::wstring::npos) << error;
    EXPECT_EQ(CTestEnv::ReadFile(m_list), old);
}

// A list, its conversion and the result output under a symbolic link's
// name are refused: the safe write would overwrite the file the link
// points to, which nobody named.
TEST_F(CListFileTest, NothingIsWrittenThroughALink)
{
    const std::string victim = m_dir + "/victim.txt";
    const std::string link = m_dir + "/link.mop";
    CTestEnv::WriteFile(victim, "old.dxf\r\n");
    ASSERT_EQ(::symlink("victim.txt", link.c_str()), 0);
    CListFile file(W(link));
    EXPECT_FALSE(file.CanWrite());
    EXPECT_FALSE(file.WriteListFile(ThreeEntries(), FALSE));
    EXPECT_NE(file.GetError().find(L"符号链接"), std::wstring::npos) << file.GetError();
    EXPECT_FALSE(file.ConvertList(TRUE));
    std::wstring error;
    EXPECT_FALSE(CListFile::WriteResults(W(link), {CFileEntry(W(m_dir), L"a.dxf")}, {L"完成"}, 0, error));
    EXPECT_NE(error.find(L"符号链接"), std::wstring::npos) << error;
    EXPECT_EQ(CTestEnv::ReadFile(victim), "old.dxf\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}

// The command line's conversion rewrites every line in place: blank lines
// stay blank, a line too short to resolve and a line with a control
// character stay as read, a line with a drive letter or naming a network
// share stays as written, which no folder here resolves.
TEST_F(CListFileTest, ConversionRewritesEveryLine)
{
    const std::string list = m_dir + "/Lists/l.mop";
    CTestEnv::WriteFile(list, m_dir + "/Lists/a.dwg\r\n"
                                      "..\\Plans\\b.dwg\r\n"
                                      "\r\n"
                                      "   \r\n"
                                      " ab \r\n"
                                      "  c.dxf  \n"
                                      "C:\\d.dwg\r\n"
                                      "\\\\srv\\share\\z.dxf\r\n"
                                      "x\ty.dwg\r\n" +
                                  m_dir + "/Plans/" + kTuzhiGbk + ".dxf");
    const std::string relative = "a.dwg\r\n../Plans/b.dwg\r\n\r\n\r\nab\r\nc.dxf\r\nC:\\d.dwg\r\n\\\\srv\\share\\z.dxf\r\n"
                                 "x\ty.dwg\r\n../Plans/" +
                                 kTuzhiGbk + ".dxf\r\n";
    CListFile file(W(list));
    ASSERT_TRUE(file.ConvertList(TRUE)) << file.GetError();
    EXPECT_EQ(CTestEnv::ReadFile(list), relative);
    EXPECT_EQ(file.GetSkipped(), std::vector<std::wstring>{L"x\ty.dwg"});

    ASSERT_TRUE(file.ConvertList(FALSE)) << file.GetError();
    EXPECT_EQ(CTestEnv::ReadFile(list), m_dir + "/Lists/a.dwg\r\n" + m_dir + "/Plans/b.dwg\r\n\r\n\r\nab\r\n" + m_dir +
                                            "/Lists/c.dxf\r\nC:\\d.dwg\r\n\\\\srv\\share\\z.dxf\r\nx\ty.dwg\r\n" + m_dir +
                                            "/Plans/" +
                                            kTuzhiGbk + ".dxf\r\n");
    ASSERT_TRUE(file.ConvertList(TRUE));
    EXPECT_EQ(CTestEnv::ReadFile(list), relative);
}

// A list named relative to the current folder resolves against its own
// folder, not against a folder of its own name.
TEST_F(CListFileTest, ARelativeListPathIsTakenFromTheCurrentFolder)
{
    CTestEnv::WriteFile(m_dir + "/Lists/l.mop", m_dir + "/Lists/a.dwg\r\n");
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(m_dir + "/Lists");
    for (const wchar_t* name : {L"l.mop", L"./l.mop"})
    {
        CListFile file(name);
        EXPECT_EQ(file.GetPath(), W(m_dir + "/Lists/l.mop"));
        EXPECT_TRUE(file.ConvertList(TRUE)) << file.GetError();
        EXPECT_EQ(CTestEnv::ReadFile(m_dir + "/Lists/l.mop"), "a.dwg\r\n");
        EXPECT_TRUE(file.ConvertList(FALSE)) << file.GetError();
        EXPECT_EQ(CTestEnv::ReadFile(m_dir + "/Lists/l.mop"), m_dir + "/Lists/a.dwg\r\n");
    }
    std::filesystem::current_path(saved);
}

// A conversion that cannot be done whole changes nothing: a list that is not
// GBK text, a folder whose name GBK cannot hold, a FIFO.
TEST_F(CListFileTest, AFailedConversionLeavesTheList)
{
    const std::string badText = m_dir + "/bad.mop";
    CTestEnv::WriteFile(badText, "a.dwg\r\n\x81\x20.dwg\r\n");
    CListFile bad(W(badText));
    EXPECT_FALSE(bad.ConvertList(FALSE));
    EXPECT_NE(bad.GetError().find(L"第2行"), std::wstring::npos) << bad.GetError();
    EXPECT_EQ(CTestEnv::ReadFile(badText), "a.dwg\r\n\x81\x20.dwg\r\n");

    const std::string smiley = m_dir + "/\xF0\x9F\x98\x80";   // U+1F600
    std::filesystem::create_directories(smiley);
    CTestEnv::WriteFile(smiley + "/l.mop", "a.dwg\r\n");
    CListFile far(W(smiley + "/l.mop"));
    EXPECT_FALSE(far.ConvertList(FALSE));
    EXPECT_NE(far.GetError().find(L"U+1F600"), std::wstring::npos) << far.GetError();
    EXPECT_EQ(CTestEnv::ReadFile(smiley + "/l.mop"), "a.dwg\r\n");
    EXPECT_EQ(FolderContents(smiley), std::vector<std::string>{"l.mop"});

    CListFile fifo(W(Fifo(m_dir, "f.mop")));
    EXPECT_FALSE(fifo.ConvertList(TRUE));
    EXPECT_NE(fifo.GetError().find(L"不是普通文件"), std::wstring::npos);
}

TEST_F(CListFileTest, ResultOutputWritesOneLinePerRowInEachFormat)
{
    const CFileEntryArray entries{CFileEntry(W(m_dir + "/Lists"), L"图纸一.dxf"), CFileEntry(L"", L"甲.dxf")};
    const std::vector<std::wstring> results{L"完成"};
    const std::string out = m_dir + "/out.txt";
    const struct
    {
        int format;
        std::string bytes;
    } cases[] = {
        {0, kWanchengGbk + "\r\n\r\n"},
        {1, kTuzhiGbk + ".dxf\t" + kWanchengGbk + "\r\n" + kJiaGbk + ".dxf\t\r\n"},
        {2, m_dir + "/Lists/" + kTuzhiGbk + ".dxf\t" + kWanchengGbk + "\r\n/" + kJiaGbk + ".dxf\t\r\n"},
        {3, "\xB8\xF1\xCA\xBD\xC3\xBB\xD3\xD0\xB6\xA8\xD2\xE5\r\n\xB8\xF1\xCA\xBD\xC3\xBB\xD3\xD0\xB6\xA8\xD2\xE5\r\n"},
        {-1, "\xB8\xF1\xCA\xBD\xC3\xBB\xD3\xD0\xB6\xA8\xD2\xE5\r\n\xB8\xF1\xCA\xBD\xC3\xBB\xD3\xD0\xB6\xA8\xD2\xE5\r\n"},
    };
    for (const auto& c : cases)
    {
        std::wstring error;
        ASSERT_TRUE(CListFile::WriteResults(W(out), entries, results, c.format, error)) << error;
        EXPECT_EQ(CTestEnv::ReadFile(out), c.bytes) << c.format;
    }
    std::wstring error;
    ASSERT_TRUE(CListFile::WriteResults(W(out), {}, {}, 2, error));
    EXPECT_EQ(CTestEnv::ReadFile(out), "");
}

TEST_F(CListFileTest, AFailedResultOutputLeavesTheOldFile)
{
    const std::string out = m_dir + "/out.txt";
    CTestEnv::WriteFile(out, "old\r\n");
    const CFileEntryArray entries{CFileEntry(W(m_dir + "/Lists"), L"a.dxf")};
    std::wstring error;
    EXPECT_FALSE(CListFile::WriteResults(W(out), entries, {L"\U0001F600"}, 0, error));
    EXPECT_NE(error.find(L"U+1F600"), std::wstring::npos) << error;
    EXPECT_EQ(CTestEnv::ReadFile(out), "old\r\n");

    const std::string fifo = Fifo(m_dir, "out.fifo");
    EXPECT_FALSE(CListFile::WriteResults(W(fifo), entries, {L"完成"}, 0, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(CListFile::WriteResults(W(m_dir + "/none/out.txt"), entries, {L"完成"}, 0, error));
    EXPECT_FALSE(CFilePath::Exists(W(m_dir + "/none")));
}

TEST(CListFileControlTest, ControlCharactersAreTheC0SetAndDelete)
{
    const struct
    {
        std::wstring path;
        bool control;
    } cases[] = {
        {L"/a/b.dxf", false}, {L"/a/图纸.dxf", false},        {std::wstring(L"/a/\0b", 5), true},
        {L"/a/\tb", true},    {L"/a/\x1F", true},            {L"/a/\x7F", true},
        {L"/a/ b", false},    {L"/a/\x80\u3000", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CListFile::HasControlChar(c.path), c.control) << c.path.size();
}

// A path in a message is cut after 259 characters, its codes counted as shown.
TEST(CListFileControlTest, AShownPathIsCutAfter259Characters)
{
    const struct
    {
        std::wstring path;
        std::wstring shown;
    } cases[] = {
        {std::wstring(259, L'a'), std::wstring(259, L'a')},
        {std::wstring(260, L'a'), std::wstring(259, L'a') + L"…"},
        // Bytes of a name that are no UTF-8, as GBK where they read so.
        {L"/a/\xDCB8\xDCF1.mop", L"/a/格.mop"},
        {L"/a/\xDCFF.mop", L"/a/\xFFFD.mop"},
        {std::wstring(100000, L'\r'), [] { std::wstring s; for (int i = 0; i < 32; ++i) s += L"<U+000D>"; return s + L"<U+" + L"…"; }()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CListFile::ShownPath(c.path), c.shown) << c.path.size();
}

// A bad list of any length gives a box that fits on the screen: twenty paths
// named, each control character as its code, then the count of them all.
TEST(CListFileControlTest, TheSkippedMessageNamesAtMostTwentyPaths)
{
    const std::wstring head = L"以下路径含有控制字符，已被跳过：\n";
    const struct
    {
        size_t count;
        size_t named;
        std::wstring tail;
    } cases[] = {
        {1, 1, L""},
        {20, 20, L""},
        {21, 20, L"\n……（共21个）"},
        {100000, 20, L"\n……（共100000个）"},
    };
    for (const auto& c : cases)
    {
        std::vector<std::wstring> paths;
        std::wstring named;
        for (size_t i = 0; i < c.count; ++i)
        {
            paths.push_back(L"/a/" + std::to_wstring(i) + L"\tb.dxf");
            if (i < c.named)
                named += (i ? L"\n/a/" : L"/a/") + std::to_wstring(i) + L"<U+0009>b.dxf";
        }
        EXPECT_EQ(CListFile::SkippedMessage(paths), head + named + c.tail) << c.count;
    }
}
}
