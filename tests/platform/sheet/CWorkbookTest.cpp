/*
 * Tests that workbooks behave as the spreadsheet format expects: sheets are added, deleted, copied
 * and named under its rules, and cell ranges are parsed, merged and styled. Workbooks are then
 * saved with CXlsxWriter and read back by outside Python scripts whose text output is searched for
 * expected lines. Each saving test writes into its own fresh folder from CTestEnv, so an earlier
 * file never blocks a save. Unnamed helpers run the dump script and join the sheet names, so tests
 * compare one string.
 */
#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <sheet/CSheetRange.h>
#include <sheet/CSheetText.h>
#include "CTestEnv.h"
#include <sheet/CWorkbook.h>
#include <sheet/CXlsxWriter.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include <string>
#include <sys/stat.h>

namespace
{
// Stderr is merged into the output, so a failing script shows its traceback in the assertion
// message rather than an empty dump.
std::string Dump(const std::string& file)
{
    return CTestEnv::CommandOutput("/usr/bin/python3 '" + CTestEnv::DataFile("catalog/dump_xlsx.py") + "' '" + file +
                                   "' 2>&1");
}

// Sheets are indexed from 1 to Count(); three default sheets give "Sheet1,Sheet2,Sheet3".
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
    // Indexes are 1-based; 0 and one past Count() both yield null rather than clamping.
    EXPECT_EQ(book.Item(0), nullptr);
    EXPECT_EQ(book.Item(4), nullptr);
    EXPECT_TRUE(book.Activate(3));
    EXPECT_TRUE(book.Delete(3));
    // Deleting the active last sheet moves activation to the sheet now at its place, here 2.
    EXPECT_EQ(book.GetActive(), 2);
    EXPECT_TRUE(book.Delete(1));
    EXPECT_FALSE(book.Delete(1)) << "the last sheet stays";
    EXPECT_EQ(Names(book), L"Sheet2");

