/*
 * Runs the purge command QUT_QLTXWJ through the host on a purge fixture, once per row of kCases,
 * after writing that row's kind flags and PurgeCount into a fresh registry profile. The host's log
 * yields the type answer of each -PURGE call, and these must match the row. The backup must equal
 * the input. purge_names.py then reads the saved drawing and the backup, and the saved names per
 * kind must equal kNames less the row's removed items.
 */
#include <base/CCodePage.h>
#include "CCommandRun.h"
#include <framework/CMOTCmdBase.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The fixture's names per kind as ezdxf lists them (tests/data/purge/make_purge.py).
const std::map<std::string, std::string> kNames = {
    {"B", "N1,N2,N3,UNUSED_B,USED_B,_CLOSEDFILLED"},
    {"D", "Standard,UNUSED_D,USED_D"},
    {"LA", "0,BLOCK_LA,CUR_LA,Defpoints,NEST_LA,UNUSED_LA,USED_LA"},
    {"LT", "ByBlock,ByLayer,CUR_LT,Continuous,LAYER_LT,NEST_LT,UNUSED_LT,USED_LT"},
    {"P", "Normal,UNUSED_PS,USED_PS"},
    {"SH", "ltypeshp.shx"},
    {"ST", "CUR_ST,DIM_ST,Standard,UNUSED_ST,USED_ST"},
    {"M", "Standard,UNUSED_M,USED_M"},
};
// Indexed in step with the types array in WriteProfile: kFlags[i] is the flag for types[i], so the
// two orders must stay aligned.
const char* const kFlags[] = {"HasBlock",    "HasDimStyle", "HasLayer",     "HasLineType",
                              "HasPlotType", "HasShape",    "HasTextStyle", "HasMLineType"};
const char* const kAllGone = "B:UNUSED_B B:N1 D:UNUSED_D LA:UNUSED_LA LT:UNUSED_LT P:UNUSED_PS SH:ltypeshp.shx "
                             "ST:UNUSED_ST M:UNUSED_M";

struct Case
{
    const char* name;
    const char* file;       // of tests/data/purge
    // An empty string still writes a profile with every flag 0, which the table expects to make no
    // call at all.
    const char* flags;      // "B LA": those set, the others 0; nullptr: no profile at all
    int purgeCount;
    const char* calls;      // the type answers of the -PURGE calls in order
    const char* removed;    // "KIND:NAME ..."
};

// As the rows expect them, a count of n makes n + 1 passes of the chosen kinds: 2 gives three
// passes of "B LA", 20 is held to eight and gives nine, and 0 and -1 give one. With all eight
// kinds set, or no profile at all, a single A call stands in for the passes, whatever the count.
const Case kCases[] = {
    {"all kinds, one call whatever the count", "purge.dxf", "B D LA LT P SH ST M", 5, "A", kAllGone},
    {"no profile counts as all kinds", "purge.dxf", nullptr, 0, "A", kAllGone},
    {"no kind, no call", "purge.dxf", "", 3, "", ""},
    {"blocks and layers, three passes", "purge.dxf", "B LA", 2, "B LA B LA B LA",
     "B:UNUSED_B B:N1 B:N2 B:N3 LA:UNUSED_LA LA:NEST_LA"},
    {"two passes leave the innermost block and what it uses", "purge.dxf", "B LA LT", 1, "B LA LT B LA LT",
     "B:UNUSED_B B:N1 B:N2 LA:UNUSED_LA LT:UNUSED_LT"},
    {"seven kinds in table order", "purge.dxf", "B D LA LT P SH ST", 0, "B D LA LT P SH ST",
     "B:UNUSED_B B:N1 D:UNUSED_D LA:UNUSED_LA LT:UNUSED_LT P:UNUSED_PS SH:ltypeshp.shx ST:UNUSED_ST"},
    {"more passes than eight count as eight", "purge.dxf", "B", 20, "B B B B B B B B B",
     "B:UNUSED_B B:N1 B:N2 B:N3"},
    {"a negative count makes one pass", "purge.dxf", "B", -1, "B", "B:UNUSED_B B:N1"},
    {"linetypes named by a layer or the header stay", "purge.dxf", "LT", 0, "LT", "LT:UNUSED_LT"},
    {"a shape file stays while a shape exists", "purge_shape.dxf", "B D LA LT P SH ST M", 0, "A",
     "B:UNUSED_B B:N1 D:UNUSED_D LA:UNUSED_LA LT:UNUSED_LT P:UNUSED_PS ST:UNUSED_ST M:UNUSED_M"},
};

