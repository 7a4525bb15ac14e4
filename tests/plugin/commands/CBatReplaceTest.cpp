/*
 * Tests the text replace command QUT_THWBNR against drawings built by make_texts.py. Each run
 * starts from a fresh registry: WriteProfile sets the search pair and defaults, and then the
 * case's params and any extra texts override them. Replace runs the host, reads back the Count the
 * command stored, and has changed_texts.py list every text that differs between drawing.bak and
 * drawing.dxf. The parameterized test checks every case on every drawing in kDrawings. The fixed
 * tests cover unreadable replacements, undecodable or unassigned bytes, odd model space names and
 * corpus files counted by ezdxf.
 */
#include "CAcDbFixture.h"
#include <base/CCodePage.h>
#include "CCommandRun.h"
#include <framework/CMOTCmdBase.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace
{
// A profile integer written after the defaults, so it replaces Case or ModeSpace when it names
// them.
struct Param
{
    const char* name;
    int value;
};

struct Case
{
    const char* name;
    const char* old1;
    const char* new1;
    std::vector<Param> params;   // beside the case's defaults below
    // The Count the command must leave in its profile, which can differ from the number of changed
    // lines: "whole text with the same replacement counts" expects 2 with nothing changed.
    int count;
    // What changed, as changed_texts.py lists it (sorted, GBK and UTF-8 alike).
    std::vector<std::string> changed;
};

// The fixture's multiline text with its format codes, from which the expected MTEXT lines are
// built.
const char* const kMText = "第一行 P1\\P{\\fSimSun|b0|i0|c134|p2;图名}\\H2.5;高 \\S1/2; <1>";

// Replaces every occurrence and resumes after the inserted text, so a replacement that contains
// from cannot loop. It also rewrites codes, which is why the "1" case spells its MTEXT out by
// hand: MText("1", "9") would turn c134 and \S1/2 too.
std::string MText(const std::string& from, const std::string& to)
{
    std::string text = kMText;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return "MTEXT " + text;
}

// Every row runs on every drawing of kDrawings, so a row's count and changed lines must hold for
// each of them.
const Case kCases[] = {
    {"every kind everywhere",
     "图名",
     "标题",
     {},
     6,
     {"ATTDEF 标题 P1", "ATTRIB 标题 P1", MText("图名", "标题"), "TEXT 块内标题", "TEXT 标题 P1", "TEXT 标题 纸"}},
    {"P leaves the paragraph code",
     "P",
     "Q",
     {},
     4,
     {"ATTDEF 图名 Q1", "ATTRIB 图名 Q1", MText("P1", "Q1"), "TEXT 图名 Q1"}},
    {"1 leaves stacks and font codes",
     "1",
     "9",
     {},
     7,
     {"ATTDEF A9", "ATTDEF 图名 P9", "ATTRIB A9", "ATTRIB 图名 P9",
      "MTEXT 第一行 P9\\P{\\fSimSun|b0|i0|c134|p2;图名}\\H2.5;高 \\S1/2; <9>", "TEXT %%c900 H9", "TEXT 图名 P9"}},
    {"H leaves the height code", "H", "Z", {}, 1, {"TEXT %%c100 Z1"}},
    {"< is plain in multiline text, a code in overrides", "<", "(", {}, 1, {MText("<1>", "(1>")}},
    {"a brace is never replaced", "{", "(", {}, 0, {}},
    {"a whole %% code is replaced", "%%c", "%%132", {}, 1, {"TEXT %%132100 H1"}},
    {"the dimension's block follows its override", "长度", "宽度", {}, 1,
     {"DIMENSION 宽度<>毫米", "MTEXT 宽度<>毫米"}},
    {"whole texts", "A1", "B2", {{"Case", 1}}, 2, {"ATTDEF B2", "ATTRIB B2"}},
    {"whole text with the same replacement counts", "A1", "A1", {{"Case", 1}}, 2, {}},
    {"an attribute failing the layer goes on with the next", "1", "9", {{"HasLayer", 1}}, 2,
     {"ATTRIB A9", "TEXT 图名 P9"}},
    {"paper layouts only", "图名", "标题", {{"ModeSpace", 2}, {"Block", 0}}, 1, {"TEXT 标题 纸"}},
    {"model space only, no blocks", "图名", "标题", {{"ModeSpace", 1}, {"Block", 0}}, 3,
     {"ATTRIB 标题 P1", MText("图名", "标题"), "TEXT 标题 P1"}},
    {"no space and no block", "图名", "标题", {{"ModeSpace", 0}, {"Block", 0}}, 0, {}},
    {"case-blind search keeps the rest", "h1", "x", {{"Alpha", 0}}, 1, {"TEXT %%c100 x"}},
    {"height filter", "图名", "标题", {{"HasTextHeigh", 1}, {"HASMTEXT", 0}}, 3,
     {"TEXT 块内标题", "TEXT 标题 P1", "TEXT 标题 纸"}},
    {"dimensions only", "毫米", "mm", {{"HASTEXT", 0}, {"HASMTEXT", 0}, {"HASATTRIBUTE", 0}}, 1,
     {"DIMENSION 长度<>mm", "MTEXT 长度<>mm"}},
};

using Drawing = CCommandRun::Drawing;
const auto& kDrawings = CCommandRun::kDrawings;

// Lets gtest print a failing parameter as its name alone.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class CBatReplaceTest : public ::testing::TestWithParam<std::tuple<Drawing, Case>>
{
protected:
    // Builds the drawing's text fixture with make_texts.py.
    static std::string Made(const Drawing& drawing) { return CCommandRun::Made("texts/make_texts.py", drawing); }
};

void WriteProfile(const Case& c)
{
    CMOTCmdBase profile;
    profile.SetCommandKey(L"QUT_THWBNR");
    profile.WriteProfileString(L"OSTR1", CCodePage::Wide(c.old1));
    profile.WriteProfileString(L"NSTR1", CCodePage::Wide(c.new1));
    profile.WriteProfileInt(L"Case", 0);
    profile.WriteProfileInt(L"ModeSpace", 3);
    // Every case searches with this layer name in its profile. Only the HasLayer row turns the
    // layer filter on, and then an attribute that fails it is skipped.
    profile.WriteProfileString(L"Layer", L"注释");
    for (const Param& p : c.params)
        profile.WriteProfileInt(CCodePage::Wide(p.name), p.value);
}

using Texts = std::vector<std::pair<std::wstring, std::wstring>>;

// Runs the command on the drawing with the case's profile and the texts
// beside it: Count, and the lines changed_texts.py prints for the saved
// drawing.
int Replace(const std::string& original, const Case& c, std::vector<std::string>& lines, const Texts& texts = {},
            std::string* log = nullptr)
{
    CTestEnv::NewRegistry();
    WriteProfile(c);
    // Written after WriteProfile, so a text here such as NSTR1 replaces the case's own.
    CMOTCmdBase writer;
    writer.SetCommandKey(L"QUT_THWBNR");
    for (const auto& [name, value] : texts)
        writer.WriteProfileString(name, value);
    std::string folder;
    const std::string output = CCommandRun::Run(original, "QUT_THWBNR", folder);
    if (log)
        *log = output;
    EXPECT_EQ(output.find("命令出错"), std::string::npos) << output;
    CMOTCmdBase profile;
    profile.SetCommandKey(L"QUT_THWBNR");
    // Stays -1 when the command stores no Count, which no case expects.
    int count = -1;
    profile.ReadProfileInt(L"Count", count, -1);
    // Given the backup and the saved drawing, the script prints the saved drawing's audit and then
    // one line per text that differs between them.
    lines = CCommandRun::Python(CTestEnv::DataFile("texts/changed_texts.py"),
                                {folder + "/drawing.bak", folder + "/drawing.dxf"});
    return count;
}

std::vector<std::string> Expected(const Case& c)
{
    // The expected audit line comes first; the case's lines follow in the script's sorted order.
    std::vector<std::string> expected = {"AUDIT 0"};
    expected.insert(expected.end(), c.changed.begin(), c.changed.end());
    return expected;
}

TEST_P(CBatReplaceTest, ChangesWhatMatchesAndNothingElse)
{
    const auto& [drawing, c] = GetParam();
    const std::string original = Made(drawing);
    ASSERT_FALSE(original.empty());
    std::vector<std::string> lines;
    EXPECT_EQ(Replace(original, c, lines), c.count);
    EXPECT_EQ(lines, Expected(c));
}

// A replacement too long to read never becomes "", which would delete every
// hit: its pair is left out, the others still work.
TEST_F(CBatReplaceTest, AnUnreadableReplacementLeavesItsPairOut)
{
    // The 300-character NSTR1 replaces the first case's replacement. Pair 2 turns P1 into Q1, so
    // the result is exactly kCases[1]'s changes and count of 4.
    const Texts texts = {{L"NSTR1", std::wstring(300, L'x')}, {L"OSTR2", L"P1"}, {L"NSTR2", L"Q1"}};
    std::vector<std::string> lines;
    std::string log;
    EXPECT_EQ(Replace(Made(kDrawings[0]), kCases[0], lines, texts, &log), 4);
    EXPECT_NE(log.find("NSTR1无法读取（超过259个字符），第1组替换不执行"), std::string::npos) << log;
    // Nothing in the log says the default was used in place of the unreadable text.
    EXPECT_EQ(log.find("用默认值"), std::string::npos) << log;
    EXPECT_EQ(lines, Expected(kCases[1]));
}

// A byte GBK cannot read in the paper layout's text "图名 纸": that text is
// skipped, uncounted and left byte for byte, the others are replaced.
TEST_F(CBatReplaceTest, ATextThatDoesNotDecodeIsNeverWritten)
{
    std::string original = Made(kDrawings[0]);
    const std::string paper = "\xcd\xbc\xc3\xfb \xd6\xbd";
    // The text is a line of its own in the DXF, so the newlines around it pin the match to that
    // value.
    const size_t at = original.find("\n" + paper + "\n");
    ASSERT_NE(at, std::string::npos);
    // at + 1 skips the newline, and paper.size() - 2 lands before the final two bytes, so 0xff
    // breaks the last character's encoding.
    original.insert(at + 1 + paper.size() - 2, "\xff");
    Case c = kCases[0];
    c.count = 5;
    // The dropped line is the paper text, the last of kCases[0]'s changes, and the count falls
    // from 6 to 5.
    c.changed.pop_back();
    std::vector<std::string> lines;
    EXPECT_EQ(Replace(original, c, lines), c.count);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()),
              std::vector<std::string>(c.changed.begin(), c.changed.end()));
}

