// The sheet commands typed at a real cadhost with the built plug-in: the
// count they leave in PageIndex, the files they make and what ezdxf reads in
// them; and the names they refuse.
#include "CAcDbFixture.h"
#include <acdb/AcDbDatabase.h>
#include <base/CCodePage.h>
#include "CCommandRun.h"
#include <base/CFilePath.h>
#include <framework/CMOTCmdBase.h>
#include <registry/RegApi.h>
#include <shared/CProductKey.h>
#include <shared/ExportProfile.h>
#include <shared/SplitProfile.h>
#include <shared/TotalProfile.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
using F = CAcDbFixture;

// A frame block of the default size, 385 x 277.
F::Block FrameBlock()
{
    F::Block block;
    block.name = "TK";
    block.entities = F::Join({F::Line(0, 0, 385, 0), F::Line(385, 0, 385, 277), F::Line(385, 277, 0, 277),
                              F::Line(0, 277, 0, 0)});
    return block;
}

// Frames at the given x along y 0, each with a line inside; the paper
// layout holds paperFrames more, with a viewport.
F::Drawing Sheets(const std::vector<double>& xs, int paperFrames = 0)
{
    F::Drawing d;
    d.blocks.push_back(FrameBlock());
    for (double x : xs)
        d.model = F::Join({d.model, F::Insert("TK", x, 0), F::Line(x + 10, 10, x + 100, 100)});
    for (int k = 0; k < paperFrames; ++k)
        d.paper = F::Join({d.paper, F::Insert("TK", k * 500.0, 0), F::Circle(k * 500.0 + 50, 50, 20)});
    return d;
}

class CBatSheetTest : public ::testing::Test
{
protected:
    void SetUp() override { CTestEnv::NewRegistry(); }

    static void WriteInt(const CProfileSchema& key, const CProfileField& field, int value)
    {
        CMOTCmdBase profile;
        profile.SetCommandKey(key);
        ASSERT_TRUE(profile.WriteProfileInt(field.Name(), value));
    }
    static void WriteText(const CProfileSchema& key, const CProfileField& field, const std::string& value)
    {
        CMOTCmdBase profile;
        profile.SetCommandKey(key);
        ASSERT_TRUE(profile.WriteProfileString(field.Name(), CCodePage::Wide(value)));
    }
    static int Int(const CProfileSchema& key, const CProfileField& field)
    {
        CMOTCmdBase profile;
        profile.SetCommandKey(key);
        int value = -100;
        profile.ReadProfileInt(field.Name(), value, -100);
        return value;
    }
    static int PageIndex(const CProfileSchema& key) { return Int(key, kPageIndex); }
    // Exports each frame's sheet of d as a drawing into out, numbered from
    // 0; the host's output.
    static std::string ExportSheets(const F::Drawing& d, const std::string& out)
    {
        WriteText(kExportProfile, kExportProfile.Field(L"FilePath"), out);
        WriteInt(kExportProfile, kExportProfile.Field(L"FileType"), 7);
        WriteInt(kExportProfile, kPageIndex, 0);
        std::string folder;
        return CCommandRun::Run(F::R2000(d), "QUT_SCTXWJ", folder);
    }
    // The names a folder holds, sorted.
    static std::vector<std::string> Files(const std::string& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // What ezdxf reads of a drawing: audit, version, model space types and
    // extents.
    static std::vector<std::string> Read(const std::string& file)
    {
        const std::string script = CTestEnv::NewFolder("script") + "/read.py";
        CTestEnv::WriteFile(script, R"(
import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
a = d.audit()
print("AUDIT", len(a.errors), len(a.fixes))
print(d.dxfversion, " ".join(sorted(e.dxftype() for e in d.modelspace())))
f = lambda v: " ".join("%g" % round(c, 3) for c in v[:2])
print("EXT", f(d.header["$EXTMIN"]), f(d.header["$EXTMAX"]), "BASE", f(d.header["$INSBASE"]))
)");
        return CCommandRun::Python(script, file);
    }
};

TEST_F(CBatSheetTest, TheCountIsTheFramesOfTheWalkedLayoutsARepeatedFrameOnce)
{
    struct Case
    {
        const char* name;
        F::Drawing drawing;
        int hasPaper;
        int count;
    } cases[] = {
        {"three frames", Sheets({0, 500, 1000}), 0, 3},
        {"one inserted twice at one point", Sheets({0, 0, 1000}), 0, 2},
        {"paper frames only with HasPaper", Sheets({0}, 2), 0, 1},
        {"model and paper", Sheets({0}, 2), 1, 3},
        {"no frame", F::Drawing(), 1, 0},
    };
    for (const Case& c : cases)
    {
        CTestEnv::NewRegistry();
        WriteInt(kTotalProfile, kPageIndex, 7);
        WriteInt(kTotalProfile, kTotalProfile.Field(L"HasPaper"), c.hasPaper);
        std::string folder;
        std::string output = CCommandRun::Run(F::R2000(c.drawing), "QUT_TJTFGS", folder);
        EXPECT_EQ(PageIndex(kTotalProfile), c.count) << c.name << output;
    }

    // Two paper layouts of two frames each and one frame on model: every
    // layout counts its own.
    const std::string made = CTestEnv::NewFolder("made");
    ASSERT_TRUE(F::EzdxfMake(R"(
import sys, ezdxf
d = ezdxf.new("R2000")
b = d.blocks.new("TK")
for p, q in [((0, 0), (385, 0)), ((385, 0), (385, 277)), ((385, 277), (0, 277)), ((0, 277), (0, 0))]:
    b.add_line(p, q)
d.modelspace().add_blockref("TK", (0, 0))
second = d.layouts.new("Layout2")
for space in (d.layout("Layout1"), second):
    for x in (0, 500):
        space.add_blockref("TK", (x, 0))
d.saveas(sys.argv[1] + "/two.dxf")
)",
                             made));
    CTestEnv::NewRegistry();
    WriteInt(kTotalProfile, kTotalProfile.Field(L"HasPaper"), 1);
    std::string folder;
    std::string output = CCommandRun::Run(CTestEnv::ReadFile(made + "/two.dxf"), "QUT_TJTFGS", folder);
    EXPECT_EQ(PageIndex(kTotalProfile), 5) << output;
}

