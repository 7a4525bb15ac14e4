// The drawing's name and folder as the template codes {F} and {P} show them.
#include <commands/CBatFrame.h>

#include <gtest/gtest.h>

// GetPathName with 0 drops only a .dwg or .dxf extension, in any case. With 1 it gives the parent
// folder's name, which is empty at the root. A path with no '/' gives empty for both.
TEST(CBatFrame, NameAndFolderOfTheDrawing)
{
    struct Case
    {
        const wchar_t* path;
        const wchar_t* name;
        const wchar_t* folder;
    };
    const Case cases[] = {
        {L"/图纸/A-01.dwg", L"A-01", L"图纸"},
        {L"/home/u/图纸/A-01.DXF", L"A-01", L"图纸"},
        {L"/A-01.DWG", L"A-01", L""},
        {L"/d/A-01.dwg.bak", L"A-01.dwg.bak", L"d"},
        {L"/d/A-01.plt", L"A-01.plt", L"d"},
        {L"/d/e/noext", L"noext", L"e"},
        {L"A-01.dwg", L"", L""},
        {L"", L"", L""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CBatFrame::GetPathName(c.path, 0), c.name) << c.path;
        EXPECT_EQ(CBatFrame::GetPathName(c.path, 1), c.folder) << c.path;
    }
}
