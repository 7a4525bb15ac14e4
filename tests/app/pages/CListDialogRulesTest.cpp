// The list dialogs' rules without a display: the sort explanations, the
// selection dialog's enabling and trimming, the output name's refusals.
#include <pages/CAutoSortDlg.h>
#include <pages/CMemberValues.h>
#include <pages/COutputResultRules.h>
#include <pages/CSelectFileRules.h>
#include <ui/CPageControls.h>
#include <ui/CPageRules.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
constexpr int kOk = 1;

// Records what the rules last did to each control.
class CRecordedControls : public CPageControls
{
public:
    void EnableControl(int id, bool enable) override { enabled[id] = enable; }
    void ShowControl(int, bool) override { ++others; }
    void SetControlWritable(int, bool) override { ++others; }

    std::map<int, bool> enabled;
    int others = 0;
};

struct SelectValues
{
    int hasName = 1;
    std::wstring name;
    int nameType = 0;
    int hasPath = 0;
    std::wstring path;
    int pathType = 0;
    int hasInfo = 0;
    std::wstring info;
    int infoType = 0;
    CMemberValues values;

    SelectValues()
    {
        values.AddInt(CSelectFileRules::kHasFileName, &hasName);
        values.AddText(CSelectFileRules::kFileName, &name);
        values.AddInt(CSelectFileRules::kNameType, &nameType);
        values.AddInt(CSelectFileRules::kHasFilePath, &hasPath);
        values.AddText(CSelectFileRules::kFilePath, &path);
        values.AddInt(CSelectFileRules::kPathType, &pathType);
        values.AddInt(CSelectFileRules::kHasInfoText, &hasInfo);
        values.AddText(CSelectFileRules::kInfoText, &info);
        values.AddInt(CSelectFileRules::kInfoTextType, &infoType);
    }
};
}

// Every mode has its own text, each starting with four blanks; a mode
// outside the list has none.
TEST(AutoSortDlgTest, EachModeHasItsExplanation)
{
    const wchar_t* const expected[] = {
        L"    先将目录按名称排序，然后对每个目录中的文件按名称排序。",
        L"    直接将所有文件按名称排序，排序时与路径无关。",
        L"    结果信息按文本方式排序，结果信息相同时顺序不变。",
        L"    结果信息按数值方式排序，结果信息相同时顺序不变。",
        L"    按文件名称前图标排序，相同时顺序不变，图标顺序为绿色、红色、紫色、蓝色。",
    };
    for (int mode = 0; mode < 5; ++mode)
        EXPECT_EQ(CAutoSortDlg::Explanation(mode), expected[mode]) << mode;
    EXPECT_EQ(CAutoSortDlg::Explanation(-1), L"");
    EXPECT_EQ(CAutoSortDlg::Explanation(5), L"");
}

// Each group works only with its box ticked; OK only with any box ticked.
TEST(SelectFileRulesTest, GroupsFollowTheirBoxesAndOkNeedsOne)
{
    CPageRules rules;
    CSelectFileRules::AddRules(rules, kOk);
    for (int ticks = 0; ticks < 8; ++ticks)
    {
        SCOPED_TRACE(ticks);
        SelectValues select;
        select.hasName = ticks & 1;
        select.hasPath = (ticks >> 1) & 1;
        select.hasInfo = (ticks >> 2) & 1;
        CRecordedControls controls;
        rules.ApplyEnabling(select.values, controls);
        const std::map<int, bool> expected = {
            {CSelectFileRules::IDC_NAME_LABEL, select.hasName != 0},
            {CSelectFileRules::IDC_NAME, select.hasName != 0},
            {CSelectFileRules::IDC_NAME_TYPE, select.hasName != 0},
            {CSelectFileRules::IDC_PATH_LABEL, select.hasPath != 0},
            {CSelectFileRules::IDC_PATH, select.hasPath != 0},
            {CSelectFileRules::IDC_PATH_TYPE, select.hasPath != 0},
            {CSelectFileRules::IDC_INFO_LABEL, select.hasInfo != 0},
            {CSelectFileRules::IDC_INFO, select.hasInfo != 0},
            {CSelectFileRules::IDC_INFO_TYPE, select.hasInfo != 0},
            {kOk, ticks != 0},
        };
        EXPECT_EQ(controls.enabled, expected);
        EXPECT_EQ(controls.others, 0);
    }
}

