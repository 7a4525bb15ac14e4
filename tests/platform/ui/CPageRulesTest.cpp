// The enable and apply tables of a page, over values held by the test.
#include <ui/CPageControls.h>
#include <ui/CPageRules.h>
#include <ui/CPageValues.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// Page values held in two maps: a field missing from a map reads as empty text or 0, so each case
// sets only the fields it needs. SetText writes back into m_texts, which is how the trim test sees
// trimmed fields.
class CMapValues : public CPageValues
{
public:
    std::wstring GetText(const std::wstring& field) const override
    {
        auto it = m_texts.find(field);
        return it == m_texts.end() ? std::wstring() : it->second;
    }
    void SetText(const std::wstring& field, const std::wstring& text) override { m_texts[field] = text; }
    int GetInt(const std::wstring& field) const override
    {
        auto it = m_ints.find(field);
        return it == m_ints.end() ? 0 : it->second;
    }

    std::map<std::wstring, std::wstring> m_texts;
    std::map<std::wstring, int> m_ints;
};

// Each control's state as "e1 s0 w1", only the effects set.
class CRecordingControls : public CPageControls
{
public:
    void EnableControl(int id, bool enable) override { Set(id, 'e', enable); }
    void ShowControl(int id, bool show) override { Set(id, 's', show); }
    void SetControlWritable(int id, bool writable) override { Set(id, 'w', writable); }

    std::map<int, std::string> m_states;

private:
    // Appends the effect letter and 1 or 0 to the control's string, space-separated after the
    // first. A control set twice would read like "e1 e0", so a single "e0" in an expectation shows
    // the control got exactly one call.
    void Set(int id, char effect, bool on)
    {
        std::string& state = m_states[id];
        if (!state.empty())
            state += ' ';
        state += effect;
        state += on ? '1' : '0';
    }
};

// Control 1004 is named by two rows, one on UseName and one on UseHeight. Control 1005 is writable
// only while Mode is 1, and 1003 is shown only while Mode is 2.
CPageRules EnableTable()
{
    CPageRules rules;
    rules.AddEnable({CPageRules::IsChecked(L"UseName"), {1001, 1002}, CPageRules::Enable});
    rules.AddEnable({CPageRules::IsValue(L"Mode", 2), {1003}, CPageRules::Show});
    rules.AddEnable({CPageRules::IsChecked(L"UseName"), {1004}, CPageRules::Enable});
    rules.AddEnable({CPageRules::IsChecked(L"UseHeight"), {1004}, CPageRules::Enable});
    rules.AddEnable({CPageRules::IsValue(L"Mode", 1), {1005}, CPageRules::Writable});
    return rules;
}

struct EnableCase
{
    int useName;
    int useHeight;
    int mode;
    std::map<int, std::string> states;
};

// The whole table, every time; a control two rows name needs both.
TEST(CPageRulesTest, TheEnableTableSetsEveryControlItNames)
{
    // Second case traced: UseName 1 enables 1001 and 1002. Mode 1 hides 1003 and makes 1005
    // writable. UseHeight 0 fails the second 1004 row, so 1004 gets one "e0", not "e1 e0".
    const EnableCase cases[] = {
        {1, 1, 2, {{1001, "e1"}, {1002, "e1"}, {1003, "s1"}, {1004, "e1"}, {1005, "w0"}}},
        {1, 0, 1, {{1001, "e1"}, {1002, "e1"}, {1003, "s0"}, {1004, "e0"}, {1005, "w1"}}},
        {0, 1, 0, {{1001, "e0"}, {1002, "e0"}, {1003, "s0"}, {1004, "e0"}, {1005, "w0"}}},
    };
    const CPageRules rules = EnableTable();
    for (const EnableCase& c : cases)
    {
        // Fresh values and controls for each case, so no state carries from one case into the
        // next.
        CMapValues values;
        values.m_ints = {{L"UseName", c.useName}, {L"UseHeight", c.useHeight}, {L"Mode", c.mode}};
        CRecordingControls controls;
        rules.ApplyEnabling(values, controls);
        EXPECT_EQ(controls.m_states, c.states) << c.useName << c.useHeight << c.mode;
    }
}

// Rows are indexed 0, 1, 2 in the order added. Row 0 is checked only while UseName is checked;
// rows 1 and 2 have an empty condition and are always checked. Each row carries its message,
// caption and control 1002, 1006 or 1007.
CPageRules ApplyTable()
{
    CPageRules rules;
    rules.AddApply({CPageRules::IsChecked(L"UseName"), L"Name", true, CPageRules::NotEmpty(), L"请输入名称！", L"名称为空", 1002});
    rules.AddApply({{}, L"Height", true, CPageRules::NumberAbove(0), L"高度必须大于0！", L"高度错误", 1006});
    rules.AddApply({{}, L"Factor", false, CPageRules::NumberInRange(0.01, 100), L"宽度因子超出范围！", L"因子错误", 1007});
    return rules;
}

