// The block replacement command typed at a real cadhost with the built
// plug-in, on the smallest drawings that show what other programs write: flat
// references whose Z scale is 0 (as LibreCAD writes every insert), one of
// them on a locked layer, a dynamic block with its representation, and a new
// block that holds the old one.
#include "CAcDbFixture.h"
#include <base/CCodePage.h>
#include "CCommandRun.h"
#include <framework/CMOTCmdBase.h>
#include <shared/BlockReplaceProfile.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{
// Makes target.dxf with two OLD references, the second on the locked layer LOCKED, plus a DYN
// reference and one of its representation block. It then makes source.dxf with NEW, an OLD of its
// own, and NEST, which holds OLD. The patch puts group 43 = 0.0 after each OLD insert's Z, and the
// asserts stop the make if either place is not found exactly once.
const char* const kMake = R"(
import sys, ezdxf
folder = sys.argv[1]

d = ezdxf.new("R2000")
d.layers.add("LOCKED").lock()
old = d.blocks.new("OLD")
old.add_line((0, 0), (10, 10))
dyn = d.blocks.new("DYN")
dyn.add_line((0, 0), (5, 5))
# The representation a dynamic block shows through, tied to it as AutoCAD ties it.
d.appids.new("AcDbBlockRepBTag")
rep = d.blocks.new_anonymous_block("U")
rep.add_line((0, 0), (6, 6))
rep.block_record.set_xdata("AcDbBlockRepBTag", [(1070, 1), (1005, dyn.block_record.dxf.handle)])
m = d.modelspace()
m.add_blockref("OLD", (10, 20))
m.add_blockref("OLD", (30, 20), dxfattribs={"layer": "LOCKED"})
m.add_blockref("DYN", (50, 20))
m.add_blockref(rep.name, (50, 20))
d.saveas(folder + "/target.dxf")
# ezdxf writes no Z scale of 0; LibreCAD writes 43 = 0 on every insert.
text = open(folder + "/target.dxf", encoding="cp1252").read()
for x in ("10.0", "30.0"):
    place = "  2\nOLD\n 10\n%s\n 20\n20.0\n 30\n0.0\n" % x
    assert text.count(place) == 1
    text = text.replace(place, place + " 43\n0.0\n")
open(folder + "/target.dxf", "w", encoding="cp1252").write(text)

s = ezdxf.new("R2000")
s.blocks.new("NEW").add_circle((0, 0), 4)
s.blocks.new("OLD").add_line((0, 0), (1, 1))
nest = s.blocks.new("NEST")
nest.add_blockref("OLD", (0, 0))
nest.add_circle((0, 0), 4)
s.saveas(folder + "/source.dxf")
)";

// The audit, every model space reference (handle, name, place, scale, turn)
// and what OLD and DYN draw.
const char* const kRead = R"(
import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
print("AUDIT", len(d.audit().errors))
g = lambda v: "%g" % round(v, 6)
for e in d.modelspace().query("INSERT"):
    x = e.dxf
    print(x.handle, x.name, g(x.insert.x), g(x.insert.y), g(x.xscale), g(x.yscale), g(x.zscale), g(x.rotation))
print(*[n + ":" + ",".join(e.dxftype() for e in d.blocks[n]) for n in ("OLD", "DYN")])
)";

// The entity's lines as the file holds them, from its "0" to the next.
std::vector<std::string> EntityLines(const std::string& file, const std::string& handle)
{
    // Splits on LF only, so a last line without LF is left out.
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = file.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(file.substr(start, end - start));
    // Group codes are padded with leading blanks, which are removed; both lambdas drop a trailing
    // CR so CR LF files compare like LF ones.
    auto code = [](std::string line) {
        line.erase(0, line.find_first_not_of(' '));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return line;
    };
    auto value = [](std::string line) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return line;
    };
    // Steps one line at a time since the pairs may start on either parity; a match needs code 5
    // with the handle as its value and a code 0 two lines above, the start of that entity.
    for (size_t i = 2; i + 1 < lines.size(); i += 1)
    {
        if (code(lines[i]) != "5" || value(lines[i + 1]) != handle || code(lines[i - 2]) != "0")
            continue;
        std::vector<std::string> entity;
        // From the 0 line, pairs are joined as "code=value" up to the next code 0, which is not
        // included.
        for (size_t k = i - 2; k + 1 < lines.size(); k += 2)
        {
            if (k > i - 2 && code(lines[k]) == "0")
                break;
            entity.push_back(code(lines[k]) + "=" + value(lines[k + 1]));
        }
        return entity;
    }
    // No match gives an empty vector, which the test rules out for the locked reference.
    return {};
}

