// The catalog's own steps without a host: the spreadsheet writer's column
// letters, orientation and new workbook, the job's reading, sorting, merging
// and numbering, and the catalog workbook as python3-openpyxl and
// LibreOffice read it.
#include <jobs/CCatalogExcel.h>
#include <jobs/CCatalogJob.h>
#include <base/CCodePage.h>
#include "CFakeOpener.h"
#include <base/CFilePath.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
using Entry = CCatalogJob::Entry;

// Expected column letters run from 1 (A) through 256 (IV); 257 and -1 give an empty name, so 256
// is the last column the writer can address. For example, 27 is one full run of 26 plus 1, which
// gives "AA".
TEST(CExcelWriterTest, ColumnNamesAndOrientation)
{
    const std::pair<int, const wchar_t*> columns[] = {{1, L"A"},   {26, L"Z"},  {27, L"AA"}, {52, L"AZ"},
                                                      {53, L"BA"}, {256, L"IV"}, {257, L""},  {-1, L""}};
    for (const auto& [column, name] : columns)
        EXPECT_EQ(CExcelWriter::ColumnName(column), name) << column;
    // Expected angles: 180 gives 0, 270 gives -90 and 300 gives -60. A fraction is dropped toward
    // zero (45.9 gives 45), and -30 stays as it is.
    const std::pair<double, int> angles[] = {{90, 90}, {180, 0}, {270, -90}, {45.9, 45}, {300, -60}, {-30, -30}};
    for (const auto& [angle, orientation] : angles)
        EXPECT_EQ(CExcelWriter::Orientation(angle), orientation) << angle;
}

// With no running instance to attach to, Start gives a book with exactly one sheet whatever
// m_nNewSheets says. AddSheets then adds the named pages, and the last one becomes active.
TEST(CExcelWriterTest, ANewWorkbookKeepsOneSheetAndPagesAreCopiedBehindIt)
{
    for (int sheets : {1, 3, 5})
    {
        CExcelWriter writer;
        writer.m_nNewSheets = sheets;
        CWorkbook* book = nullptr;
        BOOL attach = TRUE;
        // The test environment has no running spreadsheet program, so attaching is expected to
        // fail and Start must create the workbook.
        EXPECT_FALSE(writer.AttachRunning());
        ASSERT_TRUE(writer.Start(book, attach));
        ASSERT_EQ(book->Count(), 1) << sheets;
        // One page for the single-sheet case and three otherwise, so sheet 3 is both the last page
        // and the active one.
        ASSERT_TRUE(CExcelWriter::AddSheets(*book, sheets == 1 ? 1 : 3));
        EXPECT_EQ(book->Item(1)->GetName(), L"第1页");
        if (sheets != 1)
        {
            EXPECT_EQ(book->Item(3)->GetName(), L"第3页");
            EXPECT_EQ(book->GetActive(), 3);
        }
    }
    CExcelWriter writer;
    CWorkbook* book = nullptr;
    BOOL attach = FALSE;
    ASSERT_TRUE(writer.Start(book, attach));
    CWorksheet& sheet = *book->Item(1);
    // The arguments are first row, first column, last row, last column, so this merges rows 1 to 2
    // across columns 1 to 3.
    EXPECT_TRUE(writer.MergeCells(sheet, 1, 1, 2, 3));
    EXPECT_EQ(sheet.GetMerges().size(), 1u);
    EXPECT_EQ(sheet.GetMerges()[0].lastColumn, 3);
    // A one-cell range is refused and adds no merge.
    EXPECT_FALSE(writer.MergeCells(sheet, 2, 2, 2, 2));
    // Column 257 is past IV, the same limit ColumnName keeps, so writing there fails.
    EXPECT_FALSE(writer.SetCellsText(sheet, 1, 257, 1, 257, L"x", 0));
    EXPECT_TRUE(writer.SetCellsText(sheet, 3, 1, 3, 1, L"x", 270));
    EXPECT_EQ(sheet.At(3, 1).orientation, -90);
    EXPECT_TRUE(writer.SetCellsText(sheet, 4, 1, 4, 1, L"x", 0));
    EXPECT_EQ(sheet.At(4, 1).orientation, 0);
}

// Builds entries whose name is the prefix followed by the number, with empty info and the given
// count.
std::vector<Entry> Entries(const std::vector<std::pair<std::wstring, int>>& numbers)
{
    std::vector<Entry> entries;
    for (const auto& [number, count] : numbers)
        entries.push_back({number, L"名" + number, L"", count});
    return entries;
}

