// The batch commands fed profile values no job writes but a hand-edited or
// damaged registry holds: integers at their extremes, reals that are no
// numbers, names that are empty, too long, carry control characters or lead
// out of the drawing's folder or into a FIFO. Each run must end with the host
// alive, the drawing whole (ezdxf loads and audits it) and nothing outside
// the folder made or replaced. The seeded case's seed is printed;
// RUNVALE_HOSTILE_SEED replays it.
#include <base/CCodePage.h>
#include "CCommandRun.h"
#include "CFrameTextFixture.h"
#include "COpenWatch.h"
#include "CAcDbFixture.h"
#include "CHostRun.h"
#include <framework/CMOTCmdBase.h>
#include <shared/AddinProfile.h>
#include <shared/DefCmdProfile.h>
#include <shared/PurgeProfile.h>
#include <shared/ReplaceProfile.h>
#include <shared/RunCmdProfile.h>
#include <shared/StyleProfile.h>
#include <shared/TextProfile.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
using Ints = std::vector<std::pair<const char*, int>>;
using Texts = std::vector<std::pair<const char*, std::string>>;

// Stand-ins the run replaces: a FIFO of the folder, a 259-character name.
const std::string kFifo = "@FIFO";
// Resolved turns this into 259 'n' characters, and kFifoFolder into the folder that holds the
// FIFOs.
const std::string kLong = "@LONG";
const std::string kFifoFolder = "@FIFOFOLDER";

// Brackets nested as deep as the longest text the profile reads (259
// characters) holds.
std::string Nested(int depth)
{
    // Builds depth opening brackets, a "1", then depth closing brackets. Nested(129) is 129 + 1 +
    // 129 = 259 characters long.
    return std::string(static_cast<size_t>(depth), '(') + "1" + std::string(static_cast<size_t>(depth), ')');
}

// The frame and the region every frame command looks in, as the sheet
// information tests write them.
const Texts kRegion = {{"XS", "-100"}, {"YS", "5"}, {"XE", "-5"}, {"YE", "40"}};

// A command key with the integer and string profile values written for it. A string value may be
// one of the markers that Resolved replaces.
struct Case
{
    const char* name;
    const char* command;
    Ints ints;
    Texts texts;
};

// gtest finds this overload by argument-dependent lookup, so a failing parameter is printed as its
// command and name.
void PrintTo(const Case& c, std::ostream* out) { *out << c.command << " " << c.name; }