    EXPECT_TRUE(book.CopyAfter(1));
    EXPECT_TRUE(book.CopyAfter(1));
    // Each copy goes directly after sheet 1, so the second copy, "(3)", lands before the first,
    // "(2)".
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

// Names Excel refuses, or that would leave a file no reader takes, are
// refused with the reason; the length counts UTF-16 units, as Excel does.
TEST(CWorkbookTest, HostileSheetNamesAreRefused)
{
    // wchar_t here holds a whole code point, but Excel counts UTF-16 units, so this character
    // counts as 2: fifteen make 30 units (taken), sixteen make 32 (over 31).
    const std::wstring smile(1, wchar_t(0x1F600));
    std::wstring fifteen, sixteen;
    for (int k = 0; k < 15; ++k)
        fifteen += smile;
    sixteen = fifteen + smile;
    const struct
    {
        std::wstring name;
        bool accepted;
        const wchar_t* reason;
    } rows[] = {
        {L"'a", false, L"apostrophe"},
        {L"a'", false, L"apostrophe"},
        {L"it's", true, L""},
        {L"History", false, L"History"},
        {L"hIsToRy", false, L"History"},
        {L"History2", true, L""},
        {std::wstring(L"a\x01" L"b"), false, L"control"},
        {L"a\tb", false, L"control"},
        {L"a\x7f", false, L"control"},
        {L"a\x85", false, L"control"},
        {L"a\x2028", false, L"control"},
        {std::wstring(1, wchar_t(0xFFFE)), false, L"XML"},
        {std::wstring(1, wchar_t(0xD800)), false, L"XML"},
        {std::wstring(1, wchar_t(0x110000)), false, L"XML"},
        {fifteen, true, L""},
        {sixteen, false, L"UTF-16"},
        {L"ä", false, L"another sheet"},
        {L"Σ & <x>", true, L""},
    };
    for (const auto& row : rows)
    {
        CWorkbook book(2);
        std::wstring error;
        ASSERT_TRUE(book.SetName(1, L"Ä", error));
        EXPECT_EQ(book.SetName(2, row.name, error), row.accepted) << CCodePage::Utf8(row.name);
        // For accepted rows the reason is empty, and finding an empty string always returns 0, so
        // this check passes whatever the error holds.
        EXPECT_NE(error.find(row.reason), std::wstring::npos) << CCodePage::Utf8(error);
        // A refused name must leave the sheet's default name unchanged.
        EXPECT_EQ(book.Item(2)->GetName(), row.accepted ? row.name : L"Sheet2");
        if (!row.accepted)
            continue;
        // What is taken, and its copies, makes a file a strict reader takes.
        ASSERT_TRUE(book.CopyAfter(2));
        const std::string folder = CTestEnv::NewFolder("xlsx");
        ASSERT_TRUE(CXlsxWriter::Save(book, CFilePath::FromNative(folder + "/names.xlsx"), error))
            << CCodePage::Utf8(error);
        // The dump script prints "sheets " first only when it could open the file.
        EXPECT_EQ(Dump(folder + "/names.xlsx").substr(0, 7), "sheets ") << CCodePage::Utf8(row.name);
        EXPECT_LE(CSheetText::Units(book.Item(3)->GetName()), 31u);
    }
}

// Texts of any characters read back as written (Excel's reading of
// "_xHHHH_" applied), as texts, never as formulas; what XML cannot hold
// reads as U+FFFD; the file passes unzip's test.
TEST(CWorkbookTest, HostileCellTextsReadBackAsWritten)
{
    const std::wstring smile(1, wchar_t(0x1F600));
    const struct
    {
        std::wstring text;
        // Surrogate halves, code points past U+10FFFF and U+FFFE/U+FFFF cannot appear in XML and
        // are expected back as U+FFFD; everything else, C0/C1 controls included, survives.
        const char* read;   // Python's repr of what a reader sees
    } rows[] = {
        {std::wstring(L"a\x01\x02\x1f\x7f" L"b"), "'a\\x01\\x02\\x1f\\x7fb'"},
        {L"tab\tline\nret\r", "'tab\\tline\\nret\\r'"},
        {std::wstring(L"\x85\x9f\x2028"), "'\\x85\\x9f\\u2028'"},
        {std::wstring(1, wchar_t(0xD800)) + L"x", "'�x'"},
        {std::wstring(1, wchar_t(0x110000)), "'�'"},
        {std::wstring(L"a") + wchar_t(0xFFFE) + wchar_t(0xFFFF), "'a��'"},
        {L"_x0041_", "'_x0041_'"},
        {L"_x005F_x0041_ _X00e9_", "'_x005F_x0041_ _X00e9_'"},
        {L"_x12_ _xZZZZ_", "'_x12_ _xZZZZ_'"},
        {L"=1+1", "'=1+1'"},
        {L"+1", "'+1'"},
        {L"-A1", "'-A1'"},
        {L"@SUM(1)", "'@SUM(1)'"},
        {L"=HYPERLINK(\"file:///etc/passwd\")", "'=HYPERLINK(\"file:///etc/passwd\")'"},
    };
    CWorkbook book(1);
    int row = 0;
    for (const auto& r : rows)
    {
        ++row;
        ASSERT_TRUE(book.Item(1)->Range(L"A" + std::to_wstring(row), L"A" + std::to_wstring(row)).SetValue(r.text));
    }
    // A cell full to the last UTF-16 unit, in characters of two.
    std::wstring full;
    // 16383 two-unit characters plus "x" give 32766 + 1 = 32767 UTF-16 units, exactly the cell
    // limit.
    for (int k = 0; k < 16383; ++k)
        full += smile;
    full += L"x";
    ASSERT_TRUE(book.Item(1)->Range(L"B1", L"B1").SetValue(full));
    const std::string folder = CTestEnv::NewFolder("xlsx");
    const std::string file = folder + "/texts.xlsx";
    std::wstring error;
    ASSERT_TRUE(CXlsxWriter::Save(book, CFilePath::FromNative(file), error)) << CCodePage::Utf8(error);
    // unzip -t checks every entry's CRC; exit status 0 means the archive is sound.
    EXPECT_EQ(std::system(("unzip -tq '" + file + "' >/dev/null").c_str()), 0);
    const std::string script = CTestEnv::DataFile("catalog/cell_texts.py");
    const std::string read = CTestEnv::CommandOutput("/usr/bin/python3 '" + script + "' '" + file + "' 2>&1");
    row = 0;
    for (const auto& r : rows)
    {
        ++row;
        // The script prints one line per cell: reference, type, then Python repr of the value.
        const std::string line = "A" + std::to_string(row) + " s " + r.read + "\n";
        EXPECT_NE(read.find(line), std::string::npos) << line << read.substr(0, 2000);
    }
    EXPECT_NE(read.find("B1 s 32767\n"), std::string::npos) << read.substr(0, 2000);

    // One unit more is refused, as the library refuses a character more.
    ASSERT_TRUE(book.Item(1)->Range(L"B1", L"B1").SetValue(full + L"y"));
    EXPECT_FALSE(CXlsxWriter::Save(book, CFilePath::FromNative(folder + "/long.xlsx"), error));
    EXPECT_NE(error.find(L"第1行第2列"), std::wstring::npos) << CCodePage::Utf8(error);
    EXPECT_FALSE(CFilePath::Exists(CFilePath::FromNative(folder + "/long.xlsx")));
}


TEST(CWorkbookTest, RangesParseA1AndRefuseOverlappingMerges)
{
    CWorkbook book;
    CWorksheet& sheet = *book.Item(1);
    // Rejected: empty or half references, row 0, column IW past IV, row 1048577, trailing text,
    // four letters and "$" absolute forms.
    for (const wchar_t* bad : {L"", L"A", L"1", L"A0", L"IW1", L"A1048577", L"A1B", L"AAAA1", L"$A$1"})
        EXPECT_FALSE(sheet.Range(bad, L"A1").IsValid()) << CCodePage::Utf8(bad);
    EXPECT_FALSE(sheet.Range(L"A1", L"IV1048576").IsValid()) << "too many cells to hold";
    // Lowercase is accepted and corners are normalized, so c2..A1 becomes rows 1–2, columns 1–3.
    CSheetRange range = sheet.Range(L"c2", L"A1");
    ASSERT_TRUE(range.IsValid());
    EXPECT_EQ(range.GetArea().firstRow, 1);
    EXPECT_EQ(range.GetArea().lastColumn, 3);
    EXPECT_TRUE(range.Merge(false));
    // C2:D3 overlaps the merged A1:C2 and is refused; D1:D3 touches it without overlap and merges.
    EXPECT_FALSE(sheet.Range(L"C2", L"D3").Merge(false));
    EXPECT_FALSE(sheet.Range(L"D1", L"D3").Merge(true)) << "merging across is not offered";
    EXPECT_TRUE(sheet.Range(L"D1", L"D3").Merge(false));
    // Item(row, column) is 1-based and relative to the range: (2, 3) is C2.
    EXPECT_FALSE(range.Item(0, 1).IsValid());
    EXPECT_EQ(range.Item(2, 3).GetArea().firstColumn, 3);
    // Values outside each setter's accepted set are refused instead of being stored.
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
    // Texts that a reader might take as a formula, number or date must come back as strings
    // unchanged.
    const wchar_t* texts[] = {L"=HYPERLINK(\"http://x\")", L"01", L"1-2", L"2024-01-02", L"1e5"};
    for (int k = 0; k < 5; ++k)
        ASSERT_TRUE(sheet.Range(L"A" + std::to_wstring(k + 2), L"A" + std::to_wstring(k + 2)).SetValue(texts[k]));
    // The file format stores a downward 90° rotation as 180, which is what the dump expects for
    // B2.
    ASSERT_TRUE(sheet.Range(L"B2", L"B2").SetOrientation(-90));
    ASSERT_TRUE(sheet.Range(L"B2", L"B2").SetValue(L"竖"));
    CSheetRange box = sheet.Range(L"A2", L"B3");
    // Only the first four indexes get the heavier weight; the dump expects the outer edges of
    // A2:B3 medium and the inner ones thin.
    for (int index : {7, 8, 9, 10})
        ASSERT_TRUE(box.SetBorderLineStyle(index, 1) && box.SetBorderWeight(index, -4138));
    for (int index : {11, 12})
        ASSERT_TRUE(box.SetBorderLineStyle(index, 1));
    ASSERT_TRUE(box.Item(1, 1).SetRowHeight(35));
    // The dump expects width 20.7109375, not 20, so the writer stores an adjusted width.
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
    // A FIFO is created at the target; saving must refuse it rather than block or write through
    // it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(CXlsxWriter::Save(book, CFilePath::FromNative(fifo), error));
    // A target in a folder that does not exist must fail rather than create it.
    EXPECT_FALSE(CXlsxWriter::Save(book, CFilePath::FromNative(folder + "/none/book.xlsx"), error));
}

// A text longer than a cell holds is refused by the library: the save
// fails with the reason and writes nothing, never a workbook with the cell
// silently empty.
TEST(CWorkbookTest, ACellTheLibraryRefusesFailsTheSave)
{
    CWorkbook book(1);
    // 32768 characters is one over the cell limit; the save must fail with a message naming the
    // sheet, row 3, column 2 and the 32767 limit.
    ASSERT_TRUE(book.Item(1)->Range(L"B3", L"B3").SetValue(std::wstring(32768, L'名')));
    const std::string folder = CTestEnv::NewFolder("xlsx");
    const std::wstring target = CFilePath::FromNative(folder + "/long.xlsx");
    std::wstring error;
    EXPECT_FALSE(CXlsxWriter::Save(book, target, error));
    EXPECT_EQ(error, L"工作表“Sheet1”第3行第2列的单元格无法写入：文字超过单元格能容纳的32767个字符")
        << CCodePage::Utf8(error);
    EXPECT_FALSE(CFilePath::Exists(target));
    // At exactly 32767 characters the same target saves, showing that the failed save left no file
    // to collide with.
    ASSERT_TRUE(book.Item(1)->Range(L"B3", L"B3").SetValue(std::wstring(32767, L'名')));
    EXPECT_TRUE(CXlsxWriter::Save(book, target, error)) << CCodePage::Utf8(error);
}
}

