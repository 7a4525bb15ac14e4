// The run-command dialog's rules without a display: what the load tick
// enables, what OK refuses, and which chosen support files are taken.
#include <pages/CRunCommandRules.h>
#include <ui/CPageControls.h>
#include <ui/CPageRules.h>
#include <ui/CPageValues.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
// Page values kept in two maps. A text that was never set reads as its integer in decimal, so with
// ints {LoadFile: 1} and no text, GetText(L"LoadFile") gives L"1". SetText writes back into texts,
// which is how a test sees what CheckApply leaves in a field.
class CMapValues : public CPageValues
{
public:
    std::wstring GetText(const std::wstring& field) const override
    {
        auto it = texts.find(field);
        return it == texts.end() ? std::to_wstring(GetInt(field)) : it->second;
    }
    void SetText(const std::wstring& field, const std::wstring& text) override { texts[field] = text; }
    int GetInt(const std::wstring& field) const override
    {
        auto it = ints.find(field);
        // An integer that was never set reads 0, so any field the rules ask for that Values does
        // not set counts as unticked.
        return it == ints.end() ? 0 : it->second;
    }

    std::map<std::wstring, int> ints;
    std::map<std::wstring, std::wstring> texts;
};

// Keeps only the enabling calls. Show and writable calls are dropped, so the first test compares
// the enabled map alone.
class CEnabled : public CPageControls
{
public:
    void EnableControl(int id, bool enable) override { enabled[id] = enable; }
    void ShowControl(int, bool) override {}
    void SetControlWritable(int, bool) override {}

    std::map<int, bool> enabled;
};

// SaveFile is fixed at 1 because none of these rules depend on it.
CMapValues Values(int loadFile, const std::wstring& fileName, const std::wstring& command)
{
    CMapValues values;
    values.ints = {{L"LoadFile", loadFile}, {L"SaveFile", 1}};
    values.texts = {{L"FileName", fileName}, {L"Command", command}};
    return values;
}
}

TEST(CRunCommandRulesTest, TheLoadTickEnablesTheFileAndItsButtonOnly)
{
    CPageRules rules;
    CRunCommandRules::AddRules(rules);
    for (int load : {0, 1})
    {
        CEnabled controls;
        rules.ApplyEnabling(Values(load, L"/tmp/a.lsp", L"X"), controls);
        // An exact map for both tick states, so the rules must touch exactly these two controls
        // and no others.
        EXPECT_EQ(controls.enabled, (std::map<int, bool>{{CRunCommandRules::IDC_FILENAME, load == 1},
                                                         {CRunCommandRules::IDC_CHOOSE, load == 1}}));
    }
}