struct ApplyCase
{
    int useName;
    std::wstring name;
    std::wstring height;
    std::wstring factor;
    // The index of the refusing row, or -1 when every row passes.
    int refusal;
};

// In order, the first refusal wins; a row whose condition fails is passed.
TEST(CPageRulesTest, TheApplyTableNamesTheFirstRefusal)
{
    // Traces: {1,"   ","abc"} refuses at row 0 on the blank name, before Height is looked at.
    // {0,"","0"} skips the empty name and refuses at row 1, since 0 is not above 0. Factor "0" is
    // below 0.01, "100" is in range, and "1e3" = 1000 is above 100.
    const ApplyCase cases[] = {
        {1, L"块", L"2.5", L"1", -1},
        {1, L"   ", L"abc", L"1", 0},
        {0, L"", L"2.5", L"1", -1},
        {0, L"", L"0", L"1", 1},
        {0, L"", L" 3 ", L"0", 2},
        {0, L"", L"3", L"100", -1},
        {0, L"", L"3", L" 50", -1},
        {0, L"", L"3", L"1e3", 2},
    };
    const CPageRules rules = ApplyTable();
    for (const ApplyCase& c : cases)
    {
        CMapValues values;
        values.m_ints = {{L"UseName", c.useName}};
        values.m_texts = {{L"Name", c.name}, {L"Height", c.height}, {L"Factor", c.factor}};
        EXPECT_EQ(rules.CheckApply(values), c.refusal) << c.name << "|" << c.height << "|" << c.factor;
    }
    // The index CheckApply returns leads back to that row's message, caption and control.
    EXPECT_EQ(rules.GetApplyRow(1).message, L"高度必须大于0！");
    EXPECT_EQ(rules.GetApplyRow(1).caption, L"高度错误");
    EXPECT_EQ(rules.GetApplyRow(1).control, 1006);
}

TEST(CPageRulesTest, TrimmedFieldsAreWrittenBackEvenWhenALaterRowRefuses)
{
    const CPageRules rules = ApplyTable();
    CMapValues values;
    values.m_ints = {{L"UseName", 1}};
    // Name is wrapped in an ideographic space and a tab, and both trim away. Factor "x" refuses at
    // row 2, yet the trims of rows 0 and 1 stay written.
    values.m_texts = {{L"Name", L"\u3000 块名 \t"}, {L"Height", L" 2 "}, {L"Factor", L"x"}};
    EXPECT_EQ(rules.CheckApply(values), 2);
    EXPECT_EQ(values.m_texts[L"Name"], L"块名");
    EXPECT_EQ(values.m_texts[L"Height"], L"2");
    EXPECT_EQ(values.m_texts[L"Factor"], L"x");
}

struct NumberCase
{
    const wchar_t* text;
    bool number;
};

TEST(CPageRulesTest, ANumberIsTheWholeText)
{
    // The whole text must be the number, blanks aside. Trailing letters, hex, inf, nan and a comma
    // are refused. 1e999 overflows a double and is refused, while 1e308 fits.
    const NumberCase cases[] = {
        {L"1", true}, {L"-3", true}, {L"2.5", true}, {L"1e3", true}, {L" 4 ", true}, {L".5", true},
        {L"", false}, {L"abc", false}, {L"1a", false}, {L"0x10", false}, {L"inf", false}, {L"nan", false},
        {L"1,5", false}, {L"1e999", false}, {L"-1e999", false}, {L"1e308", true},
    };
    const CPageRules::Test test = CPageRules::IsNumber();
    for (const NumberCase& c : cases)
        EXPECT_EQ(test(c.text), c.number) << c.text;
}

// A leading number as the commands read it passes the check; one no double
// holds is refused whatever the check says, as a text without a number is by
// a check that 0 fails.
TEST(CPageRulesTest, ALeadingNumberNoDoubleHoldsIsRefused)
{
    const NumberCase above[] = {
        {L"385", true},     {L" 2.5mm", true},  {L"1e308", true},   {L"abc", false},  {L"inf", false},
        {L"nan", false},    {L"0", false},      {L"1e999", false},  {L"-1e999", false}, {L"1e999abc", false},
        {L"-5", false},     {L"", false},
    };
    // Only the leading number is read, so " 2.5mm" gives 2.5. Text with no leading number, like
    // "abc" or "inf", fails here just as "0" does. "1e999abc" is refused for its overflowing lead.
    const CPageRules::Test positive = CPageRules::Leading([](double value) { return value > 0; });
    for (const NumberCase& c : above)
        EXPECT_EQ(positive(c.text), c.number) << c.text;
    const NumberCase any[] = {
        {L"abc", true}, {L"inf", true}, {L"-3", true}, {L"1e999", false}, {L"-1e999", false}, {L"-1e-999", true},
    };
    // With a check that passes everything, text with no number and "inf" pass. Only overflow is
    // refused; "-1e-999", which underflows, still passes.
    const CPageRules::Test all = CPageRules::Leading([](double) { return true; });
    for (const NumberCase& c : any)
        EXPECT_EQ(all(c.text), c.number) << c.text;
}
}
