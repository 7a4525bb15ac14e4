// How the colour dialog reads its edit, without a display: a whole number
// from 0 to 256 is a colour index, another number is no colour, anything
// else no number.
#include <kit/CColorIndexDlg.h>

#include <gtest/gtest.h>

namespace
{
TEST(CColorIndexDlgReadTest, OnlyWholeNumbersFromZeroTo256AreIndexes)
{
    struct Case
    {
        const wchar_t* text;
        CColorIndexDlg::TextKind kind;
        int index;   // left as -7 unless an index
    } cases[] = {
        {L"0", CColorIndexDlg::ColorIndex, 0},        {L"256", CColorIndexDlg::ColorIndex, 256},
        {L" 37 ", CColorIndexDlg::ColorIndex, 37},    {L"+10", CColorIndexDlg::ColorIndex, 10},
        {L"-0", CColorIndexDlg::ColorIndex, 0},       {L"0249", CColorIndexDlg::ColorIndex, 249},
        {L"257", CColorIndexDlg::NoSuchColor, -7},    {L"-1", CColorIndexDlg::NoSuchColor, -7},
        {L"300", CColorIndexDlg::NoSuchColor, -7},    {L"99999999999999999999", CColorIndexDlg::NoSuchColor, -7},
        {L"-99999999999999999999", CColorIndexDlg::NoSuchColor, -7},
        {L"", CColorIndexDlg::NotANumber, -7},        {L"  ", CColorIndexDlg::NotANumber, -7},
        {L"-", CColorIndexDlg::NotANumber, -7},       {L"1 2", CColorIndexDlg::NotANumber, -7},
        {L"12a", CColorIndexDlg::NotANumber, -7},     {L"0x10", CColorIndexDlg::NotANumber, -7},
        {L"１２", CColorIndexDlg::NotANumber, -7},    {L"1.5", CColorIndexDlg::NotANumber, -7},
    };
    for (const Case& c : cases)
    {
        int index = -7;
        EXPECT_EQ(CColorIndexDlg::ReadIndex(c.text, index), c.kind) << wxString(c.text);
        EXPECT_EQ(index, c.index) << wxString(c.text);
    }
}
}