// Splits on whitespace, so an empty string gives no words.
std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The names the case leaves, one line per kind as purge_names.py prints them.
std::vector<std::string> Expected(const Case& c)
{
    std::set<std::string> removed;
    for (const std::string& item : Words(c.removed))
        removed.insert(item);
    std::vector<std::string> lines;
    // Same kind order as the lines purge_names.py prints after its first three, which the test
    // compares index by index.
    for (const char* kind : {"B", "D", "LA", "LT", "P", "SH", "ST", "M"})
    {
        std::string left;
        std::istringstream names(kNames.at(kind));
        for (std::string name; std::getline(names, name, ',');)
            if (!removed.count(std::string(kind) + ":" + name))
                left += (left.empty() ? "" : ",") + name;
        // A kind that loses every name still yields its line, with nothing after the blank: SH
        // with ltypeshp.shx removed gives "SH ".
        lines.push_back(std::string(kind) + " " + left);
    }
    return lines;
}

// The profile as the purge job writes it.
void WriteProfile(const char* flags, int purgeCount)
{
    CMOTCmdBase profile;
    profile.SetCommandKey(L"QUT_QLTXWJ");
    std::set<std::string> set;
    for (const std::string& word : Words(flags))
        set.insert(word);
    const char* const types[] = {"B", "D", "LA", "LT", "P", "SH", "ST", "M"};
    // A flag is 1 only when its kind is among the words: "B LA" sets HasBlock and HasLayer and
    // writes 0 to the other six.
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(profile.WriteProfileInt(CCodePage::Wide(kFlags[i]), set.count(types[i]) ? 1 : 0));
    ASSERT_TRUE(profile.WriteProfileInt(L"PurgeCount", purgeCount));
}

// The type answers of the -PURGE calls the host's log shows.
std::string PurgeCalls(const std::string& output)
{
    // Captures the uppercase answer after the prompt's closing "]: ". Because [A-Z]* also matches
    // nothing, an empty answer adds an empty item.
    static const std::regex answer("全部\\(A\\)\\]: ([A-Z]*)\n");
    std::string calls;
    for (auto it = std::sregex_iterator(output.begin(), output.end(), answer); it != std::sregex_iterator(); ++it)
        calls += (calls.empty() ? "" : " ") + (*it)[1].str();
    return calls;
}

class CBatPurgeTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(CBatPurgeTest, LeavesExactlyWhatIsUsedAndKeepsTheOriginalAsBackup)
{
    const Case& c = GetParam();
    // A fresh registry keeps one row's profile from reaching the next, which the nullptr row
    // depends on.
    CTestEnv::NewRegistry();
    if (c.flags)
        WriteProfile(c.flags, c.purgeCount);
    const std::string original = CTestEnv::ReadFile(CTestEnv::DataFile(std::string("purge/") + c.file));
    std::string folder;
    std::string output = CCommandRun::Run(original, "QUT_QLTXWJ", folder);
    EXPECT_EQ(PurgeCalls(output), c.calls) << output;
    EXPECT_EQ(output.find("命令出错"), std::string::npos) << output;

    const std::string saved = folder + "/drawing.dxf";
    EXPECT_EQ(CTestEnv::ReadFile(folder + "/drawing.bak"), original);
    // With nothing to remove, the saved drawing must be the input byte for byte.
    if (!*c.removed)
    {
        EXPECT_EQ(CTestEnv::ReadFile(saved), original);
    }
    const std::string script = CTestEnv::DataFile("purge/purge_names.py");
    std::vector<std::string> lines = CCommandRun::Python(script, saved);
    std::vector<std::string> before = CCommandRun::Python(script, folder + "/drawing.bak");
    // Eleven lines: the audit, two entity lines, then one line per kind in Expected's order.
    ASSERT_EQ(lines.size(), 11u) << testing::PrintToString(lines);
    ASSERT_EQ(before.size(), 11u) << testing::PrintToString(before);
    EXPECT_EQ(lines[0], "AUDIT 0");
    // Entities are never purged.
    EXPECT_EQ(lines[1], before[1]);
    EXPECT_EQ(lines[2], before[2]);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end()), Expected(c));
}

INSTANTIATE_TEST_SUITE_P(Cases, CBatPurgeTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name;
                             // Test names take only letters, digits and underscores, so "no kind,
                             // no call" becomes no_kind__no_call.
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });
}
