// The two sheet-information commands typed at a real cadhost's console: a
// drawing of title-block frames (block references of a 385 x 277 frame)
// with old texts in their information regions, the profile written as the
// jobs write it, and what ezdxf finds in the saved drawing.
#include "CAcDbFixture.h"
#include <base/CCodePage.h>
#include "CCommandRun.h"
#include "CFrameTextFixture.h"
#include <framework/CMOTCmdBase.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using F = CAcDbFixture;

// The values every case starts from: the region, no preset counters.
const std::map<std::string, std::string> kRegion = {
    {"XS", "-100"}, {"YS", "5"}, {"XE", "-5"}, {"YE", "40"}, {"FileCount", "1"}, {"FileIndex", "1"}};

std::string ReadText(const std::string& key, const wchar_t* name)
{
    CMOTCmdBase profile;
    profile.SetCommandKey(CCodePage::Wide(key));
    std::wstring value = L"<none>";
    profile.ReadProfileString(name, value, L"<none>");
    return CCodePage::Utf8(value);
}

// What one run leaves to judge: the host's console output, the folder the run made, and the lines
// the script printed about the saved drawing. Texts() reduces those lines to the space-separated
// "Space:text" list that the cases compare, such as "Model:1 Model:2".
struct CommandRun
{
    std::string output;
    // Set by CCommandRun::Run through its out parameter; the saved drawing is read back from
    // folder + "/drawing.dxf".
    std::string folder;
    std::vector<std::string> lines;   // of frame_texts.py
    std::string Texts() const { return CFrameTextFixture::Texts(lines); }
};

// Each run starts from a new registry, so no profile value of an earlier case reaches this one.
// kRegion is then merged into the case's own values. emplace never overwrites a key that is
// already there, so a case's value wins over the default: a case giving FileIndex keeps it, while
// it still gets XS, YS, XE and YE from kRegion.
CommandRun RunCommand(const std::string& command, const std::string& drawing, std::map<std::string, std::string> values)
{
    CTestEnv::NewRegistry();
    for (const auto& [name, value] : kRegion)
        values.emplace(name, value);
    // The whole profile is written before the host is started, because the command reads these
    // values during the run.
    CFrameTextFixture::WriteProfile(command, values);
    CommandRun run;
    // Empty lines answer the message boxes the command may show, one a
    // frame; at the prompt they do nothing.
    run.output = CCommandRun::Run(drawing, command + "\n\n\n\n", run.folder);
    // The script reads the drawing only after the host has saved it; the test expects its first
    // line to be the audit result.
    run.lines = CCommandRun::Python(CFrameTextFixture::Script(), run.folder + "/drawing.dxf");
    return run;
}

// One row of the parameterized table. frameIndex and doCount are the counters the profile must
// hold after the run. errorCode and errorInfo are checked only for the formula command, and
// errorInfo only as a prefix. olds gives one entry per frame, so three entries move FrameIndex
// from its start of 1 to 4.
struct Case
{
    const char* name;
    const char* command;
    std::vector<std::string> olds;
    std::map<std::string, std::string> values;
    const char* texts;      // what ezdxf finds afterwards
    int frameIndex;
    int doCount;
    int errorCode;          // formula command only
    const char* errorInfo;  // the start of it
};

// The test decides which error values to check by comparing the case's command with kFormula;
// kSymbols is the other command in the table.
const std::string kFormula = "QUT_CJTFXX";
const std::string kSymbols = "QUT_CLTFXX";