// A function-local static, built on the first call, so the instantiation, the schema test and the
// seeded test all share one table. Nested and the lambda inside it run only once.
const std::vector<Case>& Cases()
{
    // Several commands appear in more than one row. Rows whose FilePath is kFifoFolder and whose
    // FileTitle is "fifo" aim the export and plot at the names "fifo000.wmf" and "fifo.plt", which
    // RunProbe has made as FIFOs. "../../x" titles aim at the folder ExpectSound inspects.
    static const std::vector<Case> cases = {
        {"purge counts at the extremes", "QUT_QLTXWJ", {{"PurgeCount", INT_MAX}, {"HasBlock", -1}, {"HasLayer", INT_MIN}}, {}},
        {"purge count the smallest", "QUT_QLTXWJ", {{"PurgeCount", INT_MIN}}, {}},
        {"frame count of frames no number describes", "QUT_TJTFGS",
         {{"FrameType", INT_MIN}, {"FrameSize", -1}, {"FrameColor", INT_MAX}, {"FrameSortType", -1},
          {"PaperPart", INT_MAX}, {"LayoutType", INT_MIN}, {"HasPaper", -1}},
         {{"TKWidth", "nan"}, {"TKHeigh", "1e308"}, {"Left", "inf"}, {"Right", "-inf"}, {"Layer", kLong}}},
        {"frame count of zero sized frames", "QUT_TJTFGS", {{"FrameType", 1}, {"FrameSize", 0}},
         {{"TKWidth", "0"}, {"TKHeigh", "-1e308"}, {"Block", ""}}},
        {"export type and index at the extremes", "QUT_SCTXWJ",
         {{"FileType", INT_MAX}, {"IndexType", -1}, {"PageIndex", INT_MIN}},
         {{"FilePath", kFifoFolder}, {"FileTitle", "QEX_*"}}},
        // Not /dev: as root the export would leave its sheets there.
        {"export into a folder that takes no file", "QUT_SCTXWJ", {{"FileType", 0}},
         {{"FilePath", "/proc"}, {"FileTitle", "zero"}}},
        {"export out of its folder", "QUT_SCTXWJ", {{"FileType", 0}}, {{"FilePath", kFifoFolder}, {"FileTitle", "../../x"}}},
        {"export to a control character name", "QUT_SCTXWJ", {{"FileType", 1}},
         {{"FilePath", kFifoFolder}, {"FileTitle", "a\x01\x1f"}}},
        {"export to an empty name in a long folder", "QUT_SCTXWJ", {{"FileType", 2}},
         {{"FilePath", kLong}, {"FileTitle", ""}}},
        {"export onto a FIFO", "QUT_SCTXWJ", {{"FileType", 0}, {"IndexType", 0}},
         {{"FilePath", kFifoFolder}, {"FileTitle", "fifo"}}},
        {"plot reals that are no numbers", "QUT_DYTXWJ",
         {{"PlotArea", INT_MIN}, {"PageType", -1}, {"PCenter", INT_MAX}, {"Direct", INT_MIN}},
         {{"MM", "nan"}, {"PicUnit", "0"}, {"OX", "1e308"}, {"OY", "-inf"}, {"PageSize", ""}, {"Device", kLong}}},
        {"plot to the zero device", "QUT_DYTXWJ", {{"ToFile", 1}}, {{"FilePath", "/dev"}, {"FileTitle", "zero"}}},
        {"plot to a FIFO", "QUT_DYTXWJ", {{"ToFile", 1}}, {{"FilePath", kFifoFolder}, {"FileTitle", "fifo"}}},
        {"plot out of its folder", "QUT_DYTXWJ", {{"ToFile", 1}}, {{"FilePath", kFifoFolder}, {"FileTitle", "../../x"}}},
        {"plot to a long control character name", "QUT_DYTXWJ", {{"ToFile", 1}, {"PageIndex", INT_MAX}},
         {{"FilePath", kLong}, {"FileTitle", "a\x01"}}},
        {"catalog choices at the extremes", "QUT_TQTZML",
         {{"AddInfo", -1}, {"Merge", INT_MAX}, {"Position", INT_MIN}, {"Sort", -1}, {"InfoType", INT_MAX}},
         {{"EX1", "nan"}, {"EY1", "inf"}, {"SX1", "1e308"}, {"SY1", "-1e308"}, {"EX2", ""}, {"SX3", kLong}}},
        {"formula nested deeply", "QUT_CJTFXX", {{"TextType", 1}}, {{"FrameInfo", Nested(129)}}},
        {"formula that grows", "QUT_CJTFXX", {{"TextType", 1}},
         {{"FrameInfo", "rept(rept(rept(\"x\",1000),1000),1000)"}}},
        {"formula that grows a repeat count", "QUT_CJTFXX", {{"TextType", 1}},
         {{"FrameInfo", "rept(\"x\",2147483647)"}}},
        {"formula with reals that are no numbers", "QUT_CJTFXX",
         {{"TextType", INT_MAX}, {"OrginPoint", INT_MIN}, {"EColor", INT_MIN}, {"FrameIndex", INT_MIN}},
         {{"FrameInfo", "1e308*1e308"}, {"High", "nan"}, {"Fact", "inf"}, {"AX", "1e308"}, {"Roat", "-inf"}}},
        {"formula counters at the largest", "QUT_CJTFXX", {{"FrameIndex", INT_MAX}, {"FileIndex", INT_MAX},
                                                          {"FileCount", INT_MAX}, {"TextType", 1}},
         {{"FrameInfo", "PageIndex()+FilePageIndex()+FilePageCount()"}}},
        {"symbols that repeat", "QUT_CLTFXX", {{"NextType", INT_MIN}, {"TextType", 1}},
         {{"FrameInfo", [] {
               // The lambda repeats the 7-character "{ri}{F}" 37 times, which gives 259
               // characters, the longest text the profile reads.
               std::string text;
               for (int i = 0; i < 37; ++i)
                   text += "{ri}{F}";
               return text;
           }()}}},
        {"symbols unbalanced and nested", "QUT_CLTFXX", {{"NextType", INT_MAX}, {"TextType", 1}},
         {{"FrameInfo", std::string(129, '{') + std::string(130, '}')}}},
        {"mark positions and colours at the extremes", "QUT_PLCLQM",
         {{"PosType", INT_MAX}, {"MarkColor", INT_MIN}, {"EditBlockColor", -1}, {"HasMarkColor", 1}, {"HasMarkLayer", 1}},
         {{"TextHeigh", "nan"}, {"SX", "1e308"}, {"SA", "inf"}, {"MarkLayer", "a\x01"}, {"SFileName", "/dev/zero"}}},
        {"mark from a FIFO", "QUT_PLCLQM", {{"PosType", 0}},
         {{"SFileName", kFifo}, {"FFileName", "../../x.dxf"}, {"HFileName", kLong}}},
        {"block replace scales that are no numbers", "QUT_PLTHTK",
         {{"NameOperate", INT_MAX}, {"MoveXref", 1}, {"ScaleXref", 1}, {"RoateXref", 1}, {"MoveType", INT_MIN},
          {"ScaleType", -1}, {"RoateType", INT_MAX}},
         {{"BlockName", "TK"}, {"FindName", "TK"}, {"ScaleX", "0"}, {"ScaleY", "nan"}, {"ScaleZ", "1e308"},
          {"MoveX", "inf"}, {"RoateValue", "-inf"}}},
        {"block replace from a FIFO", "QUT_PLTHTK", {{"NameOperate", 1}},
         {{"FindName", "TK"}, {"BlockName", "NEW"}, {"FileName", kFifo}}},
        {"block replace from the zero device", "QUT_PLTHTK", {{"NameOperate", 1}},
         {{"FindName", "TK"}, {"BlockName", "NEW"}, {"FileName", "/dev/zero"}}},
        {"text replace colour and layer at the extremes", "QUT_THWBNR",
         {{"HasColor", 1}, {"ColorIndex", INT_MIN}, {"HasLayer", 1}, {"HasTextHeigh", INT_MAX}, {"ModeSpace", -1}},
         {{"Layer", ""}, {"OSTR1", "a"}, {"NSTR1", kLong}, {"OSTR2", ""}, {"NSTR2", "x"}}},
        {"text replace colour the largest", "QUT_THWBNR", {{"HasColor", 1}, {"ColorIndex", INT_MAX}},
         {{"Layer", "a\x01\x1f"}}},
        {"style heights and factors that are no numbers", "QUT_XGWBYS",
         {{"HasStyleName", 1}, {"StyleNameOperate", INT_MIN}, {"EditTextHeigh", 1}, {"EditTextFactor", 1},
          {"EditTextOblique", 1}, {"HasTextHeigh", 1}, {"TextHeighOperate", INT_MAX}},
         {{"NewTextHeigh", "nan"}, {"NewTextFactor", "inf"}, {"NewTextOblique", "1e308"}, {"StyleNameValue", ""},
          {"NewStyleFont", kLong}, {"NewStyleBigFont", "../../x"}, {"TextHeighValue", "-inf"}}},
        {"text heights and colours at the extremes", "QUT_XGDHWB",
         {{"EditTextHeigh", 1}, {"EditTextColor", 1}, {"NewTextColor", INT_MIN}, {"EditTextFactor", 1},
          {"EditTextOblique", 1}, {"EditTextRoate", 1}, {"HasTextColor", 1}, {"TextColorOperate", INT_MAX},
          {"MinTextColor", INT_MIN}, {"MaxTextColor", INT_MAX}},
         {{"NewTextHeigh", "nan"}, {"NewTextFactor", "inf"}, {"NewTextOblique", "1e308"}, {"NewTextRoate", "-inf"}}},
        {"text layer new and empty", "QUT_XGDHWB", {{"EditTextLayer", 1}, {"AutoCreateLayer", 1}, {"NewLayerColor", INT_MIN}},
         {{"NewTextLayer", ""}, {"NewTextContent", kLong}}},
        {"text heights huge", "QUT_XGDHWB", {{"EditTextHeigh", 1}, {"HasTextHeigh", 1}, {"TextHeighOperate", -1}},
         {{"NewTextHeigh", "1e308"}, {"TextHeighValue", "nan"}, {"MinTextHeigh", "-inf"}, {"MaxTextHeigh", "inf"}}},
        {"xref choices at the extremes", "QUT_WBCZGL",
         {{"XrefType", INT_MAX}, {"XrefDo", INT_MIN}, {"MoveXref", 1}, {"ScaleXref", 1}, {"ScaleType", -1}},
         {{"XrefName", "*"}, {"XrefFile", "../../x"}, {"NewFile", kFifo}, {"ScaleX", "nan"}, {"MoveX", "1e308"}}},
        {"xref re-path to the zero device", "QUT_WBCZGL", {{"XrefType", 0}, {"XrefDo", 3}},
         {{"XrefName", "*"}, {"NewFile", "/dev/zero"}}},
        {"user commands from a FIFO", "QUT_DZYHML", {}, {{"FileName", kFifo}}},
        {"user commands from the zero device", "QUT_DZYHML", {}, {{"FileName", "/dev/zero"}}},
        {"user commands from out of the folder", "QUT_DZYHML", {}, {{"FileName", "../../x"}}},
        {"user commands from an empty or long name", "QUT_DZYHML", {}, {{"FileName", kLong}}},
        {"user definitions indexes at the extremes", "QUT_YHDYML",
         {{"CmdIndex", INT_MAX}, {"FileIndex", INT_MIN}, {"FileCount", -1}, {"HasFrameInfo", INT_MAX}},
         {{"FileName", "/dev/zero"}}},
        {"user definitions from a FIFO", "QUT_YHDYML", {{"CmdIndex", 0}, {"FileIndex", INT_MAX}}, {{"FileName", kFifo}}},
        {"user definitions index the smallest", "QUT_YHDYML", {{"CmdIndex", INT_MIN}, {"FileCount", INT_MAX}},
         {{"FileName", ""}}},
    };
    return cases;
}

