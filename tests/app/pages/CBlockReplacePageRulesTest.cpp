// The block replacement page's logic without a display: "不作图块替换"
// disables the new block's source, edits are refused with the first failing
// row's message or come back as values, each attribute rule has its two
// lines, and the two pages edit exactly the job's values.
#include "CPageLogic.h"

#include <jobs/CBlockReplaceJob.h>
#include <pages/CBlockReplacePageRules.h>
#include <pages/CRefChangePageRules.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
using Rules = CBlockReplacePageRules;
}

TEST(CBlockReplacePageRulesTest, NotReplacingDisablesTheSource)
{
    for (int notReplace : {0, 1, 2})
    {
        SCOPED_TRACE(notReplace);
        CPageLogic<Rules> logic;
        logic.dx.SetValue(Rules::kNotReplace, notReplace);
        const CRecordedControls controls = logic.Enabling();
        const bool on = notReplace == 0;
        EXPECT_EQ(controls.enabled, (std::map<int, bool>{{1053, on}, {1050, on}, {1051, on}, {1341, on}, {1342, on}}));
        EXPECT_TRUE(controls.shown.empty());
        EXPECT_TRUE(controls.writable.empty());
    }
}

// The file before the new block's name before the blocks looked for; a
// file of 3 characters is refused, one of 4 taken; nothing is trimmed.
TEST(CBlockReplacePageRulesTest, OkRefusesOrHandsBackTheEdits)
{
    struct Case
    {
        const char* name;
        int notReplace;
        const wchar_t* file;
        const wchar_t* block;
        const wchar_t* find;
        const wchar_t* message;
        const wchar_t* caption;
        int control;
    };
    const wchar_t* noFile = L"没有选择新块来源文件，请选择该图形文件！";
    const wchar_t* noBlock = L"没有选择新块名称，请选择该块名称！";
    const wchar_t* noFind = L"没有选择目标块名称，请选择该块名称！";
    const Case cases[] = {
        {"file of 3", 0, L"a.d", L"AA", L"XX", noFile, L"没有文件", 1053},
        {"file of 4", 0, L"a.dw", L"AA", L"XX", nullptr, nullptr, 0},
        {"3 characters, 9 bytes", 0, L"图.d", L"AA", L"XX", noFile, L"没有文件", 1053},
        {"no block", 0, L"/a/b.dwg", L"", L"XX", noBlock, L"没有新块名称", 1050},
        {"file first", 0, L"", L"", L"", noFile, L"没有文件", 1053},
        {"no find name", 0, L"/a/b.dwg", L"AA", L"", noFind, L"没有目标块名称", 1049},
        {"blanks are a name", 0, L"/a/b.dwg", L" ", L" ", nullptr, nullptr, 0},
        {"not replacing needs no source", 1, L"", L"", L"XX", nullptr, nullptr, 0},
        {"not replacing needs a find name", 1, L"", L"", L"", noFind, L"没有目标块名称", 1049},
        {"line feed in the find name", 1, L"", L"", L"X\nX", L"“图块名称作为搜索条件”中含有控制字符或换行符，请重新输入！",
         L"图块替换", 1049},
        {"tab in the file", 0, L"/a/\tb.dwg", L"AA", L"XX", L"“文件名称”中含有控制字符或换行符，请重新输入！", L"图块替换",
         1053},
        {"line feed in the block", 0, L"/a/b.dwg", L"A\n", L"XX", L"“图块名称”中含有控制字符或换行符，请重新输入！",
         L"图块替换", 1050},
        {"line feed in an unused block", 1, L"x\n", L"A\n", L"XX", nullptr, nullptr, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPageLogic<Rules> logic;
        logic.dx.SetValue(Rules::kNotReplace, c.notReplace);
        logic.dx.SetValue(Rules::kFileName, std::wstring(c.file));
        logic.dx.SetValue(Rules::kBlockName, std::wstring(c.block));
        logic.dx.SetValue(Rules::kFindName, std::wstring(c.find));
        logic.ExpectApply(c.message, c.caption, c.control);
        EXPECT_EQ(logic.dx.TextValue(Rules::kFileName), c.file);
        EXPECT_EQ(logic.dx.TextValue(Rules::kBlockName), c.block);
        EXPECT_EQ(logic.dx.TextValue(Rules::kFindName), c.find);
    }
}

TEST(CBlockReplacePageRulesTest, EachAttributeRuleHasItsTwoLines)
{
    EXPECT_EQ(Rules::Explanation(3), L"查找：目标块和替换块同时有一个或没有块属性\n替换：块属性修改和迁移");
    EXPECT_EQ(Rules::Explanation(5), L"查找：目标块和替换块均有多个块属性且属性名称完全相同\n替换：按对应关系替换");
    EXPECT_EQ(Rules::Explanation(6), L"");
    EXPECT_EQ(Rules::Explanation(-1), L"");
    EXPECT_STREQ(Rules::kAttribRules[0].item, L"没有属性,不作处理");
    EXPECT_STREQ(Rules::kAttribRules[5].item, L"完全匹配:转移处理");
    // A stored rule outside the list shows, and goes back, as the nearest.
    EXPECT_EQ(CDataExchange::NearestItem(9, 6), 5);
    EXPECT_EQ(CDataExchange::NearestItem(-2, 6), 0);
}

// A job value no page edits, or a page field the job lacks, fails here.
TEST(CBlockReplacePageRulesTest, ThePagesEditExactlyTheJobsValues)
{
    CPageLogic<Rules> page1;
    CPageLogic<CRefChangePageRules> page2;
    CBlockReplaceJob job;
    std::set<std::wstring> jobNames;
    for (const CJobSheet::Value& value : job.m_values.Values())
    {
        SCOPED_TRACE(std::string(value.name.begin(), value.name.end()));
        ASSERT_NE(value.field, nullptr);
        EXPECT_NE(page1.dx.Edits(*value.field), page2.dx.Edits(*value.field));
        jobNames.insert(value.name);
    }
    EXPECT_EQ(jobNames.size(), 20u);
    std::set<std::wstring> pageNames = page1.FieldNames();
    pageNames.merge(page2.FieldNames());
    EXPECT_EQ(pageNames, jobNames);
}