// Worked example, "modify skips an empty region": the three frames hold "a", "" and "c", and
// TextType 2 with HasInfo 1 writes only two texts. DoCount is therefore 2 while FrameIndex still
// ends at 4, so the sheet counter counts frames and DoCount counts texts handled. In "the sheet
// counter stops at the largest integer", FrameIndex starts at INT_MAX, both frames get 2147483647,
// and the counter stays at INT_MAX.
const Case kCases[] = {
    {"no frames leave the counters", "QUT_CJTFXX", {}, {{"FrameInfo", "PageIndex()"}, {"FrameIndex", "5"}}, "", 5, 0,
     0, ""},
    {"new texts replace the old ones", "QUT_CJTFXX", {"a", "b", "c"}, {{"FrameInfo", "PageIndex()"}}, "Model:1 Model:2 Model:3",
     4, 3, 0, ""},
    {"text result without its quotes", "QUT_CJTFXX", {"a", "b", "c"},
     {{"FrameInfo", "FilePageIndex()&\"/\"&FilePageCount()"}, {"TextType", "1"}},
     "Model:a Model:b Model:c Model:1/3 Model:2/3 Model:3/3", 4, 3, 0, ""},
    {"the old string carries over", "QUT_CJTFXX", {"one", "", "three"}, {{"FrameInfo", "OldString()&\"!\""}},
     "Model:one! Model:! Model:three!", 4, 3, 0, ""},
    {"modify skips an empty region", "QUT_CJTFXX", {"a", "", "c"},
     {{"FrameInfo", "PageIndex()&\"-\"&FilePageIndex()"}, {"TextType", "2"}, {"HasInfo", "1"}}, "Model:1-1 Model:3-2", 4,
     2, 0, ""},
    {"a text partly outside is not found", "QUT_CJTFXX", {"a", "P"},
     {{"FrameInfo", "PageIndex()"}, {"TextType", "2"}, {"HasInfo", "1"}}, "Model:1 Model:P", 3, 1, 0, ""},
    {"delete counts what it erased", "QUT_CJTFXX", {"a", "", "c"}, {{"FrameInfo", "x"}, {"TextType", "3"}}, "", 4, 2,
     0, ""},
    {"a failing frame keeps its text, the others go on", "QUT_CJTFXX", {"a", "b", "c"},
     {{"FrameInfo", "if(PageIndex()=2,nosuch(1),PageIndex())"}, {"TextType", "2"}, {"HasInfo", "1"}},
     "Model:1 Model:b Model:3", 4, 2, -101, "表达式错误（"},
    {"an unmatched bracket changes nothing", "QUT_CJTFXX", {"a", "b"}, {{"FrameInfo", "(PageIndex()"}}, "Model:a Model:b",
     3, 0, -101, "表达式错误（"},
    {"a line break is no single-line text", "QUT_CJTFXX", {"a", "b"}, {{"FrameInfo", "\"x\"&char(10)&\"y\""}},
     "Model:a Model:b", 3, 0, -100, "文本无法操作"},
    {"a string longer than the drawing holds replaces nothing", "QUT_CJTFXX", {"a", "b"},
     {{"FrameInfo", "rept(\"x\",2050)"}}, "Model:a Model:b", 3, 0, -100, "文本无法操作"},
    {"a string longer than the drawing holds modifies nothing", "QUT_CJTFXX", {"a", "b"},
     {{"FrameInfo", "rept(\"x\",2050)"}, {"TextType", "2"}, {"HasInfo", "1"}, {"EColor", "1"}},
     "Model:a Model:b", 3, 0, -100, "文本无法操作"},
    {"a locked old text stays, the new one is written and no error told", "QUT_CJTFXX", {"a", "L"},
     {{"FrameInfo", "PageIndex()"}}, "Model:L Model:1 Model:2", 3, 2, 0, ""},
    {"a locked text to delete stays without a message, uncounted", "QUT_CJTFXX", {"a", "L", "c"},
     {{"FrameInfo", "x"}, {"TextType", "3"}}, "Model:L", 4, 2, 0, ""},
    {"a locked text to modify is a failure of its frame", "QUT_CJTFXX", {"a", "L"},
     {{"FrameInfo", "PageIndex()"}, {"TextType", "2"}, {"HasInfo", "1"}}, "Model:1 Model:L", 3, 1, -100,
     "文本无法操作"},
    {"symbols write the new text beside a locked old one", "QUT_CLTFXX", {"L", "b"}, {{"FrameInfo", "{ri}"}},
     "Model:L Model:1 Model:2", 3, 2, 0, ""},
    {"a text an earlier frame replaced is not found again", "QUT_CJTFXX", {"a", "=", "b"},
     {{"FrameInfo", "PageIndex()&OldString()"}}, "Model:1a Model:2 Model:3b", 4, 3, 0, ""},
    {"a text an earlier frame modified is modified again", "QUT_CJTFXX", {"a", "="},
     {{"FrameInfo", "PageIndex()&OldString()"}, {"TextType", "2"}, {"HasInfo", "1"}}, "Model:21a", 3, 2, 0, ""},
    {"a corner outside the list touches nothing", "QUT_CJTFXX", {"a", "b"},
     {{"FrameInfo", "PageIndex()"}, {"OrginPoint", "7"}}, "Model:a Model:b", 3, 0, 0, ""},
    {"a mode outside the list touches nothing", "QUT_CJTFXX", {"a", "b"},
     {{"FrameInfo", "PageIndex()"}, {"TextType", "-1"}}, "Model:a Model:b", 3, 0, 0, ""},
    {"the sheet counter stops at the largest integer", "QUT_CJTFXX", {"a", "b"},
     {{"FrameInfo", "PageIndex()"}, {"FrameIndex", "2147483647"}}, "Model:2147483647 Model:2147483647", INT_MAX, 2, 0,
     ""},
    {"paper frames follow model space", "QUT_CJTFXX", {"a", "@p"},
     {{"FrameInfo", "PageIndex()&OldString()"}, {"HasPaper", "1"}}, "Model:1a Layout1:2p", 3, 2, 0, ""},
    {"symbols number the sheets from FrameIndex", "QUT_CLTFXX", {"a", "b", "c"},
     {{"FrameInfo", "{ri}"}, {"FrameIndex", "5"}}, "Model:5 Model:6 Model:7", 8, 3, 0, ""},
    {"symbols number within the drawing", "QUT_CLTFXX", {"a", "b", "c"}, {{"FrameInfo", "{ii}/{ic}"}},
     "Model:1/3 Model:2/3 Model:3/3", 4, 3, 0, ""},
    {"symbols name the drawing and its folder", "QUT_CLTFXX", {"a"}, {{"FrameInfo", "{F}-{S}"}},
     "Model:drawing-a", 2, 1, 0, ""},
    {"symbols modify skips an empty region", "QUT_CLTFXX", {"a", "", "c"},
     {{"FrameInfo", "{ri}.{ii}"}, {"TextType", "2"}, {"HasInfo", "1"}}, "Model:1.1 Model:3.2", 4, 2, 0, ""},
    {"no formula stored changes nothing", "QUT_CJTFXX", {"a", "b"}, {}, "Model:a Model:b", 3, 0, -101,
     "表达式错误（用户输入的表达式为空）"},
    {"no template stored changes nothing", "QUT_CLTFXX", {"a", "b"}, {}, "Model:a Model:b", 3, 0, 0, ""},
    {"no template stored modifies no string", "QUT_CLTFXX", {"a", "b"}, {{"TextType", "2"}, {"HasInfo", "1"}},
     "Model:a Model:b", 3, 0, 0, ""},
    {"no template stored is no matter when the string stays", "QUT_CLTFXX", {"a", "b"},
     {{"TextType", "2"}, {"HasInfo", "0"}}, "Model:a Model:b", 3, 2, 0, ""},
    {"an unmatched brace changes nothing", "QUT_CLTFXX", {"a", "b"},
     {{"FrameInfo", "{ri"}, {"TextType", "2"}, {"HasInfo", "111111111111"}, {"EColor", "1"}}, "Model:a Model:b", 3, 0, 0,
     ""},
};