// What a probe leaves to judge.
struct Probe
{
    // The host's console output, which ExpectSound searches for allocation failure and termination
    // text.
    std::string output;
    std::string folder;
    // Every line the script printed; only the first, the audit result, is judged.
    std::vector<std::string> audit;   // of frame_texts.py
};

// Replaces the markers once the FIFO folder is known. kFifo becomes the FIFO file inside it,
// kFifoFolder becomes the folder itself, and kLong becomes 259 'n' characters. Any other value
// passes through unchanged, including "" and "../../x".
std::string Resolved(const std::string& value, const std::string& folder)
{
    if (value == kFifo)
        return folder + "/fifo";
    if (value == kFifoFolder)
        return folder;
    if (value == kLong)
        return std::string(259, 'n');
    return value;
}

// The command run on two frames with texts in a folder holding a FIFO; the
// profile written as the jobs write it.
Probe RunProbe(const std::string& command, const Ints& ints, const Texts& texts)
{
    // A new registry for every probe, so values from an earlier probe or case cannot reach this
    // command.
    CTestEnv::NewRegistry();
    Probe probe;
    // The folder is known only once the run makes it: a FIFO made in a
    // parent folder the probe owns is the same for every run.
    static const std::string fifos = CTestEnv::NewFolder("fifos");
    // The names the export and plot cases would write there, too.
    static const bool made = ::mkfifo((fifos + "/fifo").c_str(), 0600) == 0 &&
                             ::mkfifo((fifos + "/fifo000.wmf").c_str(), 0600) == 0 &&
                             ::mkfifo((fifos + "/fifo.plt").c_str(), 0600) == 0;
    // made is static, so the FIFOs are made only on the first probe and shared by all later ones;
    // a failure is still reported at every probe.
    EXPECT_TRUE(made);
    // The profile is written under the command's key: kRegion first, then the integers, then the
    // strings.
    CMOTCmdBase profile;
    profile.SetCommandKey(CCodePage::Wide(command));
    for (const auto& [name, value] : kRegion)
        profile.WriteProfileString(CCodePage::Wide(name), CCodePage::Wide(value));
    for (const auto& [name, value] : ints)
        profile.WriteProfileInt(CCodePage::Wide(name), value);
    for (const auto& [name, value] : texts)
        profile.WriteProfileString(CCodePage::Wide(name), CCodePage::Wide(Resolved(value, fifos)));
    // Empty lines answer any message box; at the prompt they do nothing.
    probe.output = CCommandRun::Run(CFrameTextFixture::FrameDrawing({"a", "b"}), command + "\n\n\n\n", probe.folder);
    probe.audit = CCommandRun::Python(CFrameTextFixture::Script(), probe.folder + "/drawing.dxf");
    // After every run, each FIFO must still exist and still be a FIFO. lstat does not follow
    // links, so a FIFO that was replaced by a file or by a link fails S_ISFIFO.
    for (const char* name : {"/fifo", "/fifo000.wmf", "/fifo.plt"})
    {
        struct stat status{};
        EXPECT_EQ(::lstat((fifos + name).c_str(), &status), 0) << name;
        EXPECT_TRUE(S_ISFIFO(status.st_mode)) << name << " was replaced";
    }
    return probe;
}

