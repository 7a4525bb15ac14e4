// The numbered name the numbering dialog previews and the job gives a file,
// and the template's refusal on OK.
#include <pages/CFileNumberRules.h>
#include <pages/CNumberedName.h>
#include <ui/CPageRules.h>
#include <ui/CPageValues.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace
{
// One row of the name table, holding the arguments MakeNumberedName takes, in the same order, and
// the name the case expects back.
struct NameCase
{
    const wchar_t* name;
    const wchar_t* templ;
    // This is a long long so a case can pass a number past the int range, such as the 2147483648
    // that NumberAt gives for "2147483647" at position 1.
    long long number;
    int width;
    // The cases show four operations: 0 puts the numbered template before the name, 2 puts it
    // after the name and before the extension, 1 replaces the name, and 7 leaves the name
    // untouched.
    int operation;
    // Mode and parameter change the name before the number goes in. Mode 0 keeps it. Modes 1 to 4
    // remove the first or last n characters, or keep the first or last n. Modes 5 to 8 cut the
    // name at a text.
    int mode;
    const wchar_t* parameter;
    const wchar_t* expected;
};

// Each star in the template takes the padded number, so "*-*" with 4 and width 2 gives "04-04".
const NameCase kCases[] = {
    // Placement.
    {L"图纸A.dwg", L"N*", 7, 3, 0, 0, L"", L"N007图纸A.dwg"},
    {L"图纸A.dwg", L"N*", 7, 3, 2, 0, L"", L"图纸AN007.dwg"},
    {L"图纸A.dwg", L"N*", 7, 3, 1, 0, L"", L"N007.dwg"},
    {L"A.dxf", L"[*]", 1, 2, 0, 0, L"", L"[01]A.dxf"},
    {L"A.dwg", L"*-*", 4, 2, 0, 0, L"", L"04-04A.dwg"},
    {L"A.dwg", L"X", 4, 2, 0, 0, L"", L"XA.dwg"},
    {L"A.dwg", L"N*", 4, 1, 7, 0, L"", L"A.dwg"},
    // The number text is never shortened; zeros go behind the sign.
    {L"A.dwg", L"*", 123, 1, 1, 0, L"", L"123.dwg"},
    {L"A.dwg", L"*", -5, 3, 1, 0, L"", L"-05.dwg"},
    {L"A.dwg", L"*", -5, 2, 1, 0, L"", L"-5.dwg"},
    {L"A.dwg", L"*", -123, 3, 1, 0, L"", L"-123.dwg"},
    {L"A.dwg", L"*", 2147483648LL, 1, 1, 0, L"", L"2147483648.dwg"},
    {L"A.dwg", L"*", 5, 99, 1, 0, L"", L"000000005.dwg"},
    {L"A.dwg", L"*", 5, -3, 1, 0, L"", L"5.dwg"},
    // The extension is from the last '.'; none without one.
    {L"A.b.dxf", L"*", 1, 1, 0, 0, L"", L"1A.b.dxf"},
    {L"图纸", L"*", 1, 1, 2, 0, L"", L"图纸1"},
    {L"图纸", L"*", 1, 1, 1, 0, L"", L"1"},
    {L"A.dwgx", L"*", 1, 1, 0, 0, L"", L"1A.dwgx"},
    // Texts as cut points.
    {L"ABC-123.dwg", L"", 0, 1, 0, 5, L"-", L"123.dwg"},
    {L"ABC-123.dwg", L"", 0, 1, 0, 6, L"-", L"ABC.dwg"},
    {L"ABC-123.dwg", L"", 0, 1, 0, 7, L"#", L".dwg"},
    {L"ABC-123.dwg", L"", 0, 1, 0, 8, L"#", L"ABC-123.dwg"},
    {L"ABC-123.dwg", L"", 0, 1, 0, 7, L"-", L"ABC.dwg"},
    {L"ABC-123.dwg", L"", 0, 1, 0, 8, L"-", L"123.dwg"},
    {L"ABC-123.dwg", L"", 0, 1, 0, 5, L"#", L"ABC-123.dwg"},
    {L"ABC-123.dwg", L"", 0, 1, 0, 6, L"#", L"ABC-123.dwg"},
    {L"aaa.dwg", L"", 0, 1, 0, 6, L"aa", L".dwg"},
    {L"aaa.dwg", L"", 0, 1, 0, 8, L"aa", L"a.dwg"},
    {L"图-纸-A.dwg", L"", 0, 1, 0, 8, L"-", L"A.dwg"},
    // Counts of characters.
    {L"ABCDEF.dwg", L"", 0, 1, 0, 1, L"2", L"CDEF.dwg"},
    {L"ABCDEF.dwg", L"", 0, 1, 0, 1, L"6", L".dwg"},
    {L"ABCDEF.dwg", L"", 0, 1, 0, 3, L"6", L"ABCDEF.dwg"},
    {L"ABCDEF.dwg", L"", 0, 1, 0, 2, L"2", L"ABCD.dwg"},
    {L"ABCDEF.dwg", L"", 0, 1, 0, 2, L"9", L".dwg"},
    {L"ABCDEF.dwg", L"", 0, 1, 0, 3, L"2", L"AB.dwg"},
    {L"ABCDEF.dwg", L"", 0, 1, 0, 4, L"2", L"EF.dwg"},
    {L"ABCDEF.dwg", L"", 0, 1, 0, 4, L"9", L"ABCDEF.dwg"},
    {L"ABCDEF.dwg", L"", 0, 1, 0, 1, L"0", L"ABCDEF.dwg"},
    {L"ABCDEF.dwg", L"", 0, 1, 0, 1, L"-2", L"ABCDEF.dwg"},
    {L"ABCDEF.dwg", L"", 0, 1, 0, 1, L"2x", L"CDEF.dwg"},
    {L"ABCDEF.dwg", L"", 0, 1, 0, 1, L"x", L"ABCDEF.dwg"},
    // A Chinese character counts 2 and is never cut in half.
    {L"图纸A-01.dwg", L"", 0, 1, 0, 1, L"3", L"纸A-01.dwg"},
    {L"图纸A-01.dwg", L"", 0, 1, 0, 1, L"4", L"A-01.dwg"},
    {L"图纸A-01.dwg", L"", 0, 1, 0, 2, L"5", L"图纸.dwg"},
    {L"图纸A-01.dwg", L"", 0, 1, 0, 2, L"6", L"图.dwg"},
    {L"A-01图纸.dwg", L"", 0, 1, 0, 2, L"3", L"A-01图.dwg"},
    {L"图纸A-01.dwg", L"", 0, 1, 0, 3, L"3", L"图.dwg"},
    {L"图纸A-01.dwg", L"", 0, 1, 0, 3, L"1", L".dwg"},
    {L"图纸A-01.dwg", L"", 0, 1, 0, 4, L"5", L"A-01.dwg"},
    {L"图纸A-01.dwg", L"", 0, 1, 0, 4, L"7", L"纸A-01.dwg"},
    {L"图纸A-01.dwg", L"", 0, 1, 0, 3, L"8", L"图纸A-01.dwg"},
    {L"图纸.dwg", L"", 0, 1, 0, 1, L"4", L".dwg"},
    {L"图纸.dwg", L"", 0, 1, 0, 1, L"3", L"纸.dwg"},
    // No pre-processing when the name is replaced or n is empty.
    {L"ABCDEF.dwg", L"N*", 1, 1, 1, 1, L"2", L"N1.dwg"},
    {L"ABCDEF.dwg", L"N*", 1, 1, 0, 1, L"", L"N1ABCDEF.dwg"},
    {L"ABCDEF.dwg", L"N*", 1, 1, 2, 3, L"2", L"ABN1.dwg"},
};

TEST(CNumberedNameTest, BuildsTheTableOfNames)
{
    for (const NameCase& c : kCases)
    {
        // Widths are counted with a Chinese character as 2, and a cut stops short rather than
        // splitting one. For "图纸A-01", removing 3 from the front takes only 图, because taking 纸
        // too would need 4.
        EXPECT_EQ(CNumberedName::MakeNumberedName(c.name, c.templ, c.number, c.width, c.operation,
                                                  c.mode, c.parameter),
                  c.expected)
            << "name " << testing::PrintToString(std::wstring(c.name)) << " mode " << c.mode << " n "
            << testing::PrintToString(std::wstring(c.parameter));
    }
}

TEST(CNumberedNameTest, NumbersByPositionFromAClampedStartWithoutWrapping)
{
    // NumberAt reads the leading integer of the start text and adds the position. A text with no
    // leading integer reads as 0, and "12abc" reads as 12.
    EXPECT_EQ(CNumberedName::NumberAt(L"1", 0), 1);
    EXPECT_EQ(CNumberedName::NumberAt(L"10", 3), 13);
    EXPECT_EQ(CNumberedName::NumberAt(L"-5", 0), -5);
    EXPECT_EQ(CNumberedName::NumberAt(L"abc", 2), 2);
    EXPECT_EQ(CNumberedName::NumberAt(L"12abc", 0), 12);
    // The start is clamped to the int range before the position is added. The sum is then kept
    // wide: "2147483647" plus 1 gives 2147483648, and a 20-digit start also clamps to 2147483647
    // first.
    EXPECT_EQ(CNumberedName::NumberAt(L"2147483647", 1), 2147483648LL);
    EXPECT_EQ(CNumberedName::NumberAt(L"99999999999999999999", 1), 2147483648LL);
    // A start below the int range clamps to INT_MIN. Position 0 adds nothing.
    EXPECT_EQ(CNumberedName::NumberAt(L"-99999999999999999999", 0), INT_MIN);
    // The unwrapped sum passes through the name unchanged, since a width smaller than the digit
    // count never shortens the text.
    EXPECT_EQ(CNumberedName::MakeNumberedName(L"A.dwg", L"*", CNumberedName::NumberAt(L"2147483647", 1), 1, 1,
                                              0, L""),
              L"2147483648.dwg");
    // The width counts the sign, and zeros go after it: -5 at width 3 becomes "-05".
    EXPECT_EQ(CNumberedName::MakeNumberedName(L"A.dwg", L"*", CNumberedName::NumberAt(L"-5", 0), 3, 1, 0, L""),
              L"-05.dwg");
}

TEST(CNumberedNameTest, RefusesTemplatesNoFileNameCanHold)
{
    // A template needs no star, as "X" shows, and spaces around the star are accepted.
    const wchar_t* good[] = {L"*", L"N*", L"[*]", L"(*)", L"*-", L"图*", L"X", L" * "};
    for (const wchar_t* templ : good)
        EXPECT_TRUE(CNumberedName::IsValidTemplate(templ)) << testing::PrintToString(std::wstring(templ));
    // These are refused: the empty text, path separators, the reserved characters, control
    // characters including DEL and U+0085, and a "../" that climbs out of the folder.
    const wchar_t* bad[] = {L"",   L"\\*", L"/*",  L"*:", L"?*",   L"\"*", L"<*", L"*>",
                            L"|*", L"*\n", L"\t*", L"*\x7f", L"*\x85", L"../*"};
    for (const wchar_t* templ : bad)
        EXPECT_FALSE(CNumberedName::IsValidTemplate(templ)) << testing::PrintToString(std::wstring(templ));
}

// Only the "Temp" field is answered here. Every other text reads empty and every int reads 0, so
// the template is the only value the rules see.
class CTemplateValues : public CPageValues
{
public:
    std::wstring GetText(const std::wstring& field) const override
    {
        return field == L"Temp" ? m_templ : std::wstring();
    }
    void SetText(const std::wstring& field, const std::wstring& text) override
    {
        if (field == L"Temp")
            m_templ = text;
    }
    int GetInt(const std::wstring&) const override { return 0; }

    std::wstring m_templ;
};

TEST(CNumberedNameTest, TemplateRulesNameTheRefusal)
{
    // CheckApply returns -1 when no rule refuses; otherwise it returns the row whose control,
    // caption and message the dialog shows.
    CPageRules rules;
    CFileNumberRules::AddTemplateRules(rules);
    CTemplateValues values;

    values.m_templ = L"[*]";
    EXPECT_EQ(rules.CheckApply(values), -1);

    // The empty template and the one with an illegal character point at the same control under the
    // same caption.
    values.m_templ = L"";
    int row = rules.CheckApply(values);
    ASSERT_GE(row, 0);
    EXPECT_EQ(rules.GetApplyRow(row).control, 1160);
    EXPECT_EQ(rules.GetApplyRow(row).caption, L"文件名称错误");

    values.m_templ = L"a|*";
    row = rules.CheckApply(values);
    ASSERT_GE(row, 0);
    EXPECT_EQ(rules.GetApplyRow(row).message,
              L"文件名称中含有非法字符，文件名称中不能包括以下字符：\n\\/:?\"<>|");
    EXPECT_EQ(rules.GetApplyRow(row).caption, L"文件名称错误");
    EXPECT_EQ(rules.GetApplyRow(row).control, 1160);
    // A refusal leaves the typed template as it was, without stripping the illegal character.
    EXPECT_EQ(values.m_templ, L"a|*");
}
}  // namespace