// Byte 0x98 stands for no character in CP1251: the text is read as Windows
// reads it, found by the search, and written back with the byte.
TEST_F(CBatReplaceTest, AByteTheCodePageLeavesUnassignedIsSearchedAndKept)
{
    CAcDbFixture::Drawing drawing;
    drawing.model = CAcDbFixture::Text(0, 0, 2.5, "AB\x98" "CD");
    std::string original = CAcDbFixture::R2000(drawing);
    const size_t page = original.find("ANSI_1252");
    ASSERT_NE(page, std::string::npos);
    // Nine characters, the whole "ANSI_1252", become ANSI_1251, so the drawing declares the other
    // code page.
    original.replace(page, 9, "ANSI_1251");
    std::string folder;
    const std::string log =
        CCommandRun::Run(original, "QUT_THWBNR", {{"Case", 0}, {"ModeSpace", 3}}, {{"OSTR1", "AB"}, {"NSTR1", "XY"}}, folder);
    CMOTCmdBase profile;
    profile.SetCommandKey(L"QUT_THWBNR");
    int count = -1;
    profile.ReadProfileInt(L"Count", count, -1);
    EXPECT_EQ(count, 1) << log;
    const std::string saved = CTestEnv::ReadFile(folder + "/drawing.dxf");
    // The byte after XY must survive unchanged, ending the line with CR LF.
    EXPECT_NE(saved.find("\nXY\x98" "CD\r\n"), std::string::npos);
    EXPECT_EQ(saved.find("AB\x98"), std::string::npos);
}