// A run counts as sound when the output shows no allocation failure or termination text and the
// script ran and reported a clean audit. It must also have created no x, x.plt or x.dxf two
// folders above the drawing's folder, which is where a "../../x" name leads from that folder.
void ExpectSound(const Probe& probe, const std::string& what)
{
    EXPECT_EQ(probe.output.find("bad_alloc"), std::string::npos) << what << "\n" << probe.output;
    EXPECT_EQ(probe.output.find("terminate"), std::string::npos) << what << "\n" << probe.output;
    // ASSERT stops before audit[0] is read from an empty vector.
    ASSERT_FALSE(probe.audit.empty()) << what << "\n" << probe.output;
    EXPECT_EQ(probe.audit[0], "AUDIT 0") << what << "\n" << testing::PrintToString(probe.audit);
    // Nothing made out of the drawing's folder.
    const std::filesystem::path folder(probe.folder);
    for (const char* name : {"x", "x.plt", "x.dxf"})
        EXPECT_FALSE(std::filesystem::exists(folder.parent_path().parent_path() / name)) << what << ": " << name;
}

// Holds no state; each parameter is one probe.
class CBatHostileProfileTest : public ::testing::TestWithParam<Case>
{
};

// The declared profile of a command; null for one not declared yet.
const CProfileSchema* Declared(const std::string& command)
{
    // Looks only at the seven declared schemas, comparing each key in UTF-8 with the command text.
    for (const CProfileSchema* profile : {&kPurgeProfile, &kReplaceProfile, &kStyleProfile, &kTextProfile,
                                          &kRunCmdProfile, &kDefCmdProfile, &kAddinProfile})
        if (CCodePage::Utf8(profile->Key()) == command)
            return profile;
    return nullptr;
}

