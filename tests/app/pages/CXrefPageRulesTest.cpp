// The external reference pages' logic without a display: the values the
// job hands over enable the controls of the table, edits are refused with
// the message and caption of the first failing row or come back as values,
// the rules go between codes and list indexes, and the two pages together
// edit exactly the job's values.
#include <jobs/CXrefJob.h>
#include <pages/CRefChangePageRules.h>
#include <pages/CTypedText.h>
#include <pages/CXrefPageRules.h>
#include <shared/CINMatchingCode.h>
#include <ui/CDataExchange.h>
#include <ui/CPageControls.h>
#include <ui/CPageRules.h>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
using Page1 = CXrefPageRules;
using Page2 = CRefChangePageRules;

class CRecordedControls : public CPageControls
{
public:
    void EnableControl(int id, bool enable) override { enabled[id] = enable; }
    void ShowControl(int id, bool show) override { shown[id] = show; }
    void SetControlWritable(int id, bool writable) override { this->writable[id] = writable; }

    std::map<int, bool> enabled;
    std::map<int, bool> shown;
    std::map<int, bool> writable;
};

// One page's exchange and rules, as the page holds them.
template <class Rules>
struct CLogic
{
    CLogic()
    {
        Rules::Bind(dx);
        Rules::AddRules(rules);
    }

    CRecordedControls Enabling() const
    {
        CRecordedControls controls;
        rules.ApplyEnabling(dx, controls);
        return controls;
    }

    CDataExchange dx;
    CPageRules rules;
};

const CProfileField& Field(const wchar_t* name)
{
    return *kXrefProfile.Find(name);
}
}

// Values in: the rule and text beside a radio are enabled only with it; the
// file's label and edit for the three operations that change the file,
// "选择" for the two that choose it, the edit writable only for the typed
// one. Nothing is hidden.
TEST(CXrefPageRulesTest, TheRadiosAndTheOperationEnableTheirControls)
{
    struct Case
    {
        int type;
        int operation;
        bool byName, byFile, newFile, choose, writable;
    };
    const Case cases[] = {
        {0, 0, false, false, false, false, false}, {1, 0, true, false, false, false, false},
        {2, 1, false, true, false, false, false},  {0, 2, false, false, true, true, false},
        {1, 3, true, false, true, true, false},    {2, 4, false, true, true, false, true},
        {0, 5, false, false, false, false, false}, {0, 6, false, false, false, false, false},
        {0, 7, false, false, false, false, false}, {0, 8, false, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.operation);
        CLogic<Page1> logic;
        logic.dx.SetValue(Page1::kType, c.type);
        logic.dx.SetValue(Page1::kDo, c.operation);
        const CRecordedControls controls = logic.Enabling();
        EXPECT_EQ(controls.enabled, (std::map<int, bool>{
                                        {Page1::IDC_NAME_RULE, c.byName},
                                        {Page1::IDC_NAME, c.byName},
                                        {Page1::IDC_FILE_RULE, c.byFile},
                                        {Page1::IDC_FILE, c.byFile},
                                        {Page1::IDC_NEW_FILE_LABEL, c.newFile},
                                        {Page1::IDC_NEW_FILE, c.newFile},
                                        {Page1::IDC_CHOOSE, c.choose},
                                    }));
        EXPECT_EQ(controls.writable, (std::map<int, bool>{{Page1::IDC_NEW_FILE, c.writable}}));
        EXPECT_TRUE(controls.shown.empty());
    }
}

// Each tick enables its group, radios, labels and values, and nothing else.
TEST(CXrefPageRulesTest, EachTickEnablesItsGroup)
{
    for (int ticks = 0; ticks < 8; ++ticks)
    {
        SCOPED_TRACE(ticks);
        CLogic<Page2> logic;
        std::map<int, bool> expected;
        for (size_t i = 0; i < Page2::kGroups.size(); ++i)
        {
            const bool on = (ticks >> i) & 1;
            logic.dx.SetValue(*Page2::kGroups[i].tick, on ? 1 : 0);
            for (int id : Page2::kGroups[i].controls)
                expected[id] = on;
        }
        const CRecordedControls controls = logic.Enabling();
        EXPECT_EQ(controls.enabled, expected);
        EXPECT_EQ(expected.size(), 22u);
        EXPECT_TRUE(controls.shown.empty());
        EXPECT_TRUE(controls.writable.empty());
    }
}