// Joins "number x count" pairs with single spaces; for example, {"12",3} and {"1",1} give "12x3
// 1x1".
std::wstring NumbersOf(const std::vector<Entry>& entries)
{
    std::wstring text;
    for (const Entry& e : entries)
        text += (text.empty() ? L"" : L" ") + e.number + L"x" + std::to_wstring(e.count);
    return text;
}

// A leading tab and a trailing CR are dropped. Everything after the second tab is kept as info,
// inner tabs included, and info that is only blanks becomes empty. Lines with no tab, only blanks,
// or nothing at all are rejected, and a kept entry starts with a count of 1.
TEST(CCatalogJobTest, LinesAreSplitAtTheirFirstTwoTabs)
{
    const struct
    {
        const wchar_t* line;
        bool kept;
        const wchar_t* number;
        const wchar_t* name;
        const wchar_t* info;
    } cases[] = {
        {L"12\t总图", true, L"12", L"总图", L""},
        {L"12\t总图\t甲\t乙", true, L"12", L"总图", L"甲\t乙"},
        {L"\t12\t总图\r", true, L"12", L"总图", L""},
        {L"12\t总图\t \t", true, L"12", L"总图", L""},
        {L"无TAB", false, L"", L"", L""},
        {L"  \t ", false, L"", L"", L""},
        {L"", false, L"", L"", L""},
    };
    for (const auto& c : cases)
    {
        Entry entry;
        ASSERT_EQ(CCatalogJob::ParseLine(c.line, entry), c.kept) << CCodePage::Utf8(c.line);
        if (!c.kept)
            continue;
        EXPECT_EQ(entry.number, c.number);
        EXPECT_EQ(entry.name, c.name);
        EXPECT_EQ(entry.info, c.info);
        EXPECT_EQ(entry.count, 1);
    }
}

// "10", "9" and "A3" are expected in the order A3, 9, 10: numbers sort by value, not as text, and
// "A3" comes first.
TEST(CCatalogJobTest, SortMergeAndNumber)
{
    std::vector<Entry> sorted = Entries({{L"10", 1}, {L"9", 1}, {L"A3", 1}});
    CCatalogJob::SortEntries(sorted);
    EXPECT_EQ(NumbersOf(sorted), L"A3x1 9x1 10x1");

    // Equal keys keep the order the drawings gave them (an exchange of each
    // position with every later one would turn 1b and 1a around).
    std::vector<Entry> ties = Entries({{L"2", 1}, {L"1b", 1}, {L"1a", 1}, {L"-5", 1}, {L"99999999999", 1}});
    CCatalogJob::SortEntries(ties);
    // "-5" sorts first, and a number too large for an int still sorts last.
    EXPECT_EQ(NumbersOf(ties), L"-5x1 1bx1 1ax1 2x1 99999999999x1");
    std::vector<Entry> ring = Entries({{L"3", 1}, {L"2a", 1}, {L"2b", 1}, {L"1", 1}});
    CCatalogJob::SortEntries(ring);
    EXPECT_EQ(NumbersOf(ring), L"1x1 2ax1 2bx1 3x1");

    // Repeated "12" entries collapse into the first one with a count of 3, and that entry keeps
    // the first entry's info. "1" and "01" stay separate, so numbers are matched as text here.
    std::vector<Entry> merged = Entries({{L"12", 1}, {L"1", 1}, {L"12", 1}, {L"01", 1}, {L"12", 1}});
    merged[0].info = L"第一";
    merged[2].info = L"第三";
    CCatalogJob::MergeEntries(merged);
    EXPECT_EQ(NumbersOf(merged), L"12x3 1x1 01x1");
    EXPECT_EQ(merged[0].info, L"第一");

    // Starting at 5, the counts 1, 3 and 1 give 5, then 6 to 8, then 9.
    EXPECT_EQ(CCatalogJob::NumberPages(Entries({{L"a", 1}, {L"b", 3}, {L"c", 1}}), 5),
              (std::vector<std::wstring>{L"5", L"6～8", L"9"}));
    // Page numbers stop at INT_MAX instead of wrapping: two pages starting at INT_MAX both end
    // there, and the next entry starts there too.
    EXPECT_EQ(CCatalogJob::NumberPages(Entries({{L"a", 2}, {L"b", 1}}), INT_MAX),
              (std::vector<std::wstring>{L"2147483647～2147483647", L"2147483647"}));
    EXPECT_EQ(CCatalogJob::NumberPages(Entries({{L"a", INT_MAX}, {L"b", INT_MAX}}), 1),
              (std::vector<std::wstring>{L"1～2147483647", L"2147483647～2147483647"}));
}