// A hostile value under a name the command never reads probes nothing: the
// cases of a declared profile name its parameters, integers as integers.
TEST(CBatHostileProfileCases, NameTheParametersOfTheirProfile)
{
    // For every case whose command has a declared schema, each name must exist and not be a result
    // field. Integer names must be kInt fields, and string names must be of any other kind. Cases
    // of undeclared commands are skipped.
    for (const Case& c : Cases())
    {
        const CProfileSchema* profile = Declared(c.command);
        if (!profile)
            continue;
        // Reports a missing or result field once, then returns the row, or null, so the kind
        // checks below can skip a missing name instead of dereferencing it.
        auto field = [&](const char* name) {
            const CProfileField* row = profile->Find(CCodePage::Wide(name));
            EXPECT_TRUE(row && !row->result) << c.name << ": " << name;
            return row;
        };
        for (const auto& [name, value] : c.ints)
        {
            const CProfileField* row = field(name);
            EXPECT_TRUE(!row || row->kind == CProfileField::kInt) << c.name << ": " << name << " is no integer";
        }
        for (const auto& [name, value] : c.texts)
        {
            const CProfileField* row = field(name);
            EXPECT_TRUE(!row || row->kind != CProfileField::kInt) << c.name << ": " << name << " is an integer";
        }
    }
}

