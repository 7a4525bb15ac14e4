// Path texts of list files: folders normalized, paths made relative to a
// list's folder and back, in POSIX form and from lines written on Windows.
#include <list/CPathHelper.h>

#include <gtest/gtest.h>

namespace
{
TEST(CPathHelperTest, NormalizeFolderChangesOneCharacterAtMost)
{
    const struct
    {
        const wchar_t* path;
        bool withSlash;
        const wchar_t* expected;
    } cases[] = {
        {L"/Work", true, L"/Work/"},      {L"/Work/", true, L"/Work/"},  {L"/Work//", false, L"/Work/"},
        {L"/Work/", false, L"/Work"},     {L"/Work", false, L"/Work"},   {L"", true, L"/"},
        {L"", false, L""},                {L"/", false, L""},            {L"/", true, L"/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPathHelper::NormalizeFolder(c.path, c.withSlash), c.expected) << c.path << " " << c.withSlash;
}

TEST(CPathHelperTest, GetFileFolderIsTheTextBeforeTheLastSeparator)
{
    EXPECT_EQ(CPathHelper::GetFileFolder(L"/x.mop", true), L"/");
    EXPECT_EQ(CPathHelper::GetFileFolder(L"/x.mop", false), L"");
    EXPECT_EQ(CPathHelper::GetFileFolder(L"/Work/Lists/x.mop", true), L"/Work/Lists/");
    EXPECT_EQ(CPathHelper::GetFileFolder(L"/Work/Lists/x.mop", false), L"/Work/Lists");
    // A bare name has no folder: the whole text is taken, which is why a
    // relative list path is made absolute before it is used as a base.
    EXPECT_EQ(CPathHelper::GetFileFolder(L"x.mop", true), L"x.mop/");
    EXPECT_EQ(CPathHelper::GetFileFolder(L"", true), L"/");
}

TEST(CPathHelperTest, MakeRelativePathStepsUpFromTheSharedFolder)
{
    const struct
    {
        const wchar_t* path;
        const wchar_t* base;
        const wchar_t* expected;
    } cases[] = {
        {L"/Work/Plans/a.dwg", L"/Work/Lists", L"../Plans/a.dwg"},
        {L"/Work/Lists/a.dwg", L"/Work/Lists/", L"a.dwg"},
        {L"/Work/Lists/a.dwg", L"/Work/Lists", L"a.dwg"},
        {L"/Work/Lists/sub/a.dwg", L"/Work/Lists", L"sub/a.dwg"},
        // A common beginning of two folder names is no shared folder.
        {L"/ProjX/a.dwg", L"/Proj", L"../ProjX/a.dwg"},
        {L"/Proj/a.dwg", L"/ProjX", L"../Proj/a.dwg"},
        // Names differ in case: different folders here.
        {L"/work/PLANS/a.dwg", L"/Work/Lists", L"../../work/PLANS/a.dwg"},
        {L"/Work/PLANS/a.dwg", L"/Work/Lists", L"../PLANS/a.dwg"},
        // The root is the one drive: elsewhere on it is reached by steps up.
        {L"/srv/a.dwg", L"/home/me/lists", L"../../../srv/a.dwg"},
        {L"/a.dwg", L"/", L"a.dwg"},
        {L"/a.dwg", L"", L"a.dwg"},
        // Nothing shared: unchanged, as a drawing on another drive.
        {L"C:/a.dwg", L"/Lists", L"C:/a.dwg"},
        {L"a.dwg", L"/Lists", L"a.dwg"},
        {L"", L"/Lists", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPathHelper::MakeRelativePath(c.path, c.base), c.expected) << c.path << " against " << c.base;
}

TEST(CPathHelperTest, MakeAbsolutePathResolvesAgainstTheBaseFolder)
{
    const struct
    {
        const wchar_t* line;
        const wchar_t* base;
        const wchar_t* expected;
    } cases[] = {
        {L"../../a.dwg", L"/W/L/", L"/a.dwg"},
        {L"../../../a.dwg", L"/W/L/", L"/a.dwg"},
        {L"../a.dwg", L"/W/L/", L"/W/a.dwg"},
        {L"../Plans/a.dwg", L"/Work/Lists/", L"/Work/Plans/a.dwg"},
        {L"a.dwg", L"/L/", L"/L/a.dwg"},
        {L"a.dwg", L"/L", L"/L/a.dwg"},
        {L"a.dwg", L"/", L"/a.dwg"},
        {L"sub/a.dwg", L"/L", L"/L/sub/a.dwg"},
        // A line from the root is full already.
        {L"/Plans/a.dwg", L"/Work/Lists/", L"/Plans/a.dwg"},
        {L"//server/share/a.dwg", L"/L", L"//server/share/a.dwg"},
        // Only leading "../" steps count.
        {L"a/../b.dwg", L"/L", L"/L/a/../b.dwg"},
        {L"..a.dwg", L"/L", L"/L/..a.dwg"},
        // Fewer than four characters: nothing.
        {L"a.b", L"/L", L""},
        {L"/ab", L"/L", L""},
        {L"", L"/L", L""},
        {L"a.bc", L"/L", L"/L/a.bc"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(CPathHelper::MakeAbsolutePath(c.line, c.base), c.expected) << c.line << " against " << c.base;
        // A list's reading prepares the folder once and must agree.
        EXPECT_EQ(CPathHelper::MakeAbsoluteInFolder(c.line, CPathHelper::NormalizeFolder(c.base, false)), c.expected)
            << c.line << " in " << c.base;
    }
}

// A line with '\' and no '/' was written on Windows: relative lines move over
// with their list; a drive letter's line stays one (nothing is found there).
TEST(CPathHelperTest, WindowsLinesSeparateAtBackslashes)
{
    const struct
    {
        const wchar_t* line;
        const wchar_t* expected;
    } cases[] = {
        {L"..\\Plans\\a.dwg", L"/Work/Plans/a.dwg"},
        {L"..\\..\\..\\a.dwg", L"/a.dwg"},
        {L"Sub\\a.dwg", L"/Work/Lists/Sub/a.dwg"},
        {L"\\Plans\\a.dwg", L"/Plans/a.dwg"},
        {L"\\\\server\\share\\a.dwg", L"//server/share/a.dwg"},
        {L"E:\\b.dwg", L"E:/b.dwg"},
        {L"C:\\a.dwg", L"C:/a.dwg"},
        // With a '/' the line is ours: a '\' is part of a name.
        {L"sub/a\\b.dwg", L"/Work/Lists/sub/a\\b.dwg"},
        // A name with no separator at all stays a name.
        {L"a.dwg", L"/Work/Lists/a.dwg"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(CPathHelper::MakeAbsolutePath(c.line, L"/Work/Lists/"), c.expected) << c.line;
        EXPECT_EQ(CPathHelper::MakeAbsoluteInFolder(c.line, L"/Work/Lists"), c.expected) << c.line;
    }
    EXPECT_EQ(CPathHelper::FromWindowsLine(L"a\\b"), L"a/b");
    EXPECT_EQ(CPathHelper::FromWindowsLine(L"a\\b/c"), L"a\\b/c");
}

// A drive's or a share's path goes back to the line it was read from; a
// path of this system, a folder named ":x" at its root among them, does not.
TEST(CPathHelperTest, ForeignPathsGoBackToTheirWindowsLines)
{
    const struct
    {
        const wchar_t* path;
        const wchar_t* line;   // nullptr: not foreign
    } cases[] = {
        {L"C:/cad/x.dwg", L"C:\\cad\\x.dwg"}, {L"e:/y.dxf", L"e:\\y.dxf"},
        {L"//srv/share/z.dxf", L"\\\\srv\\share\\z.dxf"},
        {L"/tmp/a.dxf", nullptr},   {L"/:x/a.dxf", nullptr}, {L"///a.dxf", nullptr}, {L"1:/a.dxf", nullptr},
    };
    for (const auto& c : cases)
    {
        std::wstring line;
        EXPECT_EQ(CPathHelper::ToForeignLine(c.path, line), c.line != nullptr) << c.path;
        if (c.line)
        {
            EXPECT_EQ(line, c.line);
            EXPECT_EQ(CPathHelper::MakeAbsolutePath(line, L"/Work/Lists"), c.path) << c.path;
        }
    }
}

// A drive is a letter, ':' and a separator or nothing more; any other name
// with ':' as its second character is a name here, resolved in the list's
// folder and written back relative.
TEST(CPathHelperTest, OnlyALetterColonAndASeparatorIsADrive)
{
    const struct
    {
        const wchar_t* line;
        bool foreign;
        const wchar_t* path;
    } cases[] = {
        {L"1:100总图.dxf", false, L"/Work/Lists/1:100总图.dxf"},
        {L"a:b.dxf", false, L"/Work/Lists/a:b.dxf"},
        {L"::ab.dxf", false, L"/Work/Lists/::ab.dxf"},
        {L"C:\\a.dwg", true, L"C:/a.dwg"},
        {L"c:/a.dwg", true, L"c:/a.dwg"},
        {L"Z:", true, nullptr},
        {L"\\\\srv\\s\\a.dxf", true, L"//srv/s/a.dxf"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(CPathHelper::IsForeignPath(c.line), c.foreign) << c.line;
        if (c.path)
        {
            EXPECT_EQ(CPathHelper::MakeAbsoluteInFolder(c.line, L"/Work/Lists"), c.path) << c.line;
        }
    }
    std::wstring line;
    EXPECT_FALSE(CPathHelper::ToForeignLine(L"1:100总图.dxf", line));
    EXPECT_EQ(CPathHelper::MakeRelativePath(L"/Work/Lists/1:100总图.dxf", L"/Work/Lists"), L"1:100总图.dxf");
}

// Resolving a line and making it relative again against the same base gives a
// relative line for every drawing on the one root.
TEST(CPathHelperTest, AbsoluteThenRelativeGivesRelativeLines)
{
    const std::wstring base = L"/home/me/Lists/";
    const struct
    {
        const wchar_t* line;
        const wchar_t* expected;
    } cases[] = {
        {L"a.dwg", L"a.dwg"},
        {L"/home/me/Plans/a.dwg", L"../Plans/a.dwg"},
        {L"/srv/x.dxf", L"../../../srv/x.dxf"},
        {L"..\\Plans\\b.dwg", L"../Plans/b.dwg"},
        {L"C:\\a.dwg", L"C:/a.dwg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPathHelper::MakeRelativePath(CPathHelper::MakeAbsolutePath(c.line, base), base), c.expected)
            << c.line;
}
}