class CCatalogExcelTest : public ::testing::Test
{
protected:
    // Each test gets a new temporary folder and a new output folder. The fake opener stands in for
    // the desktop, so Build's final open only records the path.
    void SetUp() override
    {
        // The workbook's work files go to the temporary folder, which other
        // tests of this process point elsewhere.
        ::setenv("RUNVALE_TMPDIR", (CTestEnv::NewFolder("tmp") + "/runvale").c_str(), 1);
        m_strFolder = CTestEnv::NewFolder("catalogxlsx");
        m_excel.m_strFolder = CFilePath::FromNative(m_strFolder);
        m_excel.m_pOpener = &m_opener;
    }

    // Fills the parallel lists with entries numbered "A-k", with page k. m_Infos stays empty
    // unless info is asked for.
    void Fill(int count, bool info)
    {
        for (int k = 1; k <= count; ++k)
        {
            m_excel.m_Numbers.push_back(L"A-" + std::to_wstring(k));
            m_excel.m_Names.push_back(L"图" + std::to_wstring(k));
            m_excel.m_Pages.push_back(std::to_wstring(k));
            if (info)
                m_excel.m_Infos.push_back(L"信" + std::to_wstring(k));
        }
    }

    // What openpyxl reads of the one workbook the build saved and opened.
    std::string Dump()
    {
        // Exactly one path must have been opened, and it must be the saved file. The dump merges
        // stderr, so a script error shows in the failure text.
        EXPECT_EQ(m_opener.m_paths.size(), 1u);
        if (m_opener.m_paths.empty())
            return "";
        EXPECT_EQ(m_opener.m_paths[0], m_excel.m_strSaved);
        return CTestEnv::CommandOutput("/usr/bin/python3 '" + CTestEnv::DataFile("catalog/dump_xlsx.py") + "' '" +
                                       CFilePath::Native(m_opener.m_paths[0]) + "' 2>&1");
    }

    // Each expected line must appear followed by a newline, so it has to match to the end of a
    // dump line.
    static void ExpectLines(const std::string& dump, const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines)
            EXPECT_NE(dump.find(line + "\n"), std::string::npos) << line << "\n" << dump;
    }

    // rfind with position 0 only matches at the start, so this counts the lines that begin with
    // the prefix.
    static int CountOf(const std::string& dump, const std::string& prefix)
    {
        int count = 0;
        std::istringstream in(dump);
        for (std::string line; std::getline(in, line);)
            count += line.rfind(prefix, 0) == 0;
        return count;
    }

    std::string m_strFolder;
    CFakeOpener m_opener;
    CCatalogExcel m_excel;
};

// 48 entries fill two blocks of 24 rows, rows 3 to 26. The left block uses A to C, the merged
// column D separates them, and the right block uses E to G, so entry 25 lands at E3.
TEST_F(CCatalogExcelTest, FortyEightEntriesFillOneSheetWithoutInformation)
{
    Fill(48, false);
    ASSERT_TRUE(m_excel.Build()) << CCodePage::Utf8(m_excel.m_strError);
    const std::string dump = Dump();
    ExpectLines(dump, {"sheets 第1页", "active 第1页", "merge 第1页 A1:G1", "merge 第1页 D2:D26",
                       "cell 第1页 A1 s center 0 '目     录'", "cell 第1页 A2 s center 0 '图号'",
                       "cell 第1页 B2 s center 0 '图名'", "cell 第1页 C2 s center 0 '页次'",
                       "cell 第1页 E2 s center 0 '图号'", "cell 第1页 G2 s center 0 '页次'",
                       "cell 第1页 A3 s center 0 'A-1'", "cell 第1页 B3 s left 0 '图1'",
                       "cell 第1页 C3 s center 0 '1'", "cell 第1页 A26 s center 0 'A-24'",
                       "cell 第1页 E3 s center 0 'A-25'", "cell 第1页 G26 s center 0 '48'",
                       "border 第1页 A2 medium medium thin thin", "border 第1页 C26 thin thin medium medium",
                       "border 第1页 B10 thin thin thin thin", "border 第1页 E26 medium thin medium thin",
                       "row 第1页 1 35", "row 第1页 2 25", "row 第1页 26 25", "col 第1页 A 20.7109375",
                       "col 第1页 B 50.7109375", "col 第1页 C 10.7109375", "col 第1页 D 7.7109375",
                       "col 第1页 G 10.7109375"});
    // One title cell, six header cells, and three cells for each of the 48 entries: 151 in all.
    EXPECT_EQ(CountOf(dump, "cell 第1页"), 1 + 6 + 48 * 3);
    EXPECT_EQ(CountOf(dump, "row 第1页"), 26);
    EXPECT_EQ(CFilePath::GetFileName(m_excel.m_strSaved).rfind(L"QUTCatalog-", 0), 0u);
}