// The first refusing row, the control it puts the user back into, and the
// command as OK leaves it.
TEST(CRunCommandRulesTest, OkTrimsTheCommandAndRefusesWhatCannotRun)
{
    const struct
    {
        int load;
        const wchar_t* file;
        const wchar_t* command;
        int refused;          // -1: taken
        // The id of the control the refusing row sends the user back to; 0 where the command is
        // taken.
        int control;
        const wchar_t* kept;  // the command after the rules
    } cases[] = {
        {0, L"", L"  RVZ  ", -1, 0, L"RVZ"},
        {0, L"", L"ZOOM E", -1, 0, L"ZOOM E"},
        {0, L"", L"(command \"ZOOM\" \"E\")", -1, 0, L"(command \"ZOOM\" \"E\")"},
        {0, L"", L"", 0, CRunCommandRules::IDC_COMMAND, L""},
        {0, L"", L"   ", 0, CRunCommandRules::IDC_COMMAND, L""},
        {0, L"", L"\u3000\t", 0, CRunCommandRules::IDC_COMMAND, L""},
        // A line end at either end is only padding; inside, it splits the line.
        {0, L"", L"RVZ\n", -1, 0, L"RVZ"},
        {0, L"", L"ZOOM\nE", 1, CRunCommandRules::IDC_COMMAND, L"ZOOM\nE"},
        {0, L"", L"ZOOM\r\nE", 1, CRunCommandRules::IDC_COMMAND, L"ZOOM\r\nE"},
        {0, L"", L"ZOOM\tE", 1, CRunCommandRules::IDC_COMMAND, L"ZOOM\tE"},
        {0, L"", L"A\x1b B", 1, CRunCommandRules::IDC_COMMAND, L"A\x1b B"},
        {0, L"", L"A\x7f", 1, CRunCommandRules::IDC_COMMAND, L"A\x7f"},
        {0, L"", L"A\x85", 1, CRunCommandRules::IDC_COMMAND, L"A\x85"},
        // Ticked without a file: the command runs without loading.
        {1, L"", L"RVZ", -1, 0, L"RVZ"},
        {1, L"/tmp/看全 1.lsp", L"RVZ", -1, 0, L"RVZ"},
        {1, L"/tmp/a\".lsp", L"RVZ", 2, CRunCommandRules::IDC_CHOOSE, L"RVZ"},
        {1, L"/tmp/a\\b.lsp", L"RVZ", 2, CRunCommandRules::IDC_CHOOSE, L"RVZ"},
        {1, L"/tmp/a\nb.lsp", L"RVZ", 2, CRunCommandRules::IDC_CHOOSE, L"RVZ"},
        // Unticked, a file that is not loaded is not checked.
        {0, L"/tmp/a\".lsp", L"RVZ", -1, 0, L"RVZ"},
    };
    CPageRules rules;
    CRunCommandRules::AddRules(rules);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.load << " [" << c.file << "] [" << c.command << "]");
        CMapValues values = Values(c.load, c.file, c.command);
        // CheckApply returns the index of the first refusing row, or -1 if none refuses. The
        // expected indexes (0 for a blank command, 1 for a control character in it, 2 for an
        // unsafe file) fix the row order: an empty command is reported as blank before anything
        // else is checked.
        const int refused = rules.CheckApply(values);
        EXPECT_EQ(refused, c.refused);
        EXPECT_EQ(values.texts[L"Command"], c.kept);
        // No rule ever rewrites the file name, whether the case is taken or refused.
        EXPECT_EQ(values.texts[L"FileName"], c.file);
        if (refused < 0)
            continue;
        const CPageRules::ApplyRow& row = rules.GetApplyRow(refused);
        EXPECT_EQ(row.control, c.control);
        EXPECT_EQ(row.caption, L"批量运行命令");
        EXPECT_FALSE(row.message.empty());
    }
    // The message texts are checked once here, on row 0 (blank) and row 1 (split line), rather
    // than in every case.
    CMapValues blank = Values(0, L"", L" ");
    EXPECT_EQ(rules.GetApplyRow(rules.CheckApply(blank)).message, L"请输入要运行的命令。");
    CMapValues split = Values(0, L"", L"A\nB");
    EXPECT_EQ(rules.GetApplyRow(rules.CheckApply(split)).message,
              L"命令中不能含有换行符等控制字符，请在一行中输入命令。");
}

TEST(CRunCommandRulesTest, AChosenFileMustBeNamedByTheLoadAndFitTheProfile)
{
    const std::wstring unsafe =
        L"加载文件的路径中不能含有双引号（\"）、反斜杠（\\）或控制字符，AutoCAD无法按此路径加载，请选择其他文件。";
    const std::wstring tooLong = L"加载文件的路径超过259个字符，无法保存，请选择路径较短的文件。";
    // One slash, 254 characters and ".lsp" make exactly 259 characters, the longest path taken;
    // adding "x" makes 260, which draws the too-long message.
    const std::wstring longest = L"/" + std::wstring(254, L'甲') + L".lsp";
    ASSERT_EQ(longest.size(), 259u);
    const struct
    {
        std::wstring path;
        std::wstring problem;
    } cases[] = {
        {L"/tmp/rvz.lsp", L""},
        {L"/tmp/紫檀 100%/工具.arx", L""},
        {L"/tmp/it's.fas", L""},
        {longest, L""},
        {longest + L"x", tooLong},
        {L"/tmp/a\".lsp", unsafe},
        {L"/tmp/a\\b.lsp", unsafe},
        {L"/tmp/a\nb.lsp", unsafe},
        {L"/tmp/a\tb.lsp", unsafe},
        {L"/tmp/a\x1b.lsp", unsafe},
        {L"/tmp/a\x7f.lsp", unsafe},
        {L"/tmp/a\x9f.lsp", unsafe},
        {L"/tmp/a\xa0.lsp", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CRunCommandRules::ChosenFileProblem(c.path), c.problem) << testing::PrintToString(c.path);
}
