/*
 * Runs the style-editing command named by kStyleProfile in the host, once for each drawing paired
 * with each row of kCases. For every run it checks the result counts the command leaves in the
 * profile and the STYLE lines list_changes.py reports as changed. Each row gives only the profile
 * values beside the defaults. CCommandRun checks their names and kinds against the schema, writes
 * them to a fresh registry, loads the plug-in and runs the command, then QSAVE. The fixture then
 * reads the results back from that same registry and compares the listed changes with the row,
 * after the audit line.
 */
#include "CCommandRun.h"
#include <framework/CMOTCmdBase.h>
#include <shared/StyleProfile.h>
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
// One row: the profile values to write, the expected last result count, and the STYLE lines
// list_changes.py should print.
struct Case
{
    const char* name;
    // Profile values beside the defaults; numbers that are not flags go as
    // texts, as the job writes them.
    CCommandRun::Ints ints;
    CCommandRun::Texts texts;
    // The expected last result count; the first two are 6 and 1 for every drawing and row.
    int edited;
    // Expected here keeps this order, so a row must list its lines in the order list_changes.py
    // prints them.
    std::vector<std::string> changed;   // sorted
};

// Each row runs on every drawing in kDrawings, so its counts and lines must hold for all of them;
// a field name the schema lacks, or an int given for a text field, is reported as a failure by
// CCommandRun::Run.
const Case kCases[] = {
    {"defaults pick the fixed height 3.5 and set a TrueType face", {}, {}, 2,
     {"STYLE 宋体字|simsun.ttc||3.5|1.0|15.0|仿宋_GB2312|0|1", "STYLE 汉字|txt.shx|hztxt.shx|3.5|0.7|0.0|仿宋_GB2312|0|0"}},
    {"a shape font drops the typeface", {{"HasTextHeigh", 0}, {"HasStyleName", 1}},
     {{"StyleNameValue", "宋体字"}, {"NewStyleFont", "simplex.shx"}}, 1,
     {"STYLE 宋体字|SIMPLEX.SHX||3.5|1.0|15.0||0|0"}},
    {"a TrueType style is picked by its typeface", {{"HasTextHeigh", 0}, {"HasStyleFont", 1}, {"EditStyleFont", 0},
                                                    {"EditTextHeigh", 1}},
     {{"StyleFontValue", "宋体"}, {"NewTextHeigh", "5"}}, 1, {"STYLE 宋体字|simsun.ttc||5.0|1.0|15.0|宋体|0|1"}},
    {"txt.shx picks the files txt and txt.shx", {{"HasTextHeigh", 0}, {"HasStyleFont", 1}, {"EditStyleFont", 0},
                                                 {"EditTextFactor", 1}},
     {{"StyleFontValue", "txt.shx"}, {"NewTextFactor", "0.5"}}, 2,
     {"STYLE Standard|txt||0.0|0.5|0.0||0|0", "STYLE 汉字|txt.shx|hztxt.shx|3.5|0.5|0.0||0|0"}},
    {"txt alone picks nothing", {{"HasTextHeigh", 0}, {"HasStyleFont", 1}, {"EditTextFactor", 1}},
     {{"StyleFontValue", "txt"}, {"NewTextFactor", "0.5"}}, 0, {}},
    {"no big font reads .SHX", {{"HasTextHeigh", 0}, {"HasStyleBigFont", 1}, {"EditStyleFont", 0},
                                {"EditStyleBigFont", 1}},
     {{"StyleBigFontValue", ".shx"}, {"NewStyleBigFont", "gbcbig.shx"}}, 3,
     {"STYLE Standard|txt|GBCBIG.SHX|0.0|1.0|0.0||0|0", "STYLE 宋体字|simsun.ttc|GBCBIG.SHX|3.5|1.0|15.0|宋体|0|1",
      "STYLE 标注|simplex.shx|GBCBIG.SHX|0.0|0.8|30.0||0|0"}},
    {"a big font that is no shape file is no change", {{"EditStyleFont", 0}, {"EditStyleBigFont", 1}},
     {{"NewStyleBigFont", "gbcbig"}}, 0, {}},
    {"a width factor under 0.01 is no change", {{"EditStyleFont", 0}, {"EditTextFactor", 1}},
     {{"NewTextFactor", "0.005"}}, 0, {}},
    {"a width factor of 0.01 is set", {{"EditStyleFont", 0}, {"EditTextFactor", 1}}, {{"NewTextFactor", "0.01"}}, 2,
     {"STYLE 宋体字|simsun.ttc||3.5|0.01|15.0|宋体|0|1", "STYLE 汉字|txt.shx|hztxt.shx|3.5|0.01|0.0||0|0"}},
    {"an oblique angle of 84.99 is set as typed", {{"EditStyleFont", 0}, {"EditTextOblique", 1}},
     {{"NewTextOblique", "84.99"}}, 2,
     {"STYLE 宋体字|simsun.ttc||3.5|1.0|84.99|宋体|0|1", "STYLE 汉字|txt.shx|hztxt.shx|3.5|0.7|84.99||0|0"}},
    {"an oblique angle of 85 is no change", {{"EditStyleFont", 0}, {"EditTextOblique", 1}},
     {{"NewTextOblique", "85"}}, 0, {}},
    {"a height of 0 frees the height, -1 is no change", {{"EditStyleFont", 0}, {"EditTextHeigh", 1}},
     {{"NewTextHeigh", "0"}}, 2,
     {"STYLE 宋体字|simsun.ttc||0.0|1.0|15.0|宋体|0|1", "STYLE 汉字|txt.shx|hztxt.shx|0.0|0.7|0.0||0|0"}},
    {"a negative height is no change", {{"EditStyleFont", 0}, {"EditTextHeigh", 1}}, {{"NewTextHeigh", "-1"}}, 0, {}},
    {"an oblique rule of 30 finds the stored 30",
     {{"HasTextHeigh", 0}, {"HasTextOblique", 1}, {"EditStyleFont", 0}, {"EditTextOblique", 1}},
     {{"TextObliqueValue", "30"}, {"NewTextOblique", "10"}}, 1, {"STYLE 标注|simplex.shx||0.0|0.8|10.0||0|0"}},
    {"without a filter every own style is picked", {{"HasTextHeigh", 0}}, {{"NewStyleFont", "黑体"}}, 4,
     {"STYLE Standard|txt||0.0|1.0|0.0|黑体|0|0", "STYLE 宋体字|simsun.ttc||3.5|1.0|15.0|黑体|0|1",
      "STYLE 标注|simplex.shx||0.0|0.8|30.0|黑体|0|0", "STYLE 汉字|txt.shx|hztxt.shx|3.5|0.7|0.0|黑体|0|0"}},
};