// R13 and R14 files spell model space "*MODEL_SPACE".
TEST_F(CBatReplaceTest, ModelSpaceIsFoundWhateverItsSpelling)
{
    std::string original = Made(kDrawings[1]);
    size_t renamed = 0;
    // The search resumes at the same position: once the replacement is there it no longer matches,
    // because find is case-sensitive.
    for (size_t at = original.find("*Model_Space"); at != std::string::npos; at = original.find("*Model_Space", at))
    {
        original.replace(at, 12, "*MODEL_SPACE");
        ++renamed;
    }
    // Guards against a drawing without the name, where the test would prove nothing.
    ASSERT_GT(renamed, 0u);
    std::vector<std::string> lines;
    EXPECT_EQ(Replace(original, kCases[0], lines), kCases[0].count);
    EXPECT_EQ(lines, Expected(kCases[0]));
}

// LibreDWG's R14 example names model space's record and BLOCK "*U": its
// texts are found all the same.
TEST_F(CBatReplaceTest, ModelSpaceIsFoundThroughTheOwnerOfItsEntities)
{
    using F = CAcDbFixture;
    F::Drawing d;
    d.model = F::Join({F::Text(0, 0, 2.5, "AB 1"), F::Text(0, 10, 2.5, "AB 2")});
    d.paper = F::Text(0, 0, 2.5, "AB 3");
    const std::string original = F::MisnamedSpaces(F::R2000(d), F::Spaces::kNoLayouts);
    // Model space only and no blocks, so "AB 3" in the paper layout stays and the count is 2.
    const Case c{"model space only", "AB", "CD", {{"ModeSpace", 1}, {"Block", 0}}, 2, {}};
    std::vector<std::string> lines;
    EXPECT_EQ(Replace(original, c, lines), 2);
    const std::string path = CTestEnv::NewFolder("owned") + "/owned.dxf";
    CTestEnv::WriteFile(path, original);
    // Passing the unchanged file as both inputs yields only its audit line, the first line
    // expected from the misnamed drawing.
    const std::vector<std::string> audit =
        CCommandRun::Python(CTestEnv::DataFile("texts/changed_texts.py"), {path, path});
    ASSERT_EQ(audit.size(), 1u) << testing::PrintToString(audit);
    EXPECT_EQ(lines, (std::vector<std::string>{audit[0], "TEXT CD 1", "TEXT CD 2"}));
}