TEST_F(CBatSheetTest, SplitWritesEveryFramesContentsToANumberedDrawing)
{
    const std::string out = CTestEnv::NewFolder("out");
    WriteText(kSplitProfile, kSplitProfile.Field(L"FilePath"), out);
    WriteText(kSplitProfile, kSplitProfile.Field(L"FileTitle"), "图_*");
    WriteInt(kSplitProfile, kPageIndex, 8);
    std::string folder;
    const std::string source = F::R2000(Sheets({0, 500, 1000}));
    std::string output = CCommandRun::Run(source, "QUT_CFTXWJ", folder);
    EXPECT_EQ(PageIndex(kSplitProfile), 11) << output;
    EXPECT_EQ(Files(out), (std::vector<std::string>{"图_008.dxf", "图_009.dxf", "图_010.dxf"}));
    // The frame and the line inside it; the base is the window's corner
    // (a margin of 385/380 around the frame).
    EXPECT_EQ(Read(out + "/图_009.dxf"), (std::vector<std::string>{"AUDIT 0 0", "AC1015 INSERT LINE",
                                                                   "EXT 500 0 885 277 BASE 498.987 -1.013"}));
    // The source keeps its entities.
    EXPECT_EQ(CTestEnv::ReadFile(folder + "/drawing.bak"), source);
}

TEST_F(CBatSheetTest, SplitBesideTheDrawingNumbersFromItsName)
{
    WriteInt(kSplitProfile, kSplitProfile.Field(L"IndexType"), 1);
    WriteInt(kSplitProfile, kSplitProfile.Field(L"HasPaper"), 1);
    std::string folder;
    std::string output = CCommandRun::Run(F::R2000(Sheets({0}, 1)), "QUT_CFTXWJ", folder);
    EXPECT_EQ(PageIndex(kSplitProfile), 2) << output;
    EXPECT_EQ(Files(folder), (std::vector<std::string>{"drawing-00.dxf", "drawing-01.dxf", "drawing.bak",
                                                       "drawing.dxf"}));
    // The paper frame and its circle come to model space.
    EXPECT_EQ(Read(folder + "/drawing-01.dxf"), (std::vector<std::string>{"AUDIT 0 0", "AC1015 CIRCLE INSERT",
                                                                          "EXT 0 0 385 277 BASE -1.013 -1.013"}));
}

// A title without "*" takes the number at its end, so sheets do not
// overwrite each other; a negative count starts at 0; blanks, semicolons
// and brackets reach the host inside the name, as items, not typed text.
TEST_F(CBatSheetTest, ATitleWithoutAStarStillNumbersEverySheetFromZero)
{
    const std::string out = CTestEnv::NewFolder("out");
    WriteText(kSplitProfile, kSplitProfile.Field(L"FilePath"), out);
    WriteText(kSplitProfile, kSplitProfile.Field(L"FileTitle"), "图 纸;(princ)");
    WriteInt(kSplitProfile, kPageIndex, -5);
    std::string folder;
    std::string output = CCommandRun::Run(F::R2000(Sheets({0, 500})), "QUT_CFTXWJ", folder);
    EXPECT_EQ(PageIndex(kSplitProfile), 2) << output;
    EXPECT_EQ(Files(out), (std::vector<std::string>{"图 纸;(princ)000.dxf", "图 纸;(princ)001.dxf"})) << output;
    EXPECT_EQ(output.find("未知命令"), std::string::npos) << output;
}

