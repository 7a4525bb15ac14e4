/*
 * Checks how an output file name is built for each page and which folders and titles are refused.
 * With indexType 1 the name is made beside the drawing, from the drawing's own name; the other
 * values tested put the title, carrying its page number, in the given folder.
 */
#include <base/COutputFileName.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(COutputFileNameTest, NamesInTheFolderAndBesideTheDrawing)
{
    struct Case
    {
        int indexType;
        const wchar_t* folder;
        const wchar_t* title;
        int pageIndex;
        const wchar_t* extension;
        const wchar_t* drawing;
        const wchar_t* name;
    } cases[] = {
        {0, L"/out", L"QEX_*", 0, L"wmf", L"", L"/out/QEX_000.wmf"},
        {0, L"/out", L"QEX_*", 9, L"wmf", L"", L"/out/QEX_009.wmf"},
        {0, L"/out", L"QEX_*", 10, L"wmf", L"", L"/out/QEX_010.wmf"},
        {0, L"/out", L"QEX_*", 99, L"wmf", L"", L"/out/QEX_099.wmf"},
        {0, L"/out", L"QEX_*", 100, L"wmf", L"", L"/out/QEX_100.wmf"},
        {0, L"/out", L"QEX_*", 1000, L"wmf", L"", L"/out/QEX_1000.wmf"},
        {0, L"/out/", L"图*", 3, L"bmp", L"", L"/out/图003.bmp"},
        // Without "*" the number goes at the end, so sheets do not overwrite
        // each other.
        {0, L"/out", L"图纸", 4, L"dxf", L"", L"/out/图纸004.dxf"},
        // Every "*" of the title is the number; the extension ends the name
        // once, and a "*" of the folder is no number.
        {0, L"/o*", L"a*b*", 2, L"eps", L"", L"/o*/a002b002.eps"},
        {0, L"/out", L"A*-*", 0, L"wmf", L"", L"/out/A000-000.wmf"},
        {0, L"/out/", L"A*-*", 101, L"wmf", L"", L"/out/A101-101.wmf"},
        {0, L"/out", L"QEX_*", -5, L"wmf", L"", L"/out/QEX_000.wmf"},
        {2, L"/out", L"QEX_*", 1, L"wmf", L"/d/A1.dwg", L"/out/QEX_001.wmf"},
        {1, L"/out", L"QEX_*", 0, L"bmp", L"/dwg/A1.dwg", L"/dwg/A1-00.bmp"},
        {1, L"/out", L"QEX_*", 12, L"bmp", L"/dwg/A1.dwg", L"/dwg/A1-12.bmp"},
        {1, L"", L"", 3, L"dxf", L"/dwg/A1.Dwg", L"/dwg/A1-03.dxf"},
        {1, L"", L"", 3, L"dxf", L"/dwg/A1.DXF", L"/dwg/A1-03.dxf"},
        {1, L"", L"", 3, L"dxf", L"/dwg/A1.plan", L"/dwg/A1.plan-03.dxf"},
        {1, L"", L"", 3, L"dxf", L"/dwg/A1", L"/dwg/A1-03.dxf"},
    };
    // Each '*' in the title becomes the page index padded to three digits, with more digits past
    // 999, and a negative index counts as 0. Beside the drawing the index takes two digits after a
    // "-", and only a .dwg or .dxf extension of any case is removed, so "A1.plan" keeps its own.
    for (const Case& c : cases)
        EXPECT_EQ(COutputFileName::Make(c.indexType, c.folder, c.title, c.pageIndex, c.extension, c.drawing), c.name)
            << c.title << " " << c.pageIndex;
}

TEST(COutputFileNameTest, TitlesThatLeaveTheFolderAndRelativeFoldersAreRefused)
{
    struct Case
    {
        int indexType;
        const wchar_t* folder;
        const wchar_t* title;
        bool refused;
    } cases[] = {
        {0, L"/out", L"QEX_*", false},   {0, L"/out", L"..*", false},   {0, L"/out", L"../x*", true},
        {0, L"/out", L"a/b*", true},     {0, L"/out", L"a\\b*", true},  {0, L"/out", L".", true},
        {0, L"/out", L"..", true},       {0, L"/out", L"a\tb", true},   {0, L"/out", L"", true},
        {0, L"out", L"QEX_*", true},     {0, L"C:\\QEXPlot", L"QEX_*", true},
        {0, L"", L"QEX_*", true},        {1, L"out", L"../x*", false},
        // Every control and line end, C1 and Unicode's separators too.
        {0, L"/out", L"a\x7f", true},    {0, L"/out", L"a\x80", true},    {0, L"/out", L"a\x85", true},
        {0, L"/out", L"a\x9f", true},    {0, L"/out", L"a\u2028", true},  {0, L"/out", L"a\u2029", true},
        {0, L"/out", L"a\xa0*", false},  {0, L"/out", L"图\u3000纸*", false},
        {0, L"/o\nut", L"QEX_*", true},  {0, L"/o\rut", L"QEX_*", true},  {0, L"/o\u2028ut", L"QEX_*", true},
        {0, L"/o\x85ut", L"QEX_*", true}, {1, L"/o\nut", L"a\x85", false},
    };
    // A non-empty message means refusal. Titles that reach another folder, are empty, "." or "..",
    // or hold a control character are refused, as are folders that are relative or hold a line
    // end; "..*" passes because it becomes a name such as "..000". With indexType 1 neither the
    // folder nor the title is checked.
    for (const Case& c : cases)
        EXPECT_EQ(!COutputFileName::CheckNaming(c.indexType, c.folder, c.title).empty(), c.refused)
            << c.folder << " " << c.title;
}
}
