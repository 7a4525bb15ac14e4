// Saved paths of external references as QUT_WBCZGL takes them apart: paths
// written on Windows split at '\' as at '/', relative paths are made only
// between two absolute paths here, and what is written uses '/'.
#include <commands/CBatXrefManger.h>

#include <gtest/gtest.h>

TEST(CBatXrefPathTest, RelativePathsBetweenAbsolutePathsOnly)
{
    const struct
    {
        const wchar_t* target;
        const wchar_t* base;
        BOOL made;
        const wchar_t* result;
    } cases[] = {
        {L"/proj/xref/f.dxf", L"/proj/a/plan.dxf", TRUE, L"../xref/f.dxf"},
        {L"/proj/a/f.dxf", L"/proj/a/plan.dxf", TRUE, L"f.dxf"},
        // A shared beginning inside a folder name goes back to the folder.
        {L"/proja/f.dxf", L"/projb/plan.dxf", TRUE, L"../proja/f.dxf"},
        {L"\\proj\\xref\\F.DWG", L"/proj/a/b/plan.dxf", TRUE, L"../../xref/F.DWG"},
        {L"/f.dxf", L"/proj/a/plan.dxf", TRUE, L"../../f.dxf"},
        // Drives are other drives; a relative path has no place to start.
        {L"C:\\PROJ\\XREF\\F.DWG", L"/proj/a/plan.dxf", FALSE, L"C:\\PROJ\\XREF\\F.DWG"},
        {L"/proj/f.dxf", L"C:\\PROJ\\A\\PLAN.DWG", FALSE, L"/proj/f.dxf"},
        {L"..\\xref\\f.dxf", L"/proj/a/plan.dxf", FALSE, L"..\\xref\\f.dxf"},
        {L"/proj/f.dxf", L"", FALSE, L"/proj/f.dxf"},
        {L"", L"/proj/a/plan.dxf", FALSE, L""},
    };
    for (const auto& c : cases)
    {
        std::wstring target = c.target;
        EXPECT_EQ(CBatXrefManger::MakeRelativePath(target, c.base), c.made) << c.target << L" " << c.base;
        EXPECT_EQ(target, c.result);
    }
}

TEST(CBatXrefPathTest, FileTitlesDropFolderAndDrawingExtension)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"..\\XREF\\f.dwg", L"f"}, {L"/a/b/Plan.DXF", L"Plan"}, {L"C:\\x\\y.dwg.bak", L"y.dwg.bak"},
        {L"g", L"g"},               {L"a/", L""},                {L"x.dxf.dwg", L"x.dxf"},
    };
    for (const auto& [path, title] : cases)
        EXPECT_EQ(CBatXrefManger::FileTitle(path), title) << path;
}