// Drawings of other programs: as many texts changed as ezdxf finds holding
// the word, and nothing else.
TEST_F(CBatReplaceTest, CorpusCountsMatchAnIndependentReader)
{
    const std::string corpus = CTestEnv::CorpusDir();
    if (corpus.empty())
        GTEST_SKIP() << "no corpus";
    const std::pair<const char*, const char*> files[] = {
        {"gdsestimating__dxf-parser__api-cw750-details.dxf", "DETAIL"},
        {"jscad__sample-files__floorplan.dxf", "MIN"},
        {"mozman__ezdxf__text.dxf", "VALUE"},
    };
    for (const auto& [file, word] : files)
    {
        const std::string path = corpus + "/dxf/" + file;
        const std::vector<std::string> counted =
            CCommandRun::Python(CTestEnv::DataFile("texts/count_word.py"), {path, word});
        const std::vector<std::string> audit =
            CCommandRun::Python(CTestEnv::DataFile("texts/changed_texts.py"), {path, path});
        ASSERT_EQ(counted.size(), 1u) << testing::PrintToString(counted);
        ASSERT_EQ(audit.size(), 1u) << testing::PrintToString(audit);
        // Each word becomes "#", so every changed text must then contain it.
        const Case c{file, word, "#", {}, 0, {}};
        std::vector<std::string> lines;
        const int count = Replace(CTestEnv::ReadFile(path), c, lines);
        EXPECT_EQ(std::to_string(count), counted[0]) << file;
        ASSERT_FALSE(lines.empty()) << file;
        EXPECT_EQ(lines[0], audit[0]) << file;
        // One changed line per counted text, plus the audit line.
        EXPECT_EQ(lines.size(), static_cast<size_t>(count) + 1) << file << testing::PrintToString(lines);
        for (size_t i = 1; i < lines.size(); ++i)
            EXPECT_NE(lines[i].find('#'), std::string::npos) << file << ": " << lines[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CBatReplaceTest, testing::Combine(testing::ValuesIn(kDrawings), testing::ValuesIn(kCases)),
                         [](const testing::TestParamInfo<std::tuple<Drawing, Case>>& info) {
                             // Joins drawing and case names so each combination gets a unique test
                             // name.
                             return CCommandRun::TestName(std::get<0>(info.param).name) + "_" +
                                    CCommandRun::TestName(std::get<1>(info.param).name);
                         });
}