// Edits on page 1: the first failing row refuses with its message, caption
// and control; otherwise the values come back, trimmed only where a row
// trims them. A text not in use is neither trimmed nor checked.
TEST(CXrefPageRulesTest, PageOneRefusesOrHandsBackTheEdits)
{
    struct Case
    {
        const char* name;
        int type;
        int operation;
        const wchar_t* xrefName;
        const wchar_t* xrefFile;
        const wchar_t* newFile;
        const wchar_t* message;   // null: accepted
        const wchar_t* caption;
        int control;
        const wchar_t* nameBack;
        const wchar_t* fileBack;
        const wchar_t* newFileBack;
    };
    const wchar_t* noName = L"外部引用名称不能为空，请输入外部引用名称！";
    const wchar_t* noFile = L"外部引用文件名称不能为空，请输入文件名称！";
    const wchar_t* noNewFile = L"目标外部引用文件名称不能为空，请输入文件名称！";
    const Case cases[] = {
        {"blank name by name", 1, 8, L"   ", L"", L"", noName, L"引用名称错误", 1035, L"", L"", L""},
        {"blank name for all", 0, 8, L"   ", L"", L"", nullptr, nullptr, 0, L"   ", L"", L""},
        {"name trimmed", 1, 0, L"　TK ", L" x ", L"", nullptr, nullptr, 0, L"TK", L" x ", L""},
        {"empty file by file", 2, 0, L"", L" ", L"", noFile, L"文件名称错误", 1037, L"", L"", L""},
        {"file trimmed", 2, 1, L" a ", L" 图框 ", L"", nullptr, nullptr, 0, L" a ", L"图框", L""},
        {"no file chosen, absolute", 0, 2, L"", L"", L"", noNewFile, L"文件名称错误", 1043, L"", L"", L""},
        {"no file chosen, relative", 0, 3, L"", L"", L" ", noNewFile, L"文件名称错误", 1043, L"", L"", L""},
        {"typed file may be empty", 0, 4, L"", L"", L"", nullptr, nullptr, 0, L"", L"", L""},
        {"typed file untrimmed", 0, 4, L"", L"", L" x.dwg ", nullptr, nullptr, 0, L"", L"", L" x.dwg "},
        {"chosen file trimmed", 0, 2, L"", L"", L" /a/x.dwg ", nullptr, nullptr, 0, L"", L"", L"/a/x.dwg"},
        {"the name first", 1, 2, L"", L"", L"", noName, L"引用名称错误", 1035, L"", L"", L""},
        {"file not used for bind", 0, 5, L"", L"", L"", nullptr, nullptr, 0, L"", L"", L""},
        {"line feed in the name", 1, 0, L"T\nK", L"", L"", L"“外部参照名称”中含有控制字符或换行符，请重新输入！",
         L"外部参照", 1035, L"T\nK", L"", L""},
        {"tab in the file", 2, 0, L"", L"a\tb", L"", L"“外部参照文件”中含有控制字符或换行符，请重新输入！", L"外部参照",
         1037, L"", L"a\tb", L""},
        {"line feed in a typed file", 0, 4, L"", L"", L"x\r\n", L"“文件名称”中含有控制字符或换行符，请重新输入！",
         L"外部参照", 1043, L"", L"", L"x\r\n"},
        {"line feed in unused fields", 0, 8, L"a\n", L"b\n", L"c\n", nullptr, nullptr, 0, L"a\n", L"b\n", L"c\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CLogic<Page1> logic;
        logic.dx.SetValue(Page1::kType, c.type);
        logic.dx.SetValue(Page1::kDo, c.operation);
        logic.dx.SetValue(Page1::kName, std::wstring(c.xrefName));
        logic.dx.SetValue(Page1::kFile, std::wstring(c.xrefFile));
        logic.dx.SetValue(Page1::kNewFile, std::wstring(c.newFile));
        const int refused = logic.rules.CheckApply(logic.dx);
        if (!c.message)
        {
            EXPECT_EQ(refused, -1);
        }
        else
        {
            ASSERT_GE(refused, 0);
            const CPageRules::ApplyRow& row = logic.rules.GetApplyRow(refused);
            EXPECT_EQ(row.message, c.message);
            EXPECT_EQ(row.caption, c.caption);
            EXPECT_EQ(row.control, c.control);
        }
        EXPECT_EQ(logic.dx.TextValue(Page1::kName), c.nameBack);
        EXPECT_EQ(logic.dx.TextValue(Page1::kFile), c.fileBack);
        EXPECT_EQ(logic.dx.TextValue(Page1::kNewFile), c.newFileBack);
    }
}

// Edits on page 2: with scaling ticked each factor's leading number must be
// above 0; cleared, the factors are not looked at. Move values and the
// angle are not checked as numbers; a control character in a field in use
// is refused naming it.
TEST(CXrefPageRulesTest, PageTwoRefusesOrHandsBackTheEdits)
{
    struct Case
    {
        const char* name;
        int move, scale, rotate;
        const wchar_t* field;
        const wchar_t* text;
        const wchar_t* message;   // null: accepted
        const wchar_t* caption;
        int control;
    };
    const wchar_t* factor = L"缩放比例值必须大于0，请检查后重新输入！";
    const Case cases[] = {
        {"factor 0", 0, 1, 0, L"ScaleX", L"0", factor, L"缩放比例错误", 1324},
        {"factor 0.0 in Y", 0, 1, 0, L"ScaleY", L"0.0", factor, L"缩放比例错误", 1326},
        {"negative factor", 0, 1, 0, L"ScaleZ", L"-2", factor, L"缩放比例错误", 1328},
        {"no digits", 0, 1, 0, L"ScaleX", L"abc", factor, L"缩放比例错误", 1324},
        {"empty factor", 0, 1, 0, L"ScaleY", L"", factor, L"缩放比例错误", 1326},
        {"leading number", 0, 1, 0, L"ScaleX", L"2abc", nullptr, nullptr, 0},
        {"small factor", 0, 1, 0, L"ScaleX", L"0.005", nullptr, nullptr, 0},
        {"not scaling", 0, 0, 0, L"ScaleX", L"0", nullptr, nullptr, 0},
        {"move is no number", 1, 0, 0, L"MoveX", L"abc", nullptr, nullptr, 0},
        {"angle is no number", 0, 0, 1, L"RoateValue", L"abc", nullptr, nullptr, 0},
        {"line feed in a move", 1, 0, 0, L"MoveY", L"1\n2", L"“Y轴移动”中含有控制字符或换行符，请重新输入！",
         L"引用修改", 1317},
        {"line feed in a factor", 0, 1, 0, L"ScaleZ", L"2\n", L"“Z轴比例”中含有控制字符或换行符，请重新输入！",
         L"引用修改", 1328},
        {"tab in the angle", 0, 0, 1, L"RoateValue", L"\t45", L"“旋转角度”中含有控制字符或换行符，请重新输入！",
         L"引用修改", 1337},
        {"line feed in an unused move", 0, 1, 1, L"MoveZ", L"1\n", nullptr, nullptr, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CLogic<Page2> logic;
        for (const CRefChangePageRules::TextField& text : Page2::kTexts)
            logic.dx.SetValue(*text.field, std::wstring(text.tick == &Page2::kScale ? L"1.0" : L"0.0"));
        logic.dx.SetValue(Page2::kMove, c.move);
        logic.dx.SetValue(Page2::kScale, c.scale);
        logic.dx.SetValue(Page2::kRotate, c.rotate);
        logic.dx.SetValue(Field(c.field), std::wstring(c.text));
        const int refused = logic.rules.CheckApply(logic.dx);
        if (!c.message)
        {
            EXPECT_EQ(refused, -1);
        }
        else
        {
            ASSERT_GE(refused, 0);
            const CPageRules::ApplyRow& row = logic.rules.GetApplyRow(refused);
            EXPECT_EQ(row.message, c.message);
            EXPECT_EQ(row.caption, c.caption);
            EXPECT_EQ(row.control, c.control);
        }
        EXPECT_EQ(logic.dx.TextValue(Field(c.field)), c.text);
    }
}

// The rules are stored as codes and shown as list indexes; the lists hold
// the text rules in their order. A code the list lacks shows "等于" and
// goes back as 1.
TEST(CXrefPageRulesTest, TheRulesGoBetweenCodesAndIndexes)
{
    struct Case
    {
        int code;
        int index;
        const wchar_t* label;
        int back;
    };
    const Case cases[] = {
        {1, 0, L"等于", 1},   {27, 6, L"包含", 27},        {28, 7, L"不包含", 28}, {21, 8, L"左边等于", 21},
        {24, 11, L"右边不等于", 24}, {25, 12, L"通配符", 25}, {26, 13, L"排除通配符", 26},
        {10, 0, L"等于", 1},  {99, 0, L"等于", 1},         {-1, 0, L"等于", 1},
    };
    EXPECT_EQ(CINMatchingCode::GetCount(TRUE), 14);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        int name = c.code;
        int file = c.code;
        Page1::ConvertMatchMethods(name, file, true);
        EXPECT_EQ(name, c.index);
        EXPECT_EQ(file, c.index);
        EXPECT_EQ(CINMatchingCode::GetLabel(name, TRUE), c.label);
        Page1::ConvertMatchMethods(name, file, false);
        EXPECT_EQ(name, c.back);
        EXPECT_EQ(file, c.back);
    }
}

// A stored radio or list value outside its items shows, and goes back, as
// the nearest item: an operation of -1 strips the path, a type of 5 picks
// by file name.
TEST(CXrefPageRulesTest, AValueOutsideItsItemsIsTheNearest)
{
    struct Case
    {
        const char* name;
        int stored;
        int count;
        int shown;
    };
    const Case cases[] = {
        {"XrefDo -1", -1, 9, 0},       {"XrefDo 9", 9, 9, 8},         {"XrefDo 8", 8, 9, 8},
        {"XrefType 5", 5, 3, 2},       {"XrefType -1", -1, 3, 0},     {"MoveType 2", 2, 2, 1},
        {"RoateDirect 7", 7, 2, 1},    {"rule index 14", 14, 14, 13},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CDataExchange::NearestItem(c.stored, c.count), c.shown);
    }
    EXPECT_EQ(Page1::kOperations.size(), 9u);
    EXPECT_EQ(Page1::kTypes.size(), 3u);
    EXPECT_STREQ(Page1::kOperations[0], L"直接去除文件路径");
    EXPECT_STREQ(Page1::kOperations[8], L"不作任何处理");
    EXPECT_EQ(Page2::kDirections.size(), 2u);
}