consteval const CProfileField* Value(std::wstring_view name)
{
    // Evaluated at compile time, so each Value(...) in the cases is a constant pointer into
    // kBlockReplaceProfile.
    return &kBlockReplaceProfile.Field(name);
}

using Ints = std::vector<std::pair<const CProfileField*, int>>;
using Texts = std::vector<std::pair<const CProfileField*, std::string>>;

struct Case
{
    const char* name;
    Ints ints;
    Texts texts;
    // Count and Total as the command writes them back; the refusals expect 0 and 0 together with
    // their own BatchInfo text.
    int count;
    int total;
    const char* info;
    const char* first;         // the first reference of OLD afterwards, after its handle
    const char* blocks;        // what OLD and DYN draw
    bool firstUntouched;       // the first reference keeps its stored text
};

// The first OLD as it was made: at 10,20, scales 1, 1 and 0, no turn.
const char* const kFlatFirst = "OLD 10 20 1 1 0 0";
// OLD draws NEW's circle once replaced; in kKept both blocks still draw their lines.
const char* const kReplaced = "OLD:CIRCLE DYN:LINE";
const char* const kKept = "OLD:LINE DYN:LINE";

// Each case acts on one reference at most, the first OLD, since the locked one is left out; a turn
// of 90 shows as rotation -90.
const Case kCases[] = {
    {"flat references are replaced as they stand, the locked one left out", {}, {}, 1, 1, "", kFlatFirst, kReplaced,
     true},
    {"a factor asked to change changes, a zero one not asked stays", {{Value(L"ScaleXref"), 1}},
     {{Value(L"ScaleX"), "2"}}, 1, 1, "", "OLD 10 20 2 1 0 0", kReplaced, false},
    {"a zero factor times anything stays zero", {{Value(L"ScaleXref"), 1}}, {{Value(L"ScaleZ"), "3"}}, 1, 1, "",
     kFlatFirst, kReplaced, true},
    {"a zero factor can be set anew", {{Value(L"ScaleXref"), 1}, {Value(L"ScaleType"), 1}},
     {{Value(L"ScaleX"), "1"}, {Value(L"ScaleY"), "1"}}, 1, 1, "", "OLD 10 20 1 1 1 0", kReplaced, false},
    {"a new zero factor is refused", {{Value(L"ScaleXref"), 1}, {Value(L"ScaleType"), 1}}, {{Value(L"ScaleX"), "0"}},
     0, 0, "重定向块引用失败", kFlatFirst, kKept, true},
    {"moved by 10 along x", {{Value(L"MoveXref"), 1}}, {{Value(L"MoveX"), "10"}}, 1, 1, "", "OLD 20 20 1 1 0 0",
     kReplaced, false},
    {"only turned, nothing replaced", {{Value(L"NotReplace"), 1}, {Value(L"RoateXref"), 1}, {Value(L"RoateType"), 1}},
     {{Value(L"RoateValue"), "90"}}, 1, 1, "", "OLD 10 20 1 1 0 -90", kKept, false},
    {"a dynamic block is refused with its own text", {}, {{Value(L"FindName"), "DYN"}}, 0, 0, "原块是动态块，无法替换",
     kFlatFirst, kKept, true},
    {"a new block holding the old one is refused with its own text", {}, {{Value(L"BlockName"), "NEST"}}, 0, 0,
     "新块包含原块，无法替换", kFlatFirst, kKept, true},
};

class CBatBlockReplaceTest : public ::testing::TestWithParam<Case>
{
protected:
    // Makes both drawings once and writes the reading script beside them; cases only read these
    // files, since each run saves into its own folder.
    static void SetUpTestSuite()
    {
        s_folder = CTestEnv::NewFolder("made");
        ASSERT_TRUE(CAcDbFixture::EzdxfMake(kMake, s_folder));
        s_script = CTestEnv::NewFolder("script") + "/read.py";
        CTestEnv::WriteFile(s_script, kRead);
    }
    static std::string ReadText(const CProfileField* field)
    {
        CMOTCmdBase profile;
        profile.SetCommandKey(kBlockReplaceProfile);
        std::wstring value = L"<none>";
        profile.ReadProfileString(field->Name(), value, L"<none>");
        return CCodePage::Utf8(value);
    }
    static int ReadInt(const CProfileField* field)
    {
        CMOTCmdBase profile;
        profile.SetCommandKey(kBlockReplaceProfile);
        int value = -1;
        profile.ReadProfileInt(field->Name(), value, -1);
        return value;
    }
    // A fresh registry whose profile holds the values given, as the job
    // writes them.
    static void WriteProfile(const Ints& ints, const Texts& texts)
    {
        CTestEnv::NewRegistry();
        CMOTCmdBase profile;
        profile.SetCommandKey(kBlockReplaceProfile);
        for (const auto& [field, value] : ints)
            profile.WriteProfileInt(field->Name(), value);
        for (const auto& [field, value] : texts)
            profile.WriteProfileString(field->Name(), CCodePage::Wide(value));
    }

