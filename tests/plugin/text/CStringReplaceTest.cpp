/*
 * Table-driven tests for CStringReplace template expansion, then for its user string list. In the
 * table tests, each ReplaceCase row fills a fresh expander with fixed field values, its template
 * and a default form, and then calls DoReplace. The test checks the returned flag, the output and
 * any message box that CMessageRecorder caught. In the list tests, the fixture writes a list file
 * in GBK to the temp folder and expands the user string template. The chosen entry depends on RI
 * or FI, which m_nStringCounter selects. A missing, empty or bad list makes DoReplace return FALSE
 * and set the output to "Error", with no box.
 */
#include <text/CStringReplace.h>

#include <base/CCodePage.h>
#include "CMessageRecorder.h"
#include <base/CTempFolder.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>

namespace
{
// Prefix of every syntax-error box; S() appends the offending template to it.
const wchar_t* const kSyntax = L"以下语句中存在语法错误，请检查后重试！\n";
// Box text for an unclosed brace, which, unlike kSyntax, is not followed by the template.
const wchar_t* const kNoClose = L"'{'找不到匹配的'}'，请检查后重试！";

// One template expanded by an expander with F = A-01, P = 图纸, S = 旧文字
// and the other fields as constructed. A failing row leaves the output at
// its former value "old"; its box text is empty when no box may show.
struct ReplaceCase
{
    // Template expanded as written; braces hold text codes or counter expressions.
    const wchar_t* m_szTemplate;
    // Copied into m_nDefaultForm; most rows use -1, and the few others show how a set form changes
    // a counter's output.
    int m_nDefaultForm;
    BOOL m_bResult;
    const wchar_t* m_szOutput;
    // A std::wstring, not a pointer, because rows keep the temporary string that S() returns,
    // which a pointer would leave dangling.
    std::wstring m_strBox;
};

// Printing only the template lets gtest name a failing row by its template instead of by the
// struct's raw bytes.
std::ostream& operator<<(std::ostream& os, const ReplaceCase& row)
{
    return os << testing::PrintToString(std::wstring(row.m_szTemplate));
}

class CStringReplaceTable : public testing::TestWithParam<ReplaceCase>
{
};

TEST_P(CStringReplaceTable, Expands)
{
    const ReplaceCase& row = GetParam();
    CMessageRecorder recorder;
    CStringReplace replace;
    replace.SetMessageWnd(&recorder);
    replace.m_strTemplate = row.m_szTemplate;
    // A former value of "old" shows that a failing expansion leaves the output as it was.
    replace.m_strOutput = L"old";
    replace.m_strF = L"A-01";
    replace.m_strP = L"图纸";
    replace.m_strS = L"旧文字";
    replace.m_nDefaultForm = row.m_nDefaultForm;
    EXPECT_EQ(replace.DoReplace(), row.m_bResult);
    EXPECT_EQ(replace.m_strOutput, row.m_szOutput);
    // ASSERT rather than EXPECT, so the m_arrBox[0] reads below are never reached when the wrong
    // number of boxes was recorded; a row expects zero boxes or exactly one.
    ASSERT_EQ(recorder.m_arrBox.size(), row.m_strBox.empty() ? 0u : 1u);
    if (!row.m_strBox.empty())
    {
        EXPECT_EQ(recorder.m_arrBox[0].m_strText, row.m_strBox);
        EXPECT_EQ(recorder.m_arrBox[0].m_strCaption, L"语法错误");
        EXPECT_EQ(recorder.m_arrBox[0].m_nType,
                  CQEXMessageWnd::MbOk | CQEXMessageWnd::MbIconInformation);
    }
}

// Builds an expected syntax box, for example S(L"{XY}") gives the kSyntax line followed by "{XY}".
const std::wstring S(const wchar_t* content)
{
    return std::wstring(kSyntax) + content;
}

// With F = A-01, the rows expect {S=2;F} to give 01, {E=2;F} A-, {M=2.2;F} -0 and {S=9;F} an empty
// string. The counter rows rely on the constructed counters, which read as RI 12, FC 20 and FI 3.
// So {FC-FI} is 17, {sqrt(RI+4)} is sqrt(16) = 4, {RI/8} is 1.5 shown as 1.50, and {FC/3} is 20/3
// rounded to 6.67.
INSTANTIATE_TEST_SUITE_P(
    Templates, CStringReplaceTable,
    testing::Values(
        // plain text and braces
        ReplaceCase{L"图号", -1, TRUE, L"图号", L""},
        ReplaceCase{L"", -1, TRUE, L"", L""},
        ReplaceCase{L"{{a}", -1, TRUE, L"{a}", L""},
        ReplaceCase{L"x{{{F}}", -1, TRUE, L"x{A-01}", L""},
        ReplaceCase{L"ab{", -1, TRUE, L"ab{", L""},
        ReplaceCase{L"{F}{", -1, TRUE, L"A-01{", L""},
        ReplaceCase{L"a}b{F}", -1, FALSE, L"old", L""},
        ReplaceCase{L"{F}}", -1, FALSE, L"old", L""},
        ReplaceCase{L"{F", -1, FALSE, L"old", kNoClose},
        ReplaceCase{L"{F}{P", -1, FALSE, L"old", kNoClose},
        // text codes
        ReplaceCase{L"{F}", -1, TRUE, L"A-01", L""},
        ReplaceCase{L"{f}", -1, TRUE, L"A-01", L""},
        ReplaceCase{L"{ F }", -1, TRUE, L"A-01", L""},
        ReplaceCase{L"{P}/{F}: {S}", -1, TRUE, L"图纸/A-01: 旧文字", L""},
        ReplaceCase{L"{S=2;F}", -1, TRUE, L"01", L""},
        ReplaceCase{L"{E=2;F}", -1, TRUE, L"A-", L""},
        ReplaceCase{L"{L=1;F}", -1, TRUE, L"A", L""},
        ReplaceCase{L"{R=2;F}", -1, TRUE, L"01", L""},
        ReplaceCase{L"{M=2.2;F}", -1, TRUE, L"-0", L""},
        ReplaceCase{L"{M=2;F}", -1, TRUE, L"-01", L""},
        ReplaceCase{L"{T=2;F}", -1, TRUE, L"a-01", L""},
        ReplaceCase{L"{t=1,s=1;P}", -1, TRUE, L"纸", L""},
        ReplaceCase{L"{S=1;T=2;F}", -1, TRUE, L"-01", L""},
        ReplaceCase{L"{S=\"-\";F}", -1, TRUE, L"01", L""},
        ReplaceCase{L"{S=\"a\";F}", -1, TRUE, L"-01", L""},
        ReplaceCase{L"{S=\"x\";F}", -1, TRUE, L"A-01", L""},
        ReplaceCase{L"{E=\"0\";F}", -1, TRUE, L"A-", L""},
        ReplaceCase{L"{E=\"x\";F}", -1, TRUE, L"A-01", L""},
        ReplaceCase{L"{S=9;F}", -1, TRUE, L"", L""},
        ReplaceCase{L"{S=1,E=3;F}", -1, TRUE, L"", L""},
        ReplaceCase{L"{S=-3;F}", -1, TRUE, L"A-01", L""},
        ReplaceCase{L"{T=5;F}", -1, TRUE, L"A-01", L""},
        ReplaceCase{L"{S=1,S=2;F}", -1, TRUE, L"01", L""},
        ReplaceCase{L"{L=9;F}", -1, TRUE, L"A-01", L""},
        ReplaceCase{L"{, ,S=1,;F}", -1, TRUE, L"-01", L""},
        ReplaceCase{L"{L=99999999999999999999;F}", -1, TRUE, L"A-01", L""},
        ReplaceCase{L"{R=-99999999999999999999;F}", -1, TRUE, L"", L""},
        ReplaceCase{L"{s=2, e=1;F}", -1, FALSE, L"old", S(L"{s=2, e=1;F}")},
        ReplaceCase{L"{S2;F}", -1, FALSE, L"old", S(L"{S2;F}")},
        ReplaceCase{L"{V=1;F}", -1, FALSE, L"old", S(L"{V=1;F}")},
        // counter expressions
        ReplaceCase{L"{RI}", -1, TRUE, L"12", L""},
        ReplaceCase{L"{ri+1}", -1, TRUE, L"13", L""},
        ReplaceCase{L"{FC-FI}", -1, TRUE, L"17", L""},
        ReplaceCase{L"{RC}/{IC}/{II}", -1, TRUE, L"70/7/2", L""},
        ReplaceCase{L"{sqrt(RI+4)}", -1, TRUE, L"4", L""},
        ReplaceCase{L"{D=2;RI}", -1, TRUE, L"\u2169\u2161", L""},
        ReplaceCase{L"{D=3;RI}", -1, TRUE, L"\u2179\u2171", L""},
        ReplaceCase{L"{D=6;RI}", -1, TRUE, L"L", L""},
        ReplaceCase{L"{D=7;RI}", -1, TRUE, L"l", L""},
        ReplaceCase{L"{D=5;RI}", -1, TRUE, L"十二", L""},
        ReplaceCase{L"{D=1,L=3;RI}", -1, TRUE, L"012", L""},
        ReplaceCase{L"{D=9;RI}", 6, TRUE, L"L", L""},
        ReplaceCase{L"{RI}", 1, TRUE, L"12", L""},
        ReplaceCase{L"{RI}", 6, TRUE, L"L", L""},
        ReplaceCase{L"{RI/8}", -1, TRUE, L"1.50", L""},
        ReplaceCase{L"{FC/3}", -1, TRUE, L"6.67", L""},
        ReplaceCase{L"{V=1;RI/8}", 1, TRUE, L"1", L""},
        ReplaceCase{L"{V=1;RI/8}", -1, TRUE, L"1.5", L""},
        ReplaceCase{L"{V=2;RI}", -1, TRUE, L"12.00", L""},
        ReplaceCase{L"{V=3;RI/8}", -1, TRUE, L"1.50", L""},
        ReplaceCase{L"{A=1,L=5;RI/8}", -1, TRUE, L"1.50", L""},
        ReplaceCase{L"{XY}", -1, FALSE, L"old", S(L"{XY}")},
        ReplaceCase{L"{}", -1, FALSE, L"old", S(L"{}")},
        ReplaceCase{L"{RI/0}", -1, FALSE, L"old", S(L"{RI/0}")},
        ReplaceCase{L"{T=1;RI}", -1, FALSE, L"old", S(L"{T=1;RI}")},
        ReplaceCase{L"第{RI}张{F}", -1, TRUE, L"第12张A-01", L""}));

// The user string list, written as the program writes it.
class CStringReplaceListTest : public testing::Test
{
protected:
    // Each test starts without a list, because any file left at the user string path is removed
    // first.
    void SetUp() override
    {
        std::wstring error;
        ASSERT_TRUE(CTempFolder::File(CStringReplace::UserStringFile, m_strPath, error));
        std::remove(CCodePage::Utf8(m_strPath).c_str());
    }
    void TearDown() override { std::remove(CCodePage::Utf8(m_strPath).c_str()); }

