#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <sheet/CSheetRange.h>
#include "CTestEnv.h"
#include <sheet/CWorkbook.h>
#include <sheet/CXlsxWriter.h>

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

namespace
{
std::string Dump(const std::string& file)
{
    return CTestEnv::CommandOutput("/usr/bin/python3 '" + CTestEnv::DataFile("catalog/dump_xlsx.py") + "' '" + file +
                                   "' 2>&1");
}

std::wstring Names(CWorkbook& book)
{
    std::wstring names;
    for (int k = 1; k <= book.Count(); ++k)
        names += (k > 1 ? L"," : L"") + book.Item(k)->GetName();
    return names;
}

TEST(CWorkbookTest, SheetsAreAddedDeletedCopiedAndNamedAsExcelAllows)
{
    CWorkbook book(3);
    EXPECT_EQ(Names(book), L"Sheet1,Sheet2,Sheet3");
    EXPECT_EQ(book.Item(0), nullptr);
    EXPECT_EQ(book.Item(4), nullptr);
    EXPECT_TRUE(book.Activate(3));
    EXPECT_TRUE(book.Delete(3));
    EXPECT_EQ(book.GetActive(), 2);
    EXPECT_TRUE(book.Delete(1));
    EXPECT_FALSE(book.Delete(1)) << "the last sheet stays";
    EXPECT_EQ(Names(book), L"Sheet2");

    EXPECT_TRUE(book.CopyAfter(1));
    EXPECT_TRUE(book.CopyAfter(1));
    EXPECT_EQ(Names(book), L"Sheet2,Sheet2 (3),Sheet2 (2)");
    EXPECT_EQ(book.GetActive(), 2) << "the copy is made active";

    std::wstring error;
    const struct
    {
        const wchar_t* name;
        bool accepted;
    } names[] = {{L"sheet2", false},      {L"", false},          {L"a:b", false},       {L"a[1]", false},
                 {L"a/b", false},         {L"a?", false},        {L"a*", false},        {L"a\\b", false},
                 {L"第1页", true},        {L"1234567890123456789012345678901", true},
                 {L"12345678901234567890123456789012", false}};
    for (const auto& n : names)
        EXPECT_EQ(book.SetName(3, n.name, error), n.accepted) << CCodePage::Utf8(n.name);
}

TEST(CWorkbookTest, RangesParseA1AndRefuseOverlappingMerges)
{
    CWorkbook book;
    CWorksheet& sheet = *book.Item(1);
    for (const wchar_t* bad : {L"", L"A", L"1", L"A0", L"IW1", L"A1048577", L"A1B", L"AAAA1", L"$A$1"})
        EXPECT_FALSE(sheet.Range(bad, L"A1").IsValid()) << CCodePage::Utf8(bad);
    EXPECT_FALSE(sheet.Range(L"A1", L"IV1048576").IsValid()) << "too many cells to hold";
    CSheetRange range = sheet.Range(L"c2", L"A1");
    ASSERT_TRUE(range.IsValid());
    EXPECT_EQ(range.GetArea().firstRow, 1);
    EXPECT_EQ(range.GetArea().lastColumn, 3);
    EXPECT_TRUE(range.Merge(false));
    EXPECT_FALSE(sheet.Range(L"C2", L"D3").Merge(false));
    EXPECT_FALSE(sheet.Range(L"D1", L"D3").Merge(true)) << "merging across is not offered";
    EXPECT_TRUE(sheet.Range(L"D1", L"D3").Merge(false));
    EXPECT_FALSE(range.Item(0, 1).IsValid());
    EXPECT_EQ(range.Item(2, 3).GetArea().firstColumn, 3);
    EXPECT_FALSE(range.SetHorizontalAlignment(5));
    EXPECT_FALSE(range.SetOrientation(91));
    EXPECT_FALSE(range.SetBorderWeight(13, 2));
    EXPECT_FALSE(range.SetBorderLineStyle(7, 2));
}

// Texts that look like formulas, numbers or dates stay texts; the merge
// shows its first cell; borders, alignment, rotation and sizes come back.
TEST(CWorkbookTest, SavedWorkbookReadsBackAsBuilt)
{
    CWorkbook book(2);
    CWorksheet& sheet = *book.Item(2);
    ASSERT_TRUE(sheet.Range(L"A1", L"C1").Merge(false));
    ASSERT_TRUE(sheet.Range(L"A1", L"C1").SetValue(L"目     录"));
    ASSERT_TRUE(sheet.Range(L"A1", L"C1").SetHorizontalAlignment(3));
    const wchar_t* texts[] = {L"=HYPERLINK(\"http://x\")", L"01", L"1-2", L"2024-01-02", L"1e5"};
    for (int k = 0; k < 5; ++k)
        ASSERT_TRUE(sheet.Range(L"A" + std::to_wstring(k + 2), L"A" + std::to_wstring(k + 2)).SetValue(texts[k]));
    ASSERT_TRUE(sheet.Range(L"B2", L"B2").SetOrientation(-90));
    ASSERT_TRUE(sheet.Range(L"B2", L"B2").SetValue(L"竖"));
    CSheetRange box = sheet.Range(L"A2", L"B3");
    for (int index : {7, 8, 9, 10})
        ASSERT_TRUE(box.SetBorderLineStyle(index, 1) && box.SetBorderWeight(index, -4138));
    for (int index : {11, 12})
        ASSERT_TRUE(box.SetBorderLineStyle(index, 1));
    ASSERT_TRUE(box.Item(1, 1).SetRowHeight(35));
    ASSERT_TRUE(box.Item(1, 2).SetColumnWidth(20));
    ASSERT_TRUE(book.Activate(2));

    const std::string folder = CTestEnv::NewFolder("xlsx");
    const std::wstring target = CFilePath::FromNative(folder + "/book.xlsx");
    std::wstring error;
    ASSERT_TRUE(CXlsxWriter::Save(book, target, error)) << CCodePage::Utf8(error);
    const std::string dump = Dump(folder + "/book.xlsx");
    for (const char* line : {"sheets Sheet1,Sheet2\n", "active Sheet2\n", "merge Sheet2 A1:C1\n",
                             "cell Sheet2 A1 s center 0 '目     录'\n",
                             "cell Sheet2 A2 s None 0 '=HYPERLINK(\"http://x\")'\n", "cell Sheet2 A3 s None 0 '01'\n",
                             "cell Sheet2 A4 s None 0 '1-2'\n", "cell Sheet2 A5 s None 0 '2024-01-02'\n",
                             "cell Sheet2 A6 s None 0 '1e5'\n", "cell Sheet2 B2 s None 180 '竖'\n",
                             "border Sheet2 A2 medium medium thin thin\n", "border Sheet2 B2 thin medium thin medium\n",
                             "border Sheet2 A3 medium thin medium thin\n", "border Sheet2 B3 thin thin medium medium\n",
                             "row Sheet2 2 35\n", "col Sheet2 B 20.7109375\n"})
        EXPECT_NE(dump.find(line), std::string::npos) << line << dump;

    // Never over a file that is there, nor through a FIFO.
    EXPECT_FALSE(CXlsxWriter::Save(book, target, error));
    const std::string fifo = folder + "/fifo.xlsx";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(CXlsxWriter::Save(book, CFilePath::FromNative(fifo), error));
    EXPECT_FALSE(CXlsxWriter::Save(book, CFilePath::FromNative(folder + "/none/book.xlsx"), error));
}

// A text longer than a cell holds is refused by the library: the save
// fails with the reason and writes nothing, never a workbook with the cell
// silently empty.
TEST(CWorkbookTest, ACellTheLibraryRefusesFailsTheSave)
{
    CWorkbook book(1);
    ASSERT_TRUE(book.Item(1)->Range(L"B3", L"B3").SetValue(std::wstring(32768, L'名')));
    const std::string folder = CTestEnv::NewFolder("xlsx");
    const std::wstring target = CFilePath::FromNative(folder + "/long.xlsx");
    std::wstring error;
    EXPECT_FALSE(CXlsxWriter::Save(book, target, error));
    EXPECT_NE(error.find(L"row 3, column 2"), std::wstring::npos) << CCodePage::Utf8(error);
    EXPECT_FALSE(CFilePath::Exists(target));
    ASSERT_TRUE(book.Item(1)->Range(L"B3", L"B3").SetValue(std::wstring(32767, L'名')));
    EXPECT_TRUE(CXlsxWriter::Save(book, target, error)) << CCodePage::Utf8(error);
}
}