    static std::string s_folder;
    static std::string s_script;
};

std::string CBatBlockReplaceTest::s_folder;
std::string CBatBlockReplaceTest::s_script;

TEST_P(CBatBlockReplaceTest, ReplacesMovesAndRefuses)
{
    const Case& c = GetParam();
    const std::string input = CTestEnv::ReadFile(s_folder + "/target.dxf");
    const std::vector<std::string> before = CCommandRun::Python(s_script, s_folder + "/target.dxf");
    // Six lines: the audit, the four references in the order the make script added them, and the
    // blocks line.
    ASSERT_EQ(before.size(), 6u) << testing::PrintToString(before);
    const std::string firstHandle = before[1].substr(0, before[1].find(' '));
    // before[1] is the first OLD and before[2] the one on LOCKED; a handle is the first word of a
    // line.
    const std::string lockedHandle = before[2].substr(0, before[2].find(' '));

    // Every case searches "old" for the block OLD, so the first case's count of 1 needs the name
    // match to ignore case.
    Ints ints = {{Value(L"NameOperate"), 1}, {Value(L"AttribOperator"), 1}};
    ints.insert(ints.end(), c.ints.begin(), c.ints.end());
    Texts texts = {{Value(L"FindName"), "old"}, {Value(L"BlockName"), "NEW"},
                   {Value(L"FileName"), s_folder + "/source.dxf"}};
    // A case's text for a field already set replaces it, as FindName DYN and BlockName NEST do;
    // any other text is appended.
    for (const auto& [field, value] : c.texts)
    {
        bool replaced = false;
        for (auto& text : texts)
            if (text.first == field)
                text.second = value, replaced = true;
        if (!replaced)
            texts.emplace_back(field, value);
    }
    WriteProfile(ints, texts);
    std::string folder;
    // The command is typed by the profile's key; folder receives the folder where drawing.dxf is
    // saved.
    const std::string output = CCommandRun::Run(input, CCodePage::Utf8(kBlockReplaceProfile.Key()), folder);
    EXPECT_EQ(output.find("命令出错"), std::string::npos) << output;
    EXPECT_EQ(ReadInt(Value(L"Count")), c.count) << output;
    EXPECT_EQ(ReadInt(Value(L"Total")), c.total);
    EXPECT_EQ(ReadText(Value(L"BatchInfo")), c.info);

    const std::string saved = CTestEnv::ReadFile(folder + "/drawing.dxf");
    const std::vector<std::string> after = CCommandRun::Python(s_script, folder + "/drawing.dxf");
    ASSERT_EQ(after.size(), 6u) << testing::PrintToString(after);
    // The audit count must equal the input's.
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], firstHandle + " " + c.first);
    EXPECT_EQ(after[5], c.blocks);
    // The locked reference, and one nobody asked to change, keep their text.
    EXPECT_EQ(EntityLines(saved, lockedHandle), EntityLines(input, lockedHandle));
    // Guards the comparison above, which two empty results would also pass.
    EXPECT_FALSE(EntityLines(input, lockedHandle).empty());
    // When nothing asks the first reference to change, its pairs must match the input's, Z scale 0
    // included; otherwise they must differ.
    if (c.firstUntouched)
        EXPECT_EQ(EntityLines(saved, firstHandle), EntityLines(input, firstHandle));
    else
        EXPECT_NE(EntityLines(saved, firstHandle), EntityLines(input, firstHandle));
    // DYN and its representation reference come out as they went in, in every case.
    EXPECT_EQ(after[3], before[3]);
    EXPECT_EQ(after[4], before[4]);
}

INSTANTIATE_TEST_SUITE_P(Cases, CBatBlockReplaceTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return CCommandRun::TestName(info.param.name); });
}