    // Encodes the text to GBK and writes it in binary mode, so "\r\n" and every byte reach the
    // file exactly as given.
    void Write(const std::wstring& text)
    {
        std::string bytes;
        ASSERT_TRUE(CCodePage::ToGbk(text, bytes));
        std::ofstream(CCodePage::Utf8(m_strPath), std::ios::binary) << bytes;
    }

    // Returns an expander that holds the user string template and the output "old". The counter
    // argument selects which counter picks the entry: 0 for RI, 1 for FI, as the loop below uses
    // them.
    CStringReplace NewReplace(int counter)
    {
        CStringReplace replace;
        replace.m_strTemplate = CStringReplace::UserStringTemplate;
        replace.m_strOutput = L"old";
        replace.m_nStringCounter = counter;
        return replace;
    }

    std::wstring m_strPath;
};

struct ListCase
{
    int m_nCounter;   // the value of RI, or of FI with the FI counter
    const wchar_t* m_szOutput;
};

TEST_F(CStringReplaceListTest, EntriesRepeatOverTheCounter)
{
    // Entries end at '*', and a blank line ends the list. So this list has three entries: "第一张 "
    // with its trailing space, "图二" without its leading spaces, and an empty one. The rows then
    // show 4 wrapping to the first entry and 6 to the third.
    Write(L"第一张 *\r\n  图二*  \r\n*\n\nafter the end*\n");
    const ListCase rows[] = {{1, L"第一张 "}, {2, L"图二"}, {3, L""}, {4, L"第一张 "},
                             {6, L""}, {0, L""}, {-4, L""}, {-5, L"第一张 "}};
    // Every row runs once for each counter. The counter not in use is set to 2, so reading the
    // wrong counter would give "图二" rather than the row's entry.
    for (int listCounter = 0; listCounter <= 1; ++listCounter)
        for (const ListCase& row : rows)
        {
            // Labels any failure with the counter choice and the counter value.
            SCOPED_TRACE(testing::Message() << listCounter << " " << row.m_nCounter);
            CStringReplace replace = NewReplace(listCounter);
            (listCounter == 1 ? replace.m_nFI : replace.m_nRI) = row.m_nCounter;
            (listCounter == 1 ? replace.m_nRI : replace.m_nFI) = 2;
            EXPECT_EQ(replace.DoReplace(), TRUE);
            EXPECT_EQ(replace.m_strOutput, row.m_szOutput);
        }
}

TEST_F(CStringReplaceListTest, LastLineWithoutLineEndCounts)
{
    // The final entry has no line end, yet RI = 2 still reaches it.
    Write(L"a*\nb*");
    CStringReplace replace = NewReplace(0);
    replace.m_nRI = 2;
    EXPECT_EQ(replace.DoReplace(), TRUE);
    EXPECT_EQ(replace.m_strOutput, L"b");
}

// A leading space makes the template no longer the user string template. It is then expanded as
// ordinary text, so the output equals the template instead of a list entry.
TEST_F(CStringReplaceListTest, TemplateComparedExactly)
{
    Write(L"a*\n");
    CStringReplace replace = NewReplace(0);
    replace.m_strTemplate = std::wstring(L" ") + CStringReplace::UserStringTemplate;
    EXPECT_EQ(replace.DoReplace(), TRUE);
    EXPECT_EQ(replace.m_strOutput, replace.m_strTemplate);
}

// The four cases are a missing file, an empty file, a list whose first line is blank, and a list
// containing bytes that the reader rejects. Each one must fail with the output "Error".
TEST_F(CStringReplaceListTest, MissingEmptyOrBadListGivesError)
{
    CMessageRecorder recorder;
    // The raw bytes are written directly instead of through Write, so that undecodable bytes can
    // be put into the file.
    for (const char* bytes : {static_cast<const char*>(nullptr), "", "\n a*\n", "a*\n\xff\xff*\n"})
    {
        SCOPED_TRACE(bytes == nullptr ? "missing" : bytes);
        // The file is removed on every pass, so the missing case starts without one and each later
        // case replaces the file completely.
        std::remove(CCodePage::Utf8(m_strPath).c_str());
        if (bytes != nullptr)
            std::ofstream(CCodePage::Utf8(m_strPath), std::ios::binary) << bytes;
        CStringReplace replace = NewReplace(0);
        // The recorder is attached only so the final check can prove that a list failure shows no
        // box.
        replace.SetMessageWnd(&recorder);
        replace.m_nRI = 1;
        EXPECT_EQ(replace.DoReplace(), FALSE);
        EXPECT_EQ(replace.m_strOutput, L"Error");
    }
    EXPECT_TRUE(recorder.m_arrBox.empty());
}
}