// Holds no state of its own; each Case is a complete run from a fresh registry.
class CBatFrameTextTest : public ::testing::TestWithParam<Case>
{
};

// Checks, in this order: that the script printed anything, that its audit reports no errors, the
// texts found, both counters, the host's error and save notices in the output, and finally the
// error values chosen by command.
TEST_P(CBatFrameTextTest, WritesTheRegionsAndLeavesTheCounters)
{
    const Case& c = GetParam();
    CommandRun run = RunCommand(c.command, CFrameTextFixture::FrameDrawing(c.olds), c.values);
    // ASSERT ends the case when the script printed nothing, because the next line reads lines[0].
    ASSERT_FALSE(run.lines.empty()) << run.output;
    EXPECT_EQ(run.lines[0], "AUDIT 0") << run.output;
    EXPECT_EQ(run.Texts(), c.texts) << testing::PrintToString(run.lines);
    EXPECT_EQ(CFrameTextFixture::ReadInt(c.command, L"FrameIndex"), c.frameIndex) << run.output;
    EXPECT_EQ(CFrameTextFixture::ReadInt(c.command, L"DoCount"), c.doCount);
    EXPECT_EQ(run.output.find("命令出错"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("已保存"), std::string::npos) << run.output;
    if (std::string(c.command) == kFormula)
    {
        EXPECT_EQ(CFrameTextFixture::ReadInt(c.command, L"ErrorCode"), c.errorCode);
        // rfind(prefix, 0) == 0 holds only when ErrorInfo begins with the expected text. An empty
        // errorInfo matches any value, so the error-free cases check only the code.
        EXPECT_EQ(ReadText(c.command, L"ErrorInfo").rfind(c.errorInfo, 0), 0u) << ReadText(c.command, L"ErrorInfo");
    }
    else
    {
        EXPECT_EQ(ReadText(c.command, L"ErrorInfo"), "<none>");
    }
}

// gtest allows only letters, digits and underscores in test names, so every other byte becomes
// '_'. For example, "no frames leave the counters" becomes "no_frames_leave_the_counters". The
// cast to unsigned char keeps isalnum defined for bytes above 127.
INSTANTIATE_TEST_SUITE_P(Cases, CBatFrameTextTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// Keeps the script's lines that begin with prefix, in their printed order; rfind(prefix, 0) tests
// only position 0.
std::vector<std::string> Lines(const CommandRun& run, const std::string& prefix)
{
    std::vector<std::string> found;
    for (const std::string& line : run.lines)
        if (line.rfind(prefix, 0) == 0)
            found.push_back(line);
    return found;
}

// A new text receives every property: placed by its position on the
// baseline, by its alignment point otherwise, at the region's centre for
// 15; angles are degrees as typed; the style is made once.
TEST(CBatFrameTextPlacement, NewTextsReceiveEveryProperty)
{
    // The properties every row shares; only Align changes from row to row.
    const std::map<std::string, std::string> common = {
        {"FrameInfo", "PageIndex()"}, {"TextType", "1"}, {"AX", "-60"}, {"AY", "12"}, {"AZ", "0"},
        {"High", "4"}, {"Fact", "0.7"}, {"Roat", "90"}, {"Obql", "15"}, {"ELayer", "NOTE"}, {"EColor", "3"},
        {"Style", "HZ"}, {"Font", "txt.shx,hztxt.shx"}};
    struct Row
    {
        int align;
        const char* placement;   // alignment name and point of frame 2 (x 500)
    };
    // The expected points fit offsets from the frame's right edge. Frame 2 sits at x 500 and is
    // 385 wide, so its edge is at 885, and AX -60 gives 825. XS -100 and XE -5 give 785 and 880,
    // the two points of the ALIGNED row. With YS 5 and YE 40, the region's centre is 832.5, 22.5,
    // the point of Align 15.
    const Row rows[] = {
        {0, "LEFT|825.000000,12.000000,0.000000"},
        {10, "MIDDLE_CENTER|825.000000,12.000000,0.000000"},
        {15, "MIDDLE_CENTER|832.500000,22.500000,0.000000"},
        {3, "ALIGNED|785.000000,12.000000,0.000000>880.000000,12.000000,0.000000"},
    };
    // Each row is a separate run with a new registry and drawing, so the style check counts only
    // that run's styles.
    for (const Row& row : rows)
    {
        std::map<std::string, std::string> values = common;
        values["Align"] = std::to_string(row.align);
        CommandRun run = RunCommand(kFormula, CFrameTextFixture::FrameDrawing({"", ""}), values);
        // Two empty regions give two new texts; texts[1] is frame 2's, whose position the row
        // gives.
        std::vector<std::string> texts = Lines(run, "TEXT|");
        ASSERT_EQ(texts.size(), 2u) << run.output;
        // Field order after the point: height 4, rotation 90, oblique 15, width factor 0.7, then
        // layer, colour and style.
        EXPECT_EQ(texts[1], std::string("TEXT|Model|2|") + row.placement +
                                "|4.000000|90.000000|15.000000|0.700000|NOTE|3|HZ")
            << row.align;
        // Exactly one HZ style line after two texts shows the style was made once. The Font value
        // "txt.shx,hztxt.shx" is split at its comma into the main and the big font.
        std::vector<std::string> styles = Lines(run, "STYLE|HZ|");
        EXPECT_EQ(styles, std::vector<std::string>{"STYLE|HZ|txt.shx|hztxt.shx|"}) << row.align;
        EXPECT_EQ(Lines(run, "AUDIT"), std::vector<std::string>{"AUDIT 0"});
    }
    // A further run that gives Style but no Font, to see the font a new style then receives.
    CommandRun run = RunCommand(kFormula, CFrameTextFixture::FrameDrawing({"", ""}), {{"FrameInfo", "1"}, {"TextType", "1"}, {"Style", "SONG"}});
    // The typeface, in the escapes of a drawing whose code page cannot hold it.
    EXPECT_EQ(Lines(run, "STYLE|SONG|"), std::vector<std::string>{"STYLE|SONG|txt||\\U+5B8B\\U+4F53"})
        << testing::PrintToString(run.lines);
    EXPECT_EQ(Lines(run, "TEXT|").size(), 2u);
}
}

namespace
{
// Counts occurrences that may overlap, because the search restarts one byte after each hit:
// Count("aaa", "aa") is 2.
size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The template's error shows in the host's box, once a frame; the formula
// command reports through its profile and shows none.
TEST(CBatFrameTextMessages, TemplateErrorsShowInTheHostsBoxes)
{
    // Two frames with an unmatched brace must raise the template error box once per frame, so its
    // text appears twice.
    CommandRun run = RunCommand(kSymbols, CFrameTextFixture::FrameDrawing({"a", "b"}), {{"FrameInfo", "{ri"}});
    EXPECT_EQ(Count(run.output, "[语法错误] '{'找不到匹配的'}'，请检查后重试！"), 2u) << run.output;
    EXPECT_EQ(run.Texts(), "Model:a Model:b");
    // A formula error must leave no message box, so the box's answer prompt must not appear at
    // all, and both old texts stay.
    run = RunCommand(kFormula, CFrameTextFixture::FrameDrawing({"a", "b"}), {{"FrameInfo", "(1"}});
    EXPECT_EQ(Count(run.output, "回答"), 0u) << run.output;
    EXPECT_EQ(run.Texts(), "Model:a Model:b");
    // An empty template is said once, on the command line, not in a box.
    run = RunCommand(kSymbols, CFrameTextFixture::FrameDrawing({"a", "b"}), {});
    EXPECT_EQ(Count(run.output, "文本信息内容为空，图框中的文本没有处理。"), 1u) << run.output;
    EXPECT_EQ(Count(run.output, "回答"), 0u) << run.output;
}
}