using Drawing = CCommandRun::Drawing;
// The drawing list the Combine below pairs with each row; the unreadable-font test takes its first
// two entries directly.
const auto& kDrawings = CCommandRun::kDrawings;

// Lets gtest show a row by its name in failure messages rather than dumping its bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class CBatStyleTest : public ::testing::TestWithParam<std::tuple<Drawing, Case>>
{
protected:
    // CCommandRun::Made caches by script and drawing name, so every row on a drawing starts from
    // the same text.
    static std::string Made(const Drawing& drawing) { return CCommandRun::Made("styles/make_styles.py", drawing); }

    // Runs the command with the case's profile: the three counts, and the
    // lines list_changes.py prints for the saved drawing.
    static std::vector<int> Restyle(const std::string& original, const Case& c, std::vector<std::string>& lines,
                                    std::string* log = nullptr)
    {
        // Filled by Run with the host's working folder, where drawing.bak and drawing.dxf are read
        // from afterwards.
        std::string folder;
        const std::string output = CCommandRun::Run(original, kStyleProfile, c.ints, c.texts, folder);
        // Made after the run: Run has reset the registry and the command has written its results
        // there, so this instance reads them.
        CMOTCmdBase profile;
        profile.SetCommandKey(kStyleProfile);
        if (log)
            *log = output;
        // A run whose output holds 命令出错 fails even when its counts and changes match.
        EXPECT_EQ(output.find("命令出错"), std::string::npos) << output;
        std::vector<int> counts;
        // One count per result field, in the schema's order; a field the command never wrote keeps
        // -1, which no row expects.
        for (const CProfileField* result : kStyleProfile.Results())
        {
            int count = -1;
            profile.ReadProfileInt(result->Name(), count, -1);
            counts.push_back(count);
        }
        // The script's stdout and stderr come back line by line; a row with no changes expects
        // only the audit line.
        lines = CCommandRun::Python(CTestEnv::DataFile("styles/list_changes.py"),
                                    {folder + "/drawing.bak", folder + "/drawing.dxf"});
        return counts;
    }

};

// The full expected listing: "AUDIT 0" first, then the row's lines exactly as given.
std::vector<std::string> Expected(const std::vector<std::string>& changed)
{
    std::vector<std::string> expected = {"AUDIT 0"};
    expected.insert(expected.end(), changed.begin(), changed.end());
    return expected;
}

// Every style is looked at, the external reference's and the shape-file
// record only counted; exactly the picked styles change, and only as asked.
TEST_P(CBatStyleTest, ChangesThePickedStylesAndNothingElse)
{
    // Each instance is one (drawing, row) pair from the Combine below.
    const auto& [drawing, c] = GetParam();
    std::vector<std::string> lines;
    // For the defaults row this expects {6, 1, 2} and the two changed STYLE lines.
    EXPECT_EQ(Restyle(Made(drawing), c, lines), (std::vector<int>{6, 1, c.edited}));
    EXPECT_EQ(lines, Expected(c.changed));
}

// A font too long to read never falls back to the default face: the font is
// left alone and the command line says why.
TEST_F(CBatStyleTest, AnUnreadableFontChangesNothing)
{
    // The empty NewStyleFont runs on the second drawing and a 300-character one on the first;
    // neither may change a style, and the long one must also be named on the command line.
    const Case c{"empty", {{"HasTextHeigh", 0}}, {{"NewStyleFont", ""}}, 0, {}};
    std::vector<std::string> lines;
    std::string log;
    Case longFont = c;
    // 300 characters is past the 259 the expected message quotes.
    const std::string font(300, 'x');
    longFont.texts = {{"NewStyleFont", font.c_str()}};
    EXPECT_EQ(Restyle(Made(kDrawings[0]), longFont, lines, &log), (std::vector<int>{6, 1, 0}));
    EXPECT_NE(log.find("NewStyleFont无法读取（超过259个字符），字体不修改"), std::string::npos) << log;
    EXPECT_EQ(lines, Expected({}));
    EXPECT_EQ(Restyle(Made(kDrawings[1]), c, lines), (std::vector<int>{6, 1, 0}));
    EXPECT_EQ(lines, Expected({}));
}

// The instance name joins both names after TestName turns each non-alphanumeric byte into '_', so
// "txt alone picks nothing" becomes txt_alone_picks_nothing.
INSTANTIATE_TEST_SUITE_P(Cases, CBatStyleTest, testing::Combine(testing::ValuesIn(kDrawings), testing::ValuesIn(kCases)),
                         [](const testing::TestParamInfo<std::tuple<Drawing, Case>>& info) {
                             return CCommandRun::TestName(std::get<0>(info.param).name) + "_" +
                                    CCommandRun::TestName(std::get<1>(info.param).name);
                         });
}