// Info adds a column to each block, so a sheet runs to column I. Entry 49 overflows the 48 rows of
// sheet 1, starts sheet 2 at A3, and sheet 2 becomes the active one.
TEST_F(CCatalogExcelTest, FortyNineEntriesWithInformationStartASecondSheet)
{
    Fill(49, true);
    ASSERT_TRUE(m_excel.Build()) << CCodePage::Utf8(m_excel.m_strError);
    const std::string dump = Dump();
    ExpectLines(dump, {"sheets 第1页,第2页", "active 第2页", "merge 第2页 A1:I1", "merge 第2页 E2:E26",
                       "cell 第1页 C2 s center 0 '信息'", "cell 第1页 H2 s center 0 '信息'",
                       "cell 第1页 C3 s left 0 '信1'", "cell 第1页 D3 s center 0 '1'",
                       "cell 第1页 F3 s center 0 'A-25'", "cell 第1页 I26 s center 0 '48'",
                       "cell 第2页 A3 s center 0 'A-49'", "cell 第2页 C3 s left 0 '信49'",
                       "border 第2页 I26 thin thin medium medium", "border 第2页 F2 medium medium thin thin",
                       "col 第2页 C 20.7109375", "col 第2页 E 7.7109375", "col 第2页 I 10.7109375"});
    // Sheet 2 holds the title, eight headers, and the four cells of its one entry: 13 in all.
    EXPECT_EQ(CountOf(dump, "cell 第2页"), 1 + 8 + 4);
}

TEST_F(CCatalogExcelTest, NoEntryShowsTheUntouchedWorkbook)
{
    // With no entries the workbook is still saved and opened, holding only its default sheet.
    ASSERT_TRUE(m_excel.Build());
    const std::string dump = Dump();
    EXPECT_EQ(dump, "sheets Sheet1\nactive Sheet1\n");
}

TEST_F(CCatalogExcelTest, AFolderThatCannotBeWrittenIsTheReason)
{
    Fill(2, false);
    // The folder does not exist, so saving fails, the error names the folder, and nothing is
    // opened.
    m_excel.m_strFolder = CFilePath::FromNative(m_strFolder + "/missing");
    EXPECT_FALSE(m_excel.Build());
    EXPECT_NE(m_excel.m_strError.find(L"missing"), std::wstring::npos) << CCodePage::Utf8(m_excel.m_strError);
    EXPECT_TRUE(m_opener.m_paths.empty());
}

// LibreOffice, converting every sheet to CSV, finds the same texts.
TEST_F(CCatalogExcelTest, LibreOfficeReadsTheSameTexts)
{
    // The test is skipped when soffice is not on the PATH.
    if (std::system("command -v soffice >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "LibreOffice is not installed";
    Fill(49, false);
    // Texts that look like a formula, a number, an escape or a reference are expected back word
    // for word in the CSV, so the writer must store them as plain text.
    m_excel.m_Numbers[0] = L"=1+1";
    m_excel.m_Names[1] = L"01";
    m_excel.m_Names[2] = L"_x0041_";
    m_excel.m_Numbers[3] = L"@A1";
    ASSERT_TRUE(m_excel.Build()) << CCodePage::Utf8(m_excel.m_strError);
    const std::string out = CTestEnv::NewFolder("csv");
    // HOME and the user profile point into the output folder, so the conversion runs on a new
    // profile.
    const std::string command = "cd '" + out + "' && HOME='" + out + "' soffice -env:UserInstallation=file://" + out +
                                "/profile --headless --convert-to "
                                "'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1' '" +
                                CFilePath::Native(m_excel.m_strSaved) + "' --outdir '" + out + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // The test expects one CSV per sheet, named after the workbook's stem followed by the sheet
    // name.
    const std::string stem = out + "/" + CCodePage::Utf8(CFilePath::RemoveExtension(CFilePath::GetFileName(m_excel.m_strSaved)));
    const std::string first = CTestEnv::ReadFile(stem + "-第1页.csv");
    const std::string second = CTestEnv::ReadFile(stem + "-第2页.csv");
    EXPECT_EQ(first.rfind("目     录,,,,,,\n图号,图名,页次,,图号,图名,页次\n=1+1,图1,1,,A-25,图25,25\nA-2,01,2,,A-26,图26,26\nA-3,_x0041_,3,,A-27,图27,27\n@A1,图4,4,,A-28,图28,28\n",
                          0),
              0u)
        << first;
    EXPECT_NE(second.find("A-49,图49,49,,,,\n"), std::string::npos) << second;
}
}