TEST_P(CBatHostileProfileTest, EndsAliveWithTheDrawingWhole)
{
    const Case& c = GetParam();
    // The whole judgement sits in RunProbe's FIFO checks and ExpectSound.
    Probe probe = RunProbe(c.command, c.ints, c.texts);
    ExpectSound(probe, c.name);
}

// Test names come from CCommandRun::TestName applied to each case's name.
INSTANTIATE_TEST_SUITE_P(Cases, CBatHostileProfileTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return CCommandRun::TestName(info.param.name); });

// A sheet whose file cannot be made is said to be so, and one whose name
// is taken is said to be taken: each is the other's wrong excuse.
TEST(CBatHostileProfileMessages, ASheetNotWrittenIsToldWhy)
{
    // The folder already holds x000.wmf, the file the rows expect for the first sheet of title "x"
    // with FileType 0 and IndexType 0.
    const std::string taken = CTestEnv::NewFolder("taken");
    CTestEnv::WriteFile(taken + "/x000.wmf", "mine");
    const struct
    {
        std::string folder;
        std::string told;
        std::string untold;
    } rows[] = {
        {"/proc", "无法写入“/proc/x000.wmf”：权限不够，这一页没有输出。", "已存在"},
        {taken, "“" + taken + "/x000.wmf”已存在，这一页没有输出。", "无法写入"},
    };
    // Each row must show its own message and must not show the other row's, so a refused file and
    // a taken name are never reported with each other's reason.
    for (const auto& row : rows)
    {
        Probe probe = RunProbe("QUT_SCTXWJ", {{"FileType", 0}, {"IndexType", 0}},
                               {{"FilePath", row.folder}, {"FileTitle", "x"}});
        ExpectSound(probe, row.folder);
        EXPECT_NE(probe.output.find(row.told), std::string::npos) << probe.output;
        EXPECT_EQ(probe.output.find(row.untold), std::string::npos) << probe.output;
    }
    // The file that was already there keeps its content "mine", so the export did not overwrite
    // it.
    EXPECT_EQ(CTestEnv::ReadFile(taken + "/x000.wmf"), "mine");
}

// Takes the seed from RUNVALE_HOSTILE_SEED, parsed in base 10 (strtoul gives 0 for text that is no
// number), or from random_device when the variable is unset. The seed is printed either way so a
// run can be replayed.
unsigned Seed()
{
    const char* fixed = std::getenv("RUNVALE_HOSTILE_SEED");
    unsigned seed = fixed ? static_cast<unsigned>(std::strtoul(fixed, nullptr, 10)) : std::random_device{}();
    std::printf("RUNVALE_HOSTILE_SEED=%u replays this run\n", seed);
    return seed;
}