// A text longer than the registry reads back is kept to its first 259
// characters, counted as characters.
TEST(CXrefPageRulesTest, ATextKeepsAtMost259Characters)
{
    CLogic<Page1> logic;
    const std::wstring longName(300, L'图');
    logic.dx.SetValue(Page1::kName, longName);
    EXPECT_EQ(logic.dx.TextValue(Page1::kName), longName.substr(0, 259));
    EXPECT_EQ(CDataExchange::MaxText, 259u);
}

// Control characters: below U+0020 only.
TEST(CXrefPageRulesTest, OnlyCharactersBelowBlankAreControls)
{
    EXPECT_TRUE(CTypedText::HasNoControl(L""));
    EXPECT_TRUE(CTypedText::HasNoControl(L" 图 x.dwg　"));
    EXPECT_FALSE(CTypedText::HasNoControl(std::wstring(1, L'\0')));
    EXPECT_FALSE(CTypedText::HasNoControl(L"a\x1f"));
    EXPECT_FALSE(CTypedText::HasNoControl(L"\n"));
}

// The two pages together edit exactly the job's twenty-one values, each on
// one page only: a value the job hands over that no control edits, or a
// control whose field the job does not hand over, fails here.
TEST(CXrefPageRulesTest, ThePagesEditExactlyTheJobsValues)
{
    CLogic<Page1> page1;
    CLogic<Page2> page2;
    CXrefJob job;
    std::set<std::wstring> jobNames;
    for (const CJobSheet::Value& value : job.m_values.Values())
    {
        SCOPED_TRACE(std::string(value.name.begin(), value.name.end()));
        ASSERT_NE(value.field, nullptr);
        EXPECT_NE(page1.dx.Edits(*value.field), page2.dx.Edits(*value.field));
        jobNames.insert(value.name);
    }
    EXPECT_EQ(jobNames.size(), 21u);
    std::set<std::wstring> pageNames;
    std::set<int> ids;
    for (const CDataExchange* dx : {&page1.dx, &page2.dx})
    {
        for (int row = 0;; ++row)
        {
            try
            {
                const CDataExchange::Row& r = dx->GetRow(row);
                pageNames.insert(r.field->Name());
                ids.insert(r.id);
            }
            catch (const std::out_of_range&)
            {
                break;
            }
        }
    }
    EXPECT_EQ(pageNames, jobNames);
    // Radio groups take one row each.
    EXPECT_EQ(ids.size(), 21u);
}
