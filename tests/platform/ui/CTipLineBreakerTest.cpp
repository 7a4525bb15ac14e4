// Breaking a tip's line into rows that fit its width.
#include <ui/CTipLineBreaker.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::wstring> Split(const std::wstring& text, const std::vector<size_t>& starts)
{
    std::vector<std::wstring> rows;
    for (size_t i = 0; i < starts.size(); ++i)
    {
        const size_t end = i + 1 < starts.size() ? starts[i + 1] : text.size();
        rows.push_back(text.substr(starts[i], end - starts[i]));
    }
    return rows;
}

// The rows of text at width cells (ASCII one cell, Chinese two).
std::vector<std::wstring> Rows(const std::wstring& text, int width,
                               CTipLineBreaker::Mode mode = CTipLineBreaker::AtBlanks)
{
    return Split(text, CTipLineBreaker::Break(text, CTipLineBreaker::CellExtents(text, 1), width, mode));
}

// The rows of text of width bytes of the 8-bit text.
std::vector<std::wstring> ByteRows(const std::wstring& text, int width)
{
    return Split(text, CTipLineBreaker::Break(text, CTipLineBreaker::ByteExtents(text), width, CTipLineBreaker::Exact));
}

struct BreakCase
{
    std::wstring text;
    int width;
    std::vector<std::wstring> rows;
    CTipLineBreaker::Mode mode = CTipLineBreaker::AtBlanks;
};

TEST(CTipLineBreakerTest, BlanksFirstElseAnyCharacter)
{
    const std::wstring fifteen(15, L'中');
    const BreakCase cases[] = {
        {L"", 5, {L""}},
        {L"hello world", 11, {L"hello world"}},
        {L"hello world", 8, {L"hello ", L"world"}},
        // The blank that ends a row costs no width.
        {L"hello world", 5, {L"hello ", L"world"}},
        {L"a  b", 1, {L"a  ", L"b"}},
        {L"abcdefgh", 3, {L"abc", L"def", L"gh"}},
        {L"中文中文中", 4, {L"中文", L"中文", L"中"}},
        {L"中文中", 5, {L"中文", L"中"}},
        {L"a 中文中文", 5, {L"a ", L"中文", L"中文"}},
        {L"ab 中文,中文", 7, {L"ab ", L"中文,中", L"文"}},
        // Thirty cells stay one row; one more goes on.
        {fifteen, 30, {fifteen}},
        {fifteen + L"a", 30, {fifteen, L"a"}},
        // Too narrow for anything: a character a row, never none.
        {L"ab", 0, {L"a", L"b"}},
        {L"中", 1, {L"中"}},
    };
    for (const BreakCase& c : cases)
        EXPECT_EQ(Rows(c.text, c.width), c.rows) << c.text << " at " << c.width;
}

// Running Chinese text: no row starts with closing punctuation or ends with
// opening punctuation, and a Latin word stays whole, unless it alone is
// wider than a row.
TEST(CTipLineBreakerTest, ChineseRowsKeepPunctuationAndWords)
{
    constexpr auto Chinese = CTipLineBreaker::Chinese;
    const BreakCase cases[] = {
        {L"中文，中文", 4, {L"中", L"文，", L"中文"}, Chinese},
        {L"中文中，", 6, {L"中文", L"中，"}, Chinese},
        {L"中文。”中", 6, {L"中", L"文。”", L"中"}, Chinese},
        {L"中“文”中", 4, {L"中", L"“文”", L"中"}, Chinese},
        {L"中（文）", 6, {L"中", L"（文）"}, Chinese},
        {L"用runvale-reg查看", 11, {L"用", L"runvale-reg", L"查看"}, Chinese},
        {L"可用runvale-reg查看", 15, {L"可用runvale-reg", L"查看"}, Chinese},
        {L"可用runvale-reg查看", 14, {L"可用", L"runvale-reg查", L"看"}, Chinese},
        {L"中*.mop文", 5, {L"中", L"*.mop", L"文"}, Chinese},
        {L"ab cd", 3, {L"ab ", L"cd"}, Chinese},
        // A word wider than a row is cut where it must be, and so is a run
        // of punctuation.
        {L"中runvale", 4, {L"中", L"runv", L"ale"}, Chinese},
        {L"，，，", 2, {L"，", L"，", L"，"}, Chinese},
    };
    for (const BreakCase& c : cases)
        EXPECT_EQ(Rows(c.text, c.width, c.mode), c.rows) << c.text << " at " << c.width;
}

// The menu tip's rows of thirty bytes: blanks count, a character is never
// cut, so a Chinese character that would end on byte 31 starts the next row.
TEST(CTipLineBreakerTest, ExactRowsFillToTheWidth)
{
    const std::wstring fifteen(15, L'紫');
    const BreakCase cases[] = {
        {L"", 30, {L""}},
        {fifteen, 30, {fifteen}},
        {fifteen + L"a", 30, {fifteen, L"a"}},
        {L"a" + fifteen, 30, {L"a" + fifteen.substr(1), L"紫"}},
        {L"ab cd ef", 4, {L"ab c", L"d ef"}},
        {L"é中", 2, {L"é", L"中"}},
        {L"中", 1, {L"中"}},
    };
    for (const BreakCase& c : cases)
        EXPECT_EQ(ByteRows(c.text, c.width), c.rows) << c.text << " at " << c.width;
}

// A long run of blanks is passed over once, not once a character.
TEST(CTipLineBreakerTest, AMillionBlanksAreOneRow)
{
    const std::wstring text = L"a" + std::wstring(1000000, L' ') + L"b";
    EXPECT_EQ(Rows(text, 1), (std::vector<std::wstring>{text.substr(0, text.size() - 1), L"b"}));
}

TEST(CTipLineBreakerTest, ExtentsThatDoNotMatchTheTextBreakNothing)
{
    EXPECT_EQ(CTipLineBreaker::Break(L"abc", {1, 2}, 1), std::vector<size_t>{0});
}

TEST(CTipLineBreakerTest, ExtentsCountChineseDouble)
{
    EXPECT_EQ(CTipLineBreaker::CellExtents(L"a中，b", 3), (std::vector<int>{3, 9, 15, 18}));
    EXPECT_EQ(CTipLineBreaker::ByteExtents(L"a中é—b"), (std::vector<int>{1, 3, 5, 7, 8}));
}
}