// Every value the table names for a command, each given a hostile value of
// its kind drawn by the seed.
TEST(CBatHostileProfileSeeded, EveryCommandEndsAliveWithTheDrawingWhole)
{
    const unsigned seed = Seed();
    // One generator serves the whole test, and values are drawn in table order, so a seed replays
    // the same values only while Cases() is unchanged.
    std::mt19937 random(seed);
    const int ints[] = {INT_MIN, INT_MAX, -1, 0, 1, 256, 65536};
    const std::string texts[] = {"",    kLong, "a\x01\x1f", "../../x", "/dev/zero", kFifo, "nan",
                                 "inf", "-inf", "1e308",    "-1e308",  "0",         Nested(129)};
    // The commands already probed, so that each command runs once however many rows name it.
    std::vector<std::string> done;
    for (const Case& c : Cases())
    {
        if (std::find(done.begin(), done.end(), c.command) != done.end())
            continue;
        done.push_back(c.command);
        Ints drawnInts;
        Texts drawnTexts;
        // Gathers the names from every row of this command. A name that appears in two rows is
        // drawn twice and appears twice in the lists.
        for (const Case& other : Cases())
        {
            if (std::string(other.command) != c.command)
                continue;
            for (const auto& [name, value] : other.ints)
                drawnInts.emplace_back(name, ints[random() % std::size(ints)]);
            for (const auto& [name, value] : other.texts)
                drawnTexts.emplace_back(name, texts[random() % std::size(texts)]);
        }
        // The drawn values still pass through Resolved, so kLong and kFifo become real values.
        Probe probe = RunProbe(c.command, drawnInts, drawnTexts);
        ExpectSound(probe, "seed " + std::to_string(seed) + " " + c.command);
    }
}
}  // namespace

