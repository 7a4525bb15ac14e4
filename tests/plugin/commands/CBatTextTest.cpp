/*
 * Runs the text-editing command named by kTextProfile in the host, once for each drawing paired
 * with each row of kCases. For every run it checks TotalCount, EditCount and the changed records
 * list_changes.py reports. Rows give only the profile values beside the defaults. CCommandRun
 * checks them against the schema, writes them to a fresh registry and runs the command followed by
 * QSAVE; Edit then reads the two counts back from that registry. Two further tests reuse the
 * fixture on one drawing: one gives new values too long to read, the other a drawing whose
 * model-space block is spelt in capitals.
 */
#include "CCommandRun.h"
#include <framework/CMOTCmdBase.h>
#include <shared/TextProfile.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace
{
// One row: the profile values, the expected counts of texts found and edited, and the records
// expected to change.
struct Case
{
    const char* name;
    // Profile values beside the defaults; numbers that are not flags or
    // colours go as texts, as the job writes them.
    CCommandRun::Ints ints;
    CCommandRun::Texts texts;
    // total is compared with TotalCount and edited with EditCount; a row whose new value is
    // refused still finds its text, as in 1 and 0.
    int total;
    int edited;
    // Order is free, since Expected sorts these lines before comparing.
    std::vector<std::string> changed;   // as list_changes.py prints them
};

// The fixture's text "ABC" with the changes asked for.
const char* const kAbc = "TEXT ABC|WALL|256|Standard|2.5|1.0|0.0|0.0|0.0";

// Returns kAbc with the first occurrence of from replaced by to, or "?" when from is absent, so a
// mistyped pattern fails the row instead of matching. A pattern carries a neighbour where a value
// repeats: Abc("|1.0|0.0|", "|1.0|-84.9|") turns |2.5|1.0|0.0|0.0|0.0 into |2.5|1.0|-84.9|0.0|0.0,
// touching only the field after the width factor.
std::string Abc(const char* from, const char* to)
{
    std::string text = kAbc;
    const size_t at = text.find(from);
    return at == std::string::npos ? "?" : text.replace(at, std::string(from).size(), to);
}

// A new record changes its table's head too.
const char* const kNewRecord = "OTHER ?";
// Switches the content rule off, so the row's other rules decide alone.
const std::pair<const char*, int> kNoContent = {"HasTextContent", 0};
// Sets the content rule to ABC; rows using it find the single text ABC, so each counts a total of
// 1.
const std::pair<const char*, const char*> kAbcOnly = {"TextContentValue", "ABC"};

// Each row runs on every drawing, so its counts and lines must hold for all of them; a row that
// makes a layer or style expects the new record, the changed text and kNewRecord.
const Case kCases[] = {
    {"defaults find the empty text and change nothing", {}, {}, 1, 0, {}},
    {"content is case-sensitive", {{"EditTextColor", 1}, {"NewTextColor", 3}}, {{"TextContentValue", "abc"}}, 0, 0,
     {}},
    {"layer is case-blind", {kNoContent, {"HasTextLayer", 1}, {"EditTextColor", 1}, {"NewTextColor", 3}},
     {{"TextLayerValue", "wall"}}, 1, 1, {Abc("|256|", "|3|")}},
    {"a missing layer without its option is no change", {{"EditTextLayer", 1}},
     {kAbcOnly, {"NewTextLayer", "新层"}}, 1, 0, {}},
    {"a missing layer is made with its colour", {{"EditTextLayer", 1}, {"AutoCreateLayer", 1}, {"NewLayerColor", 5}},
     {kAbcOnly, {"NewTextLayer", "新层"}}, 1, 1, {"LAYER 新层|5", Abc("|WALL|", "|新层|"), kNewRecord}},
    {"a layer name AutoCAD refuses is no change", {{"EditTextLayer", 1}, {"AutoCreateLayer", 1}},
     {kAbcOnly, {"NewTextLayer", "甲|乙"}}, 1, 0, {}},
    {"a height of 0 is no change", {{"EditTextHeigh", 1}}, {kAbcOnly, {"NewTextHeigh", "0"}}, 1, 0, {}},
    {"a height of 0.001 is set", {{"EditTextHeigh", 1}}, {kAbcOnly, {"NewTextHeigh", "0.001"}}, 1, 1,
     {Abc("|2.5|", "|0.001|")}},
    {"a width factor of 0.01 is no change", {{"EditTextFactor", 1}}, {kAbcOnly, {"NewTextFactor", "0.01"}}, 1, 0, {}},
    {"a width factor of 0.011 is set", {{"EditTextFactor", 1}}, {kAbcOnly, {"NewTextFactor", "0.011"}}, 1, 1,
     {Abc("|1.0|", "|0.011|")}},
    {"an oblique angle of 85 is no change", {{"EditTextOblique", 1}}, {kAbcOnly, {"NewTextOblique", "85"}}, 1, 0,
     {}},
    {"an oblique angle of -84.9 is set as typed", {{"EditTextOblique", 1}}, {kAbcOnly, {"NewTextOblique", "-84.9"}},
     1, 1, {Abc("|1.0|0.0|", "|1.0|-84.9|")}},
    {"a rotation of 450 is set unreduced", {{"EditTextRoate", 1}}, {kAbcOnly, {"NewTextRoate", "450"}}, 1, 1,
     {Abc("|0.0|0.0|0.0", "|0.0|450.0|0.0")}},
    {"a rotation rule of 90 finds the texts stored at 90",
     {kNoContent, {"HasTextRoate", 1}, {"EditTextThickness", 1}}, {{"TextRoateValue", "90"}, {"NewTextThickness", "2"}},
     2, 2, {"TEXT 块内|0|256|Standard|2.5|1.0|0.0|90.0|2.0", "TEXT 标题|注释|1|汉字|3.5|1.0|0.0|90.0|2.0"}},
    {"a colour rule", {kNoContent, {"HasTextColor", 1}, {"TextColorValue", 1}, {"EditTextContent", 1}},
     {{"NewTextContent", "新标题"}}, 1, 1, {"TEXT 新标题|注释|1|汉字|3.5|1.0|0.0|90.0|0.0"}},
    {"paper layouts only", {kNoContent, {"HasModel", 0}, {"HasBlock", 0}, {"HasPaper", 1}, {"EditTextContent", 1}},
     {{"NewTextContent", "新"}}, 1, 1, {"TEXT 新|0|256|Standard|2.5|1.0|0.0|0.0|0.0"}},
    {"blocks hold attribute definitions, an external reference's is never searched",
     {kNoContent, {"HasModel", 0}, {"EditTextColor", 1}, {"NewTextColor", 2}}, {}, 2, 2,
     {"ATTDEF 图名|0|2|Standard|2.5|1.0|0.0|0.0|0.0", "TEXT 块内|0|2|Standard|2.5|1.0|0.0|90.0|0.0"}},
    {"a TrueType style is found by its typeface", {kNoContent, {"HasTextFont", 1}, {"EditTextHeigh", 1}},
     {{"TextFontValue", "宋体"}, {"NewTextHeigh", "7"}}, 1, 1, {"TEXT 斜体|0|256|宋体字|7.0|0.7|10.0|0.0|1.0"}},
    {"a style without a big font reads .SHX, a style name is case-blind",
     {kNoContent, {"HasBlock", 0}, {"HasTextBigFont", 1}, {"HasTextStyle", 1}, {"EditTextColor", 1},
      {"NewTextColor", 4}},
     {{"TextBigFontValue", ".shx"}, {"TextStyleValue", "STANDARD"}}, 2, 2,
     {"TEXT |0|4|Standard|2.5|1.0|0.0|0.0|0.0", Abc("|256|", "|4|")}},
    {"a missing style without its option is no change", {{"EditTextStyle", 1}}, {kAbcOnly, {"NewTextStyle", "新样式"}},
     1, 0, {}},
    {"a made style takes a big font beside txt.shx", {{"EditTextStyle", 1}, {"AutoCreateStyle", 1}},
     {kAbcOnly, {"NewTextStyle", "新样式"}, {"AutoStyleFont", "hztxt.shx"}, {"AutoStyleHeigh", "-2.5"},
      {"AutoStyleFactor", "0.7"}},
     1, 1, {"STYLE 新样式|txt.shx|hztxt.shx|2.5|0.7|0.0||0|0", Abc("|Standard|", "|新样式|"), kNewRecord}},
    {"a made style takes both files", {{"EditTextStyle", 1}, {"AutoCreateStyle", 1}},
     {kAbcOnly, {"NewTextStyle", "新样式"}, {"AutoStyleFont", "romans.shx,hztxt.shx"}, {"AutoStyleFactor", "0.005"}},
     1, 1, {"STYLE 新样式|romans.shx|hztxt.shx|0.0|0.85|0.0||0|0", Abc("|Standard|", "|新样式|"), kNewRecord}},
    {"a made style takes a TrueType face", {{"EditTextStyle", 1}, {"AutoCreateStyle", 1}},
     {kAbcOnly, {"NewTextStyle", "新样式"}, {"AutoStyleFont", "宋体"}}, 1, 1,
     {"STYLE 新样式|txt||0.0|0.85|0.0|宋体|0|0", Abc("|Standard|", "|新样式|"), kNewRecord}},
};

using Drawing = CCommandRun::Drawing;
// The drawing list the Combine below pairs with each row; the single-drawing tests take its first
// two entries directly.
const auto& kDrawings = CCommandRun::kDrawings;

// Lets gtest show a row by its name in failure messages rather than dumping its bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class CBatTextTest : public ::testing::TestWithParam<std::tuple<Drawing, Case>>
{
protected:
    // CCommandRun::Made caches by script and drawing name, so every row on a drawing starts from
    // the same text.
    static std::string Made(const Drawing& drawing) { return CCommandRun::Made("styles/make_single_texts.py", drawing); }

    // Runs the command with the case's profile: TotalCount and EditCount,
    // and the lines list_changes.py prints for the saved drawing.
    static std::pair<int, int> Edit(const std::string& original, const Case& c, std::vector<std::string>& lines,
                                    std::string* log = nullptr)
    {
        std::string folder;
        // Names and kinds are checked against kTextProfile before the registry is written and the
        // host runs.
        const std::string output = CCommandRun::Run(original, kTextProfile, c.ints, c.texts, folder);
        // Made after the run, so it reads what the command left in the registry that Run had just
        // reset.
        CMOTCmdBase profile;
        profile.SetCommandKey(kTextProfile);
        if (log)
            *log = output;
        // A run whose output holds 命令出错 fails even when its counts and lines match.
        EXPECT_EQ(output.find("命令出错"), std::string::npos) << output;
        // A count the command never wrote stays -1, so a run that stops early matches no row.
        int total = -1, edited = -1;
        profile.ReadProfileInt(kTextProfile.Field(L"TotalCount").Name(), total, -1);
        profile.ReadProfileInt(kTextProfile.Field(L"EditCount").Name(), edited, -1);
        // The script is given the .bak and the saved drawing, and its printed lines become lines.
        lines = CCommandRun::Python(CTestEnv::DataFile("styles/list_changes.py"),
                                    {folder + "/drawing.bak", folder + "/drawing.dxf"});
        return {total, edited};
    }

};

// Taken by value and sorted, so rows may list changes in any order; "AUDIT 0" is inserted after
// sorting so it always stays first.
std::vector<std::string> Expected(std::vector<std::string> changed)
{
    std::sort(changed.begin(), changed.end());
    changed.insert(changed.begin(), "AUDIT 0");
    return changed;
}

TEST_P(CBatTextTest, ChangesTheFoundTextsAndNothingElse)
{
    // Each instance is one (drawing, row) pair from the Combine below.
    const auto& [drawing, c] = GetParam();
    std::vector<std::string> lines;
    // For "a colour rule" this expects the pair (1, 1) and the one retitled TEXT line.
    EXPECT_EQ(Edit(Made(drawing), c, lines), std::make_pair(c.total, c.edited));
    EXPECT_EQ(lines, Expected(c.changed));
}

// New values too long to read never fall back to their defaults (an empty
// content, layer "0"): those changes are left out and the command line says
// why; the rest still apply.
TEST_F(CBatTextTest, UnreadableNewValuesAreLeftOut)
{
    // 300 characters is past the 259 the expected messages quote.
    const std::string tooLong(300, 'x');
    // Content, layer and style are unreadable while the colour is fine, so only the colour change
    // from 256 to 6 is expected, and the text still counts as edited once.
    const Case c{"unreadable",
                 {{"EditTextContent", 1}, {"EditTextLayer", 1}, {"EditTextStyle", 1}, {"EditTextColor", 1},
                  {"NewTextColor", 6}},
                 {kAbcOnly, {"NewTextContent", tooLong.c_str()}, {"NewTextLayer", tooLong.c_str()},
                  {"NewTextStyle", tooLong.c_str()}},
                 1, 1, {Abc("|256|", "|6|")}};
    std::vector<std::string> lines;
    std::string log;
    EXPECT_EQ(Edit(Made(kDrawings[0]), c, lines, &log), std::make_pair(1, 1));
    // Each refused value must be named on the command line with what is left unchanged.
    for (const char* said : {"NewTextLayer无法读取（超过259个字符），图层不修改",
                             "NewTextContent无法读取（超过259个字符），内容不修改",
                             "NewTextStyle无法读取（超过259个字符），样式不修改"})
        EXPECT_NE(log.find(said), std::string::npos) << log;
    EXPECT_EQ(lines, Expected(c.changed));
}

// R13 and R14 files spell model space "*MODEL_SPACE".
TEST_F(CBatTextTest, ModelSpaceIsFoundWhateverItsSpelling)
{
    // Every occurrence is rewritten; the assertion after the loop stops the test if there was
    // none, since then the capital spelling would go untested.
    std::string original = Made(kDrawings[1]);
    size_t renamed = 0;
    // The search resumes at the replaced spot; the new 12 characters no longer match the
    // case-sensitive search, so the loop moves on.
    for (size_t at = original.find("*Model_Space"); at != std::string::npos; at = original.find("*Model_Space", at))
    {
        original.replace(at, 12, "*MODEL_SPACE");
        ++renamed;
    }
    ASSERT_GT(renamed, 0u);
    // With blocks off and the content rule at ABC, the text must still be found in model space and
    // recoloured to 3.
    const Case c{"model", {{"HasBlock", 0}, {"EditTextColor", 1}, {"NewTextColor", 3}}, {kAbcOnly}, 1, 1,
                 {Abc("|256|", "|3|")}};
    std::vector<std::string> lines;
    EXPECT_EQ(Edit(original, c, lines), std::make_pair(1, 1));
    EXPECT_EQ(lines, Expected(c.changed));
}

// The instance name joins both names after TestName turns each non-alphanumeric byte into '_'.
INSTANTIATE_TEST_SUITE_P(Cases, CBatTextTest, testing::Combine(testing::ValuesIn(kDrawings), testing::ValuesIn(kCases)),
                         [](const testing::TestParamInfo<std::tuple<Drawing, Case>>& info) {
                             return CCommandRun::TestName(std::get<0>(info.param).name) + "_" +
                                    CCommandRun::TestName(std::get<1>(info.param).name);
                         });
}