// Without a folder of its own the output goes to QEXPlot in the home
// folder.
TEST_F(CBatSheetTest, TheDefaultFolderIsQEXPlotAtHome)
{
    const char* home = std::getenv("HOME");
    const std::string saved = home ? home : "";
    const std::string mine = CTestEnv::NewFolder("home");
    std::filesystem::create_directory(mine + "/QEXPlot");
    ::setenv("HOME", mine.c_str(), 1);
    std::string folder;
    std::string output = CCommandRun::Run(F::R2000(Sheets({0})), "QUT_CFTXWJ", folder);
    ::setenv("HOME", saved.c_str(), 1);
    EXPECT_EQ(PageIndex(kSplitProfile), 1) << output;
    EXPECT_EQ(Files(mine + "/QEXPlot"), std::vector<std::string>{"QEX_000.dxf"}) << output;
}

// What is there stays: a link that leads nowhere and a file are neither
// followed nor replaced. Every sheet takes its number, so a taken name costs
// its own sheet alone.
TEST_F(CBatSheetTest, SplitNeverReplacesNorFollowsALink)
{
    const std::string out = CTestEnv::NewFolder("out");
    const std::string elsewhere = CTestEnv::NewFolder("elsewhere");
    ASSERT_EQ(::symlink((elsewhere + "/target.dxf").c_str(), (out + "/QEX_000.dxf").c_str()), 0);
    CTestEnv::WriteFile(out + "/QEX_005.dxf", "mine");
    WriteText(kSplitProfile, kSplitProfile.Field(L"FilePath"), out + "/");
    for (int start : {0, 5})
    {
        WriteInt(kSplitProfile, kPageIndex, start);
        std::string folder;
        std::string output = CCommandRun::Run(F::R2000(Sheets({0, 500})), "QUT_CFTXWJ", folder);
        EXPECT_EQ(PageIndex(kSplitProfile), start + 2) << output;
        EXPECT_EQ(Int(kSplitProfile, kSheetFileBlock.Field(L"FailCount")), 1) << output;
        EXPECT_NE(output.find("已存在，这一页没有输出"), std::string::npos) << output;
    }
    EXPECT_EQ(CTestEnv::ReadFile(out + "/QEX_005.dxf"), "mine");
    EXPECT_TRUE(Files(elsewhere).empty());
    EXPECT_EQ(Files(out), (std::vector<std::string>{"QEX_000.dxf", "QEX_001.dxf", "QEX_005.dxf", "QEX_006.dxf"}));
}

