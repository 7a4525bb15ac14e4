/*
 * Checks name matching with '*' and '?', the lookup of the first file that matches a pattern, and
 * the access, write and creation times read for a file. MatchName is tested on names alone;
 * FindFirst runs in fresh folders made by CTestEnv, and one test changes the working folder and
 * puts it back before it asserts anything.
 */
#include <base/CFileFinder.h>
#include <base/CFilePath.h>
#include <base/CFileTimes.h>

#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

TEST(CFileFinderTest, MatchesNamesAsFormulasWriteThem)
{
    struct Case
    {
        const wchar_t* name;
        const wchar_t* pattern;
        bool match;
    } cases[] = {
        {L"Plan.DXF", L"plan.dxf", true},
        {L"plan.dxf", L"*.DXF", true},
        {L"plan.dxf", L"p?an.*", true},
        {L"plan.dxf", L"p?n.*", false},
        {L"plan", L"*.*", true},
        {L"plan", L"plan.*", true},
        {L"plan.rev.dxf", L"*.dxf", true},
        {L"plan.dxf", L"*.dwg", false},
        {L"a", L"??", false},
        {L"图纸A.dxf", L"图纸a*", true},
        {L"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", L"*a*a*a*a*a*a*a*a*a*a*c", false},
        {L"", L"*", true},
    };
    // Letters match regardless of case, Chinese text included, and "*.*" matches a name that has
    // no dot at all. The long run of "a" against many stars is the input that makes a naively
    // backtracking matcher slow; only a plain false is expected.
    for (const Case& c : cases)
        EXPECT_EQ(CFileFinder::MatchName(c.name, c.pattern), c.match)
            << testing::PrintToString(std::wstring(c.name)) << " "
            << testing::PrintToString(std::wstring(c.pattern));
}

TEST(CFileFinderTest, FindsTheFirstMatchBySortedName)
{
    const std::wstring dir = CFilePath::FromNative(CTestEnv::NewFolder("find"));
    for (const char* name : {"c.txt", "B.txt", "a.dxf", "b.TXT"})
        CTestEnv::WriteFile(CFilePath::Native(dir) + "/" + name, "x");
    std::wstring path;
    ASSERT_TRUE(CFileFinder::FindFirst(dir + L"/*.txt", path));
    // Of the three names that match "*.txt", "B.txt" comes first because uppercase sorts before
    // lowercase by code, and "b.TXT" matches despite its case.
    EXPECT_EQ(path, dir + L"/B.txt");
    ASSERT_TRUE(CFileFinder::FindFirst(dir + L"/A.DXF", path));
    EXPECT_EQ(path, dir + L"/a.dxf");
    EXPECT_FALSE(CFileFinder::FindFirst(dir + L"/*.dwg", path));
    EXPECT_FALSE(CFileFinder::FindFirst(dir + L"/", path));
    EXPECT_FALSE(CFileFinder::FindFirst(dir + L"/missing/*", path));
    // Wildcards in a folder part are not expanded.
    EXPECT_FALSE(CFileFinder::FindFirst(dir.substr(0, dir.size() - 1) + L"?/*.txt", path));
}

TEST(CFileFinderTest, PatternWithoutFolderLooksInTheCurrentFolder)
{
    const std::string dir = CTestEnv::NewFolder("cwd");
    CTestEnv::WriteFile(dir + "/only.txt", "x");
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof(old)), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    std::wstring path;
    const bool found = CFileFinder::FindFirst(L"*.TXT", path);
    // The old folder is restored before any assertion, so a failing one cannot leave later tests
    // running in the test folder.
    ASSERT_EQ(chdir(old), 0);
    ASSERT_TRUE(found);
    EXPECT_EQ(path, L"only.txt");
}

TEST(CFileFinderTest, TimesComeFromTheFileSystem)
{
    const std::string file = CTestEnv::NewFolder("times") + "/t.txt";
    CTestEnv::WriteFile(file, "x");
    const struct timeval stamps[2] = {{1000000000, 0}, {1200000000, 0}};   // access, write
    ASSERT_EQ(utimes(file.c_str(), stamps), 0);
    CFileTimes times;
    ASSERT_TRUE(CFileTimes::Get(CFilePath::FromNative(file), times));
    EXPECT_EQ(times.m_nAccessed, 1000000000);
    EXPECT_EQ(times.m_nModified, 1200000000);
    // Creation time is known only where the file system records it; otherwise it is expected to
    // equal the write time.
    if (times.m_bCreatedKnown)
        EXPECT_GT(times.m_nCreated, 1200000000);   // born now, after the stamped write
    else
        EXPECT_EQ(times.m_nCreated, times.m_nModified);
    EXPECT_FALSE(CFileTimes::Get(CFilePath::FromNative(file + ".missing"), times));
}
