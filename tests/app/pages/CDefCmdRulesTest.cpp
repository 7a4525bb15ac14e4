#include <pages/CDefCmdRules.h>
#include <ui/CPageControls.h>

#include <gtest/gtest.h>

#include <map>

namespace
{
class CRecordedControls : public CPageControls
{
public:
    void EnableControl(int id, bool enable) override { m_enabled[id] = enable; }
    void ShowControl(int, bool) override {}
    void SetControlWritable(int, bool) override {}

    std::map<int, bool> m_enabled;
};
}

// The buttons that act on a selection follow it, all four alike.
TEST(CDefCmdRulesTest, TheSelectionButtonsNeedASelection)
{
    CPageRules rules;
    CDefCmdRules::AddDialogRules(rules, {1, 4, 5, 6});
    CDefCmdRules values;
    for (int selected : {-1, 0, 3})
    {
        CRecordedControls controls;
        values.SetInt(CDefCmdRules::kSelected, selected);
        rules.ApplyEnabling(values, controls);
        const bool on = selected >= 0;
        EXPECT_EQ(controls.m_enabled, (std::map<int, bool>{{1, on}, {4, on}, {5, on}, {6, on}})) << selected;
    }
    // Nothing said about the selection is none.
    CRecordedControls controls;
    rules.ApplyEnabling(CDefCmdRules(), controls);
    EXPECT_FALSE(controls.m_enabled[1]);
}

// Only an empty name is refused, with the reason; the name is kept as typed.
TEST(CDefCmdRulesTest, AnEmptyNameIsRefusedWithTheReason)
{
    CPageRules rules;
    CDefCmdRules::AddNameRules(rules, 1002);
    const struct
    {
        const wchar_t* name;
        bool refused;
    } cases[] = {{L"", true}, {L" ", false}, {L"放大", false}, {L" 放大 ", false}};
    for (const auto& c : cases)
    {
        CDefCmdRules values;
        values.SetText(CDefCmdRules::kName, c.name);
        const int refused = rules.CheckApply(values);
        EXPECT_EQ(refused >= 0, c.refused) << refused;
        EXPECT_EQ(values.GetText(CDefCmdRules::kName), c.name);
        if (refused < 0)
            continue;
        EXPECT_EQ(rules.GetApplyRow(refused).message, L"请输入命令名称。");
        EXPECT_EQ(rules.GetApplyRow(refused).control, 1002);
    }
}

// The first text the store cannot keep names its field and the character,
// beyond the basic plane too.
TEST(CDefCmdRulesTest, TextsGbkCannotHoldNameTheCharacter)
{
    const struct
    {
        std::wstring name, description;
        const wchar_t* problem;
    } cases[] = {
        {L"放大", L"全图\r\n显示", L""},
        {L"\u0e01", L"\u20ac", L"命令名称含有GBK无法保存的字符U+0E01"},
        {L"放大", L"a\U0001F600", L"命令说明含有GBK无法保存的字符U+1F600"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDefCmdRules::StoreProblem({{L"命令名称", c.name}, {L"命令说明", c.description}}), c.problem);
}

TEST(CDefCmdRulesTest, CopyAndDeleteTexts)
{
    EXPECT_EQ(CDefCmdRules::CopyName(L"放大"), L"放大（副本）");
    EXPECT_EQ(CDefCmdRules::CopyName(L""), L"（副本）");
    EXPECT_EQ(CDefCmdRules::DeleteQuestion(L"放大"), L"删除的资料将无法恢复，确实需要删除“放大”吗？");
}