// The three texts lose the blanks around them (the ideographic one too),
// whether or not their condition is on; blanks inside stay, and an empty
// text is no refusal. The other values are untouched.
TEST(SelectFileRulesTest, SearchTextsAreTrimmedAndNeverRefused)
{
    CPageRules rules;
    CSelectFileRules::AddRules(rules, kOk);
    SelectValues select;
    select.name = L"  图纸 A\t";
    select.path = L"\u3000/home/设计/\u3000";
    select.info = L" \r\n ";
    select.nameType = 3;
    EXPECT_EQ(rules.CheckApply(select.values), -1);
    EXPECT_EQ(select.name, L"图纸 A");
    EXPECT_EQ(select.path, L"/home/设计/");
    EXPECT_EQ(select.info, L"");
    EXPECT_EQ(select.nameType, 3);
    EXPECT_EQ(select.hasName, 1);
}

// An empty name, then one without its folder, are refused, each with its
// message; a full path is taken exactly as typed (no blanks taken off, no
// extension added).
TEST(OutputResultRulesTest, TheNameMustBeGivenWithItsFolder)
{
    CPageRules rules;
    COutputResultRules::AddRules(rules);
    struct Case
    {
        const wchar_t* name;
        int refused;
    };
    const Case cases[] = {
        {L"", 0},
        {L"结果.txt", 1},
        {L" /tmp/结果.txt", 1},
        {L"./结果.txt", 1},
        {L"~/结果.txt", 1},
        {L"C:\\结果.txt", 1},
        {L"   ", 1},
        {L"/tmp/结果.txt", -1},
        {L"/tmp/结果", -1},
        {L"/tmp/结果.txt ", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::wstring name = c.name;
        int format = 2;
        CMemberValues values;
        values.AddText(COutputResultRules::kFileName, &name);
        values.AddInt(COutputResultRules::kFormat, &format);
        EXPECT_EQ(rules.CheckApply(values), c.refused);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(format, 2);
    }
    EXPECT_EQ(rules.GetApplyRow(0).message, L"没有选择保存结果信息的文件，请重新选择");
    EXPECT_EQ(rules.GetApplyRow(0).caption, L"没有选择文件");
    EXPECT_EQ(rules.GetApplyRow(0).control, COutputResultRules::IDC_FILE_NAME);
    EXPECT_EQ(rules.GetApplyRow(1).message, L"输出文件的名称必须含路径（以“/”开始），请重新输入或选择文件");
    EXPECT_EQ(rules.GetApplyRow(1).caption, L"文件名称错误");
    EXPECT_EQ(rules.GetApplyRow(1).control, COutputResultRules::IDC_FILE_NAME);
}

// Members lent under names: read as numbers or texts; an unknown name
// reads empty and takes nothing.
TEST(MemberValuesTest, NamesReachTheirMembers)
{
    int number = 7;
    std::wstring text = L"甲";
    CMemberValues values;
    values.AddInt(L"N", &number);
    values.AddText(L"T", &text);
    EXPECT_EQ(values.GetInt(L"N"), 7);
    EXPECT_EQ(values.GetText(L"N"), L"7");
    EXPECT_EQ(values.GetText(L"T"), L"甲");
    values.SetText(L"T", L"乙");
    values.SetText(L"N", L"9");
    values.SetText(L"X", L"丙");
    EXPECT_EQ(text, L"乙");
    EXPECT_EQ(number, 7);
    EXPECT_EQ(values.GetInt(L"X"), 0);
    EXPECT_EQ(values.GetText(L"X"), L"");
}