// A name already taken is named on the command line and only its sheet is
// left out; FailCount says how many were. Every sheet written reads clean.
TEST_F(CBatSheetTest, ATakenNameCostsOnlyItsOwnSheet)
{
    const struct
    {
        const char* name;
        const CProfileSchema* profile;
        int fileType;
        int frames;
        std::vector<std::string> taken;
        std::vector<std::string> written;
    } cases[] = {
        {"export of six frames, the second name taken", &kExportProfile, 5, 6, {"QEX_001.bmp"},
         {"QEX_000.bmp", "QEX_002.bmp", "QEX_003.bmp", "QEX_004.bmp", "QEX_005.bmp"}},
        {"split of three frames, two names taken", &kSplitProfile, 0, 3, {"QEX_000.dxf", "QEX_002.dxf"},
         {"QEX_001.dxf"}},
        {"split again into the same folder", &kSplitProfile, 0, 3, {"QEX_000.dxf", "QEX_001.dxf", "QEX_002.dxf"}, {}},
        {"export to drawings, the last name taken", &kExportProfile, 7, 2, {"QEX_001.dxf"}, {"QEX_000.dxf"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestEnv::NewRegistry();
        const std::string out = CTestEnv::NewFolder("out");
        for (const std::string& name : c.taken)
            CTestEnv::WriteFile(out + "/" + name, "mine");
        const CProfileSchema& key = *c.profile;
        WriteText(key, kNamingBlock.Field(L"FilePath"), out);
        WriteInt(key, kExportProfile.Field(L"FileType"), c.fileType);
        std::vector<double> xs;
        for (int k = 0; k < c.frames; ++k)
            xs.push_back(500.0 * k);
        std::string folder;
        std::string output = CCommandRun::Run(F::R2000(Sheets(xs)), CCodePage::Utf8(key.Key()), folder);
        EXPECT_EQ(PageIndex(key), c.frames) << output;
        EXPECT_EQ(Int(key, kSheetFileBlock.Field(L"FailCount")), static_cast<int>(c.taken.size()));
        std::vector<std::string> expected = c.taken;
        expected.insert(expected.end(), c.written.begin(), c.written.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Files(out), expected);
        for (const std::string& name : c.taken)
        {
            EXPECT_EQ(CTestEnv::ReadFile(out + "/" + name), "mine");
            EXPECT_NE(output.find("“" + out + "/" + name + "”已存在，这一页没有输出。"), std::string::npos) << output;
        }
        for (const std::string& name : c.written)
        {
            if (name.ends_with(".dxf"))
            {
                EXPECT_EQ(Read(out + "/" + name).at(0), "AUDIT 0 0") << name;
            }
        }
    }
}

TEST_F(CBatSheetTest, NamesThatLeaveTheFolderWriteNothingAndCountNothing)
{
    const std::string out = CTestEnv::NewFolder("out");
    struct Case
    {
        const char* title;
        std::string path;
    } cases[] = {{"../x*", out},         {"a/b*", out},          {"a\\b*", out},      {"..", out},
                 {"x\x01*", out},        {"QEX_*", "rel"},       {"x\u0085*", out},    {"x\u009f*", out},
                 {"x\u2028*", out},      {"x\u2029*", out},     {"QEX_*", out + "\n"}, {"QEX_*", out + "\u2028"}};
    for (const Case& c : cases)
    {
        CTestEnv::NewRegistry();
        WriteText(kSplitProfile, kSplitProfile.Field(L"FilePath"), c.path);
        WriteText(kSplitProfile, kSplitProfile.Field(L"FileTitle"), c.title);
        std::string folder;
        std::string output = CCommandRun::Run(F::R2000(Sheets({0})), "QUT_CFTXWJ", folder);
        EXPECT_EQ(PageIndex(kSplitProfile), 0) << c.title;
        EXPECT_NE(output.find("不输出文件"), std::string::npos) << output;
        EXPECT_TRUE(Files(out).empty()) << c.title;
        EXPECT_EQ(Files(folder), (std::vector<std::string>{"drawing.bak", "drawing.dxf"})) << c.title;
        EXPECT_TRUE(Files(CFilePath::Native(CFilePath::GetFolder(CFilePath::FromNative(out)))).size() > 0);
    }
}

// Numbers stop at the largest: the sheet that would need one more is left
// out with a message, never numbered from 0 again.
TEST_F(CBatSheetTest, SheetsPastTheLargestNumberAreLeftOutWithAMessage)
{
    const std::string out = CTestEnv::NewFolder("out");
    WriteText(kSplitProfile, kSplitProfile.Field(L"FilePath"), out);
    WriteInt(kSplitProfile, kPageIndex, 2147483646);
    std::string folder;
    std::string output = CCommandRun::Run(F::R2000(Sheets({0, 500, 1000})), "QUT_CFTXWJ", folder);
    EXPECT_EQ(PageIndex(kSplitProfile), 2147483647) << output;
    EXPECT_EQ(Files(out), std::vector<std::string>{"QEX_2147483646.dxf"}) << output;
    size_t first = output.find("图框编号已到上限2147483647，此图框不输出");
    EXPECT_NE(first, std::string::npos) << output;
    EXPECT_NE(output.find("图框编号已到上限2147483647，此图框不输出", first + 1), std::string::npos) << output;
}

// A text too long to read is named with the reason and the default used
// in its place.
TEST_F(CBatSheetTest, ATitleTooLongToReadIsNamedAndItsDefaultUsed)
{
    const std::string out = CTestEnv::NewFolder("out");
    WriteText(kSplitProfile, kSplitProfile.Field(L"FilePath"), out);
    // Longer than the system's registry access writes too: stored directly.
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, CProductKey::ProfileKey(kSplitProfile.Key()).c_str(), 0, nullptr, 0,
                             KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const std::wstring title = std::wstring(100000, L't') + L"*";
    EXPECT_EQ(RegSetValueEx(key, L"FileTitle", 0, REG_SZ, reinterpret_cast<const BYTE*>(title.c_str()),
                            static_cast<DWORD>((title.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
    RegCloseKey(key);
    std::string folder;
    std::string output = CCommandRun::Run(F::R2000(Sheets({0})), "QUT_CFTXWJ", folder);
    EXPECT_NE(output.find("FileTitle无法读取（超过259个字符），用默认值“QEX_*”"), std::string::npos) << output;
    EXPECT_EQ(Files(out), std::vector<std::string>{"QEX_000.dxf"}) << output;
}

TEST_F(CBatSheetTest, ExportWritesDrawingsAndNoFileForSolidsFormats)
{
    const std::string out = CTestEnv::NewFolder("out");
    WriteText(kExportProfile, kExportProfile.Field(L"FilePath"), out);
    for (int type : {1, 2, 6})
    {
        WriteInt(kExportProfile, kExportProfile.Field(L"FileType"), type);
        WriteInt(kExportProfile, kPageIndex, 0);
        std::string folder;
        std::string output = CCommandRun::Run(F::R2000(Sheets({0, 500})), "QUT_SCTXWJ", folder);
        // Both sheets were asked for and numbered; neither was written.
        EXPECT_EQ(PageIndex(kExportProfile), 2) << output;
        EXPECT_EQ(Int(kExportProfile, kSheetFileBlock.Field(L"FailCount")), 2) << output;
        EXPECT_NE(output.find("没有选择三维实体"), std::string::npos) << output;
        EXPECT_TRUE(Files(out).empty());
    }
    WriteInt(kExportProfile, kExportProfile.Field(L"FileType"), 7);
    WriteInt(kExportProfile, kPageIndex, 0);
    std::string folder;
    std::string output = CCommandRun::Run(F::R2000(Sheets({0, 500})), "QUT_SCTXWJ", folder);
    EXPECT_EQ(PageIndex(kExportProfile), 2) << output;
    EXPECT_EQ(Int(kExportProfile, kSheetFileBlock.Field(L"FailCount")), 0) << output;
    EXPECT_EQ(Files(out), (std::vector<std::string>{"QEX_000.dxf", "QEX_001.dxf"}));
    EXPECT_EQ(Read(out + "/QEX_001.dxf"),
              (std::vector<std::string>{"AUDIT 0 0", "AC1015 INSERT LINE", "EXT 500 0 885 277 BASE 0 0"}));
}

// Each version stays what it was, with its Chinese names and its code page.
TEST_F(CBatSheetTest, SplitKeepsTheVersionAndTheNames)
{
    const std::string made = CTestEnv::NewFolder("made");
    ASSERT_TRUE(F::EzdxfMake(R"(
import sys, ezdxf
for version in ("R12", "R2000", "R2013"):
    d = ezdxf.new(version)
    d.header["$DWGCODEPAGE"] = "ANSI_936"
    d.layers.add("图层甲", color=1)
    b = d.blocks.new("图框")
    for p, q in [((0, 0), (385, 0)), ((385, 0), (385, 277)), ((385, 277), (0, 277)), ((0, 277), (0, 0))]:
        b.add_line(p, q)
    m = d.modelspace()
    for x in (0, 500):
        m.add_blockref("图框", (x, 0))
        m.add_text("说明", dxfattribs={"layer": "图层甲", "height": 5, "insert": (x + 20, 20)})
    d.encoding = "gbk"
    d.saveas(sys.argv[1] + "/" + version + ".dxf", encoding="utf8" if version == "R2013" else "gbk")
)",
                             made));
    const std::string script = CTestEnv::NewFolder("script") + "/names.py";
    CTestEnv::WriteFile(script, R"(
import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
a = d.audit()
ms = d.modelspace()
print(len(a.errors), d.dxfversion, d.header.get("$DWGCODEPAGE"), " ".join(sorted(e.dxftype() for e in ms)),
      " ".join(e.dxf.text for e in ms.query("TEXT")),
      " ".join(sorted(l.dxf.name for l in d.layers if l.dxf.name not in ("0", "Defpoints"))),
      " ".join(sorted(b.name for b in d.blocks if not b.name.startswith("*"))))
)");
    for (const auto& [version, code] : {std::pair<std::string, std::string>{"R12", "AC1009"}, {"R2000", "AC1015"},
                                        {"R2013", "AC1027"}})
    {
        const std::string out = CTestEnv::NewFolder("out");
        CTestEnv::NewRegistry();
        WriteText(kSplitProfile, kSplitProfile.Field(L"FilePath"), out);
        std::string folder;
        std::string output = CCommandRun::Run(CTestEnv::ReadFile(made + "/" + version + ".dxf"), "QUT_CFTXWJ", folder);
        EXPECT_EQ(PageIndex(kSplitProfile), 2) << output;
        EXPECT_EQ(CCommandRun::Python(script, out + "/QEX_001.dxf"),
                  std::vector<std::string>{"0 " + code + " ANSI_936 INSERT TEXT 说明 图层甲 图框"})
            << output;
    }
}

// Every kind a sheet holds comes along with what it points at: an image's
// definition, a multiline's style, a table's style and block (the corpus
// table drawing, framed here), leaders, an arc dimension's block; an R12
// sheet keeps its application and the data it names.
TEST_F(CBatSheetTest, SplitSheetsKeepWhatTheirObjectsNeed)
{
    const std::string corpus = CTestEnv::CorpusDir();
    const std::string made = CTestEnv::NewFolder("made");
    const std::string table = corpus.empty() ? "" : corpus + "/dxf/mozman__ezdxf__acad_table_with_blk_ref.dxf";
    ASSERT_TRUE(F::EzdxfMake("table = '" + table + "'\n" + R"(
import sys, ezdxf, ezdxf.math, ezdxf.render
def frame(d, x):
    if "TK" not in d.blocks:
        b = d.blocks.new("TK")
        for p, q in [((0, 0), (385, 0)), ((385, 0), (385, 277)), ((385, 277), (0, 277)), ((0, 277), (0, 0))]:
            b.add_line(p, q)
    d.modelspace().add_blockref("TK", (x, 0))
d = ezdxf.readfile(table) if table else ezdxf.new("R2013")
frame(d, 650)
m = d.modelspace()
m.add_image(d.add_image_def(filename="photo.png", size_in_pixel=(64, 36)), insert=(700, 200), size_in_units=(6.4, 3.6))
style = d.mline_styles.new("RVSTYLE")
style.elements.append(0.5, 1)
style.elements.append(-0.5, 3)
m.add_mline([(700, 180), (800, 180)], dxfattribs={"style_name": "RVSTYLE"})
m.add_leader([(700, 100), (720, 120), (740, 120)])
note = m.add_multileader_mtext("Standard")
note.set_content("RV")
note.add_leader_line(ezdxf.render.ConnectionSide.left, [ezdxf.math.Vec2(750, 60)])
note.build(insert=ezdxf.math.Vec2(770, 70))
m.add_arc_dim_3p(base=(900, 140), center=(900, 100), p1=(930, 100), p2=(900, 130)).render()
d.saveas(sys.argv[1] + "/later.dxf")
d = ezdxf.new("R12")
d.appids.new("RVAPP")
frame(d, 0)
d.modelspace().add_line((10, 10), (20, 20)).set_xdata("RVAPP", [(1000, "kept")])
d.saveas(sys.argv[1] + "/r12.dxf")
)",
                             made));
    const std::string script = CTestEnv::NewFolder("script") + "/kept.py";
    CTestEnv::WriteFile(script, R"(
import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
m = d.modelspace()
kinds = sorted(set(e.dxftype() for e in m) - {"INSERT"})
found = []
for e in m:
    if e.dxftype() == "IMAGE":
        found.append(e.image_def.dxf.filename)
    elif e.dxftype() == "MLINE":
        found.append(e.style.dxf.name)
    elif e.dxftype() == "ACAD_TABLE":
        found.append(str(any(b.name.upper().startswith("*T") for b in d.blocks)))
    elif e.has_xdata("RVAPP"):
        found.append(e.get_xdata("RVAPP")[0].value)
print(len(d.audit().errors), d.dxfversion, " ".join(kinds), " ".join(sorted(found)), "RVAPP" in d.appids)
)");
    const struct
    {
        const char* drawing;
        std::string read;
    } cases[] = {
        {"later.dxf", !table.empty()
                          ? "0 AC1032 ACAD_TABLE ARC_DIMENSION IMAGE LEADER MLINE MULTILEADER RVSTYLE True photo.png False"
                          : "0 AC1027 ARC_DIMENSION IMAGE LEADER MLINE MULTILEADER RVSTYLE photo.png False"},
        {"r12.dxf", "0 AC1009 LINE kept True"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.drawing);
        // Two hosts split the same drawing: the sheets come out byte for
        // byte the same, whatever each process's addresses.
        std::string sheets[2];
        std::string out;
        for (std::string& sheet : sheets)
        {
            out = CTestEnv::NewFolder("out");
            CTestEnv::NewRegistry();
            WriteText(kSplitProfile, kSplitProfile.Field(L"FilePath"), out);
            std::string folder;
            std::string output = CCommandRun::Run(CTestEnv::ReadFile(made + "/" + c.drawing), "QUT_CFTXWJ", folder);
            EXPECT_EQ(PageIndex(kSplitProfile), 1) << output;
            sheet = CTestEnv::ReadFile(out + "/QEX_000.dxf");
        }
        EXPECT_TRUE(sheets[0] == sheets[1]);
        EXPECT_EQ(CCommandRun::Python(script, out + "/QEX_000.dxf"), std::vector<std::string>{c.read});
        // Nothing points at an object the sheet lacks unless its source did.
        std::set<std::string> dangling[2];
        const std::string files[2] = {made + "/" + c.drawing, out + "/QEX_000.dxf"};
        for (int k = 0; k < 2; ++k)
        {
            AcDbDatabase db;
            ASSERT_EQ(db.readDwgFile(CFilePath::FromNative(files[k])), Acad::eOk);
            dangling[k] = F::DanglingPointers(db);
        }
        for (const std::string& pointer : dangling[1])
            EXPECT_TRUE(dangling[0].count(pointer)) << pointer;
    }
}

// A picture per frame: what the frame's window holds, as the zoom left the
// view, read back by independent readers (Pillow, ghostscript).
TEST_F(CBatSheetTest, ExportDrawsEveryFramesWindowToAPicture)
{
    const std::string out = CTestEnv::NewFolder("out");
    WriteText(kExportProfile, kExportProfile.Field(L"FilePath"), out);
    F::Drawing d = Sheets({0, 500});
    d.layers = {{"RED", 1}};
    d.model = F::Join({d.model, F::Line(500, 138.5, 885, 138.5, "RED")});
    for (int type : {5, 3, 0})
    {
        CTestEnv::NewRegistry();
        WriteText(kExportProfile, kExportProfile.Field(L"FilePath"), out);
        WriteInt(kExportProfile, kExportProfile.Field(L"FileType"), type);
        std::string folder;
        std::string output = CCommandRun::Run(F::R2000(d), "QUT_SCTXWJ", folder);
        EXPECT_EQ(PageIndex(kExportProfile), 2) << output;
    }
    EXPECT_EQ(Files(out), (std::vector<std::string>{"QEX_000.bmp", "QEX_000.eps", "QEX_000.wmf", "QEX_001.bmp",
                                                    "QEX_001.eps", "QEX_001.wmf"}));
    // The red line crosses the second frame's middle; the first frame has
    // none, and its middle row stays white.
    const std::string script = CTestEnv::NewFolder("script") + "/bmp.py";
    CTestEnv::WriteFile(script, R"(
import sys
from PIL import Image
im = Image.open(sys.argv[1])
near = [im.getpixel((800, y)) for y in range(596, 605)]
print(im.format, im.size, im.mode, (255, 0, 0) in near, sorted(set(near)) == [(255, 255, 255)], im.getpixel((800, 300)))
)");
    EXPECT_EQ(CCommandRun::Python(script, out + "/QEX_001.bmp"),
              std::vector<std::string>{"BMP (1600, 1200) RGB True False (255, 255, 255)"});
    EXPECT_EQ(CCommandRun::Python(script, out + "/QEX_000.bmp"),
              std::vector<std::string>{"BMP (1600, 1200) RGB False True (255, 255, 255)"});
    // The metafile's own rules: the placeable key and checksum, its size in
    // words, records that add up to it, the end record; then wmf2svg draws it.
    const std::string wmf = CTestEnv::NewFolder("script") + "/wmf.py";
    CTestEnv::WriteFile(wmf, R"(
import struct, sys
b = open(sys.argv[1], "rb").read()
words = struct.unpack("<11H", b[:22])
check = 0
for w in words[:10]:
    check ^= w
kind, hsize, version, size, objects, maxrec, members = struct.unpack("<HHHIHIH", b[22:40])
p, functions, biggest = 40, [], 0
while p < len(b):
    rsize, fn = struct.unpack("<IH", b[p:p + 6])
    functions.append(fn)
    biggest = max(biggest, rsize)
    p += rsize * 2
print(hex(struct.unpack("<I", b[:4])[0]), check == words[10], words[5:8], kind, hsize, hex(version),
      size * 2 == len(b) - 22, maxrec == biggest, p == len(b), functions[-1] == 0, 0x325 in functions)
)");
    EXPECT_EQ(CCommandRun::Python(wmf, out + "/QEX_001.wmf"),
              std::vector<std::string>{"0x9ac6cdd7 True (1600, 1200, 96) 1 9 0x300 True True True True True"});
    EXPECT_NE(CTestEnv::CommandOutput("wmf2svg -o /dev/stdout '" + out + "/QEX_001.wmf' 2>&1").find("stroke:red"),
              std::string::npos);
    EXPECT_EQ(CTestEnv::CommandOutput("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox '" + out +
                                      "/QEX_001.eps' 2>&1 | head -1 | cut -c1-14"),
              "%%BoundingBox:\n");
}

// The references with attributes in each frame, in R12's form under the
// source's version and code page, which ezdxf reads with their Chinese texts.
// A frame's box leaves its reference's turn out, so the window of a frame
// turned about its normal, or inserted upside down, does not take it, as
// AutoCAD's would not: its sheet is not written and the command line says
// why. A mirrored frame is boxed where it lies and written.
TEST_F(CBatSheetTest, ExportNamesWhyATurnedFramesSheetIsNotWritten)
{
    F::Drawing d;
    d.blocks.push_back(FrameBlock());
    // Out of order, so that each frame's note follows it when they are
    // sorted from left to right.
    d.model = F::Join({F::Insert("TK", 3385, 0, -1, 1),
                       F::Insert("TK", -2000, 0, 1, 1, 0, {{210, "0.0"}, {220, "0.0"}, {230, "-1.0"}}),
                       F::Insert("TK", 0, 0), F::Insert("TK", 1000, 0, 1, 1, 90)});
    const std::string out = CTestEnv::NewFolder("out");
    const std::string output = ExportSheets(d, out);
    EXPECT_EQ(PageIndex(kExportProfile), 4) << output;
    EXPECT_EQ(Int(kExportProfile, kSheetFileBlock.Field(L"FailCount")), 2) << output;
    EXPECT_EQ(Files(out), (std::vector<std::string>{"QEX_000.dxf", "QEX_003.dxf"}));
    for (const char* sheet : {"QEX_001.dxf", "QEX_002.dxf"})
        EXPECT_NE(output.find(std::string(sheet) + "”的图框是转动或翻转插入的块参照"), std::string::npos)
            << sheet << output;
    EXPECT_EQ(output.find("QEX_003.dxf”的图框"), std::string::npos) << output;
    EXPECT_EQ(Read(out + "/QEX_003.dxf"),
              (std::vector<std::string>{"AUDIT 0 0", "AC1015 INSERT", "EXT 3000 0 3385 277 BASE 0 0"}));
}

// A frame reference whose attribute reaches out of the frame is selected by
// a larger box than its frame's: its own window takes nothing, so its sheet
// is not written, and the command line names the sheet and says why.
TEST_F(CBatSheetTest, ExportNamesWhyAFrameItsWindowCannotTakeIsNotWritten)
{
    F::Drawing d;
    d.blocks.push_back(FrameBlock());
    F::Tags outside = F::Attrib("NO", "A-01");
    for (auto& [code, value] : outside)
        if (code == 10)
            value = "400";
    d.model = F::Join({F::Insert("TK", 0, 0, 1, 1, 0, {{66, "1"}}), outside, F::SeqEnd(), F::Insert("TK", 1000, 0),
                       F::Line(1010, 10, 1100, 100)});
    const std::string out = CTestEnv::NewFolder("out");
    const std::string output = ExportSheets(d, out);
    EXPECT_EQ(Int(kExportProfile, kSheetFileBlock.Field(L"FailCount")), 1) << output;
    EXPECT_EQ(Files(out), (std::vector<std::string>{"QEX_001.dxf"}));
    EXPECT_NE(output.find("QEX_000.dxf”的图框块参照的选择范围大于图框"), std::string::npos) << output;
    EXPECT_EQ(output.find("QEX_001.dxf”的图框"), std::string::npos) << output;
}

TEST_F(CBatSheetTest, ExportWritesTheAttributesOfEachFrame)
{
    const std::string made = CTestEnv::NewFolder("made");
    ASSERT_TRUE(F::EzdxfMake(R"(
import sys, ezdxf
d = ezdxf.new("R2000")
d.header["$DWGCODEPAGE"] = "ANSI_936"
d.encoding = "gbk"
b = d.blocks.new("图框")
for p, q in [((0, 0), (385, 0)), ((385, 0), (385, 277)), ((385, 277), (0, 277)), ((0, 277), (0, 0))]:
    b.add_line(p, q)
t = d.blocks.new("标题")
t.add_attdef("图号", (0, 0), dxfattribs={"height": 3})
m = d.modelspace()
for x in (0, 500):
    m.add_blockref("图框", (x, 0))
    r = m.add_blockref("标题", (x + 300, 10))
    r.add_attrib("图号", "编号%d" % x, (x + 300, 10))
m.add_blockref("标题", (1000, 10))
d.saveas(sys.argv[1] + "/a.dxf", encoding="gbk")
)",
                             made));
    const std::string out = CTestEnv::NewFolder("out");
    WriteText(kExportProfile, kExportProfile.Field(L"FilePath"), out);
    WriteInt(kExportProfile, kExportProfile.Field(L"FileType"), 4);
    std::string folder;
    std::string output = CCommandRun::Run(CTestEnv::ReadFile(made + "/a.dxf"), "QUT_SCTXWJ", folder);
    EXPECT_EQ(PageIndex(kExportProfile), 2) << output;
    const std::string script = CTestEnv::NewFolder("script") + "/dxx.py";
    CTestEnv::WriteFile(script, R"(
import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
found = [(e.dxf.name, [(t.dxf.tag, t.dxf.text) for t in e.attribs]) for e in d.modelspace()]
a = d.audit()
print(len(a.errors), d.dxfversion, d.header.get("$DWGCODEPAGE"), found)
# An extract holds no block definitions; that is all ezdxf finds to mend.
print([f.message.startswith("Deleted entity INSERT") for f in a.fixes])
)");
    EXPECT_EQ(CCommandRun::Python(script, out + "/QEX_001.dxx"),
              (std::vector<std::string>{"0 AC1015 ANSI_936 [('标题', [('图号', '编号500')])]", "[True]"}))
        << output;
}
}