namespace
{
// The external reference command on drawings whose references are nested,
// missing, in a ring, or lead to a FIFO or a device, and asked to point a
// reference at a FIFO or a device: what it takes and changes, what the host
// says, and the drawing it leaves (saved as a copy beside it), which ezdxf
// audits. No FIFO is ever opened.
TEST(CBatHostileXrefTest, ReferencesNestedMissingInARingOrToAFifo)
{
    // One registry serves every row, so the test rewrites XrefDo, NewFile, Total and Count before
    // each run.
    CTestEnv::NewRegistry();
    const std::string dir = CTestEnv::NewFolder("xref");
    // The script builds the drawings into dir; the rows open them from the a subfolder, which is
    // also where the FIFOs are made.
    ASSERT_TRUE(CAcDbFixture::EzdxfMake(CTestEnv::ReadFile(CTestEnv::DataFile("xref/make_xref.py")), dir));
    const std::string a = dir + "/a";
    // Made after the drawings exist. pipe-x.dxf is a FIFO that a drawing's reference can lead to,
    // and new.dxf is the FIFO named as the new file in the row with XrefDo 2.
    ASSERT_EQ(::mkfifo((a + "/pipe-x.dxf").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((a + "/new.dxf").c_str(), 0600), 0);
    // The watchers are read once, after every row has run; both counts must be 0.
    COpenWatch pipe(a + "/pipe-x.dxf"), target(a + "/new.dxf");
    ASSERT_TRUE(pipe.IsWatching() && target.IsWatching());
    const struct
    {
        const char* drawing;
        int xrefDo;            // 2 and 4 point at newFile, 5 binds, 7 detaches
        const char* newFile;
        int total, count;
        const char* told;      // on the command line
    } rows[] = {
        {"nested.dxf", 5, "", 2, 1, "已绑定外部参照“X”"},
        {"nested.dxf", 7, "", 2, 2, "已拆离外部参照“X”"},
        {"lost.dxf", 5, "", 1, 0, "无法绑定外部参照“X”"},
        {"self.dxf", 5, "", 1, 0, "无法绑定外部参照“X”"},
        {"ring.dxf", 5, "", 1, 0, "无法绑定外部参照“X”"},
        {"ring.dxf", 7, "", 1, 1, "已拆离外部参照“X”"},
        {"pipe.dxf", 5, "", 1, 0, "不是普通文件，而是命名管道"},
        {"pipe.dxf", 7, "", 1, 1, "已拆离外部参照“X”"},
        {"zero.dxf", 5, "", 1, 0, "不是普通文件，而是设备"},
        {"host.dxf", 2, "new.dxf", 1, 0, "不是图形文件，参照路径没有改变。"},
        {"host.dxf", 4, "/dev/zero", 1, 0, "“/dev/zero”不是图形文件，参照路径没有改变。"},
        {"host.dxf", 4, "..", 1, 0, "“..”不是图形文件，参照路径没有改变。"},
        {"host.dxf", 4, "later.dxf", 1, 1, ""},
    };
    // k numbers the copies, so each row saves under its own name (out-1.dxf, out-2.dxf and so on)
    // and audits only its own result.
    int k = 0;
    for (const auto& row : rows)
    {
        const std::string what = std::string(row.drawing) + " " + std::to_string(row.xrefDo) + " " + row.newFile;
        CMOTCmdBase profile;
        profile.SetCommandKey(L"QUT_WBCZGL");
        profile.WriteProfileInt(L"XrefDo", row.xrefDo);
        // Only "new.dxf" is made into the path of the FIFO inside a; every other value is written
        // exactly as the row gives it.
        const std::string newFile = std::string(row.newFile) == "new.dxf" ? a + "/new.dxf" : row.newFile;
        profile.WriteProfileString(L"NewFile", CCodePage::Wide(newFile));
        // -1 is written before each run and -2 is the default on reading, so a value the command
        // never wrote fails differently from a value it wrote.
        profile.WriteProfileInt(L"Total", -1);
        profile.WriteProfileInt(L"Count", -1);
        const std::string copy = "out-" + std::to_string(++k) + ".dxf";
        // The input loads the plugin, runs the command, saves a copy under the row's name, then
        // quits.
        const std::string input =
            "(ARXLOAD \"" + std::string(RUNVALE2007) + "\")\nQUT_WBCZGL\nSAVEAS\n" + copy + "\nQUIT\nN\n";
        std::string output;
        int code = -1;
        ASSERT_TRUE(CHostRun::Run({CADHOST, row.drawing}, input, output, code, 30, a)) << what;
        EXPECT_EQ(code, 0) << what << "\n" << output;
        int total = -2, count = -2;
        profile.ReadProfileInt(L"Total", total, -2);
        profile.ReadProfileInt(L"Count", count, -2);
        EXPECT_EQ(total, row.total) << what;
        EXPECT_EQ(count, row.count) << what << "\n" << output;
        // The last row's told is empty, and find("") returns 0, so that row only checks the
        // counters and the drawing.
        EXPECT_NE(output.find(row.told), std::string::npos) << what << "\n" << output;
        EXPECT_EQ(output.find("命令出错"), std::string::npos) << what << "\n" << output;
        // The copy saved by SAVEAS is audited; the drawing that was opened is left as it was.
        const std::vector<std::string> audit = CCommandRun::Python(CFrameTextFixture::Script(), a + "/" + copy);
        ASSERT_FALSE(audit.empty()) << what;
        EXPECT_EQ(audit[0], "AUDIT 0") << what;
    }
    // Checked after all rows, so an open in any row, binding or detaching alike, fails the test.
    EXPECT_EQ(pipe.Seen(), 0u) << "the reference's FIFO was opened";
    EXPECT_EQ(target.Seen(), 0u) << "the new file's FIFO was opened";
}
}  // namespace
