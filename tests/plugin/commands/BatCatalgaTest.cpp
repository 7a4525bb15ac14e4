/*
 * Runs the catalog command in a real host process on drawings made once by a Python script through
 * ezdxf, then checks what it leaves behind. It checks the catalog text file it appends to, the
 * Count and BatchInfo it writes back to the profile, the text it shows, and that the drawing file
 * is byte for byte unchanged. Each Case gives the profile as blank-separated "Name=value" words
 * and the catalog file's text before and after. Every run gets a fresh registry and a fresh folder
 * named by RUNVALE_TMPDIR, where QUTCatalog.txt is looked for. A second test puts a FIFO or a
 * symbolic link at that path and expects a refusal that leaves the link's target alone.
 */
#include "CAcDbFixture.h"
#include <base/CCodePage.h>
#include "CHostRun.h"
#include <framework/CMOTCmdBase.h>
#include <shared/CatalogProfile.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The drawings of tests/data/catalog/make_catalog.py, made once.
std::string g_drawings;

// What the catalog job writes for one run: the rectangles 100..35 left of
// the lower right corner, number 5..20, name 25..40, information 45..60.
const char* const kBlocks = "FrameSize=0 Position=1 AddInfo=1 SX1=-100 SY1=5 EX1=-35 EY1=20 "
                            "SX2=-100 SY2=25 EX2=-35 EY2=40 SX3=-100 SY3=45 EX3=-35 EY3=60";
// Polyline frames widened by Left 10, measured from the lower left corner.
#define POLYLINES "FrameType=2 FrameSize=0 Left=10 Position=0 SX1=15 SY1=5 EX1=60 EY1=20 SX2=15 SY2=25 EX2=60 EY2=40 "

struct Case
{
    const char* name;
    const char* drawing;
    const char* profile;    // "Name=value ...", each of the kind the profile declares
    const char* before;     // the catalog file's text before (UTF-8, LF for CR LF); nullptr: no file
    const char* after;      // and after; nullptr: still no file
    // The Count the profile holds after the run; WriteProfile stores 9 there first, so an expected
    // 0 can only come from the command writing it, and a value never written reads back as -1.
    int count;
    const char* output;     // a text the command line shows; "" for none
    const char* info = "";  // BatchInfo: the first frame with a character GBK lacks
};

// Each case runs as its own test, named from its name below; before and after are compared only
// after Crlf and Gbk turn them into the bytes the file holds.
const Case kCases[] = {
    {"blocks with information: off, frozen, blank and control characters", "blocks.dxf", kBlocks, "旧\n",
     "旧\nA-01\t总平面图\t第一版\n02\t{\\fSimSun|b0;平面}\\P二\t\n5 号\t名 称\tx y\n", 3, ""},
    {"without information two fields whatever rectangle 3 holds", "blocks.dxf",
     "FrameSize=0 Position=1 AddInfo=0 SX1=-100 SY1=5 EX1=-35 EY1=20 SX2=-100 SY2=25 EX2=-35 EY2=40 "
     "SX3=-100 SY3=45 EX3=-35 EY3=60",
     "", "A-01\t总平面图\n02\t{\\fSimSun|b0;平面}\\P二\n5 号\t名 称\n", 3, ""},
    {"model space and the paper layouts the filter passes, in tab order", "polylines.dxf",
     POLYLINES "HasPaper=1 PaperPart=1 LayoutType=0 LayoutNameEuqal=0 LayoutNameAlpha=1 LayoutName=图 ", "",
     "M1\t模型\nP1\t纸一\nP2\t纸二\n", 3, ""},
    {"without the Left margin no rectangle reaches the texts", "polylines.dxf",
     "FrameType=2 FrameSize=0 Left=0 Position=0 SX1=15 SY1=5 EX1=60 EY1=20 SX2=15 SY2=25 EX2=60 EY2=40", "",
     "", 0, ""},
    {"position 5 measures from the origin", "polylines.dxf",
     "FrameType=2 FrameSize=0 Left=10 Position=5 SX1=5 SY1=5 EX1=50 EY1=20 SX2=5 SY2=25 EX2=50 EY2=40", "",
     "M1\t模型\n", 1, ""},
    {"a FrameType outside 0 to 3 ends with nothing", "blocks.dxf", "FrameType=7", "旧\n", "旧\n", 0, ""},
    {"a missing catalog file is named and not created", "blocks.dxf", kBlocks, nullptr, nullptr, 0,
     "QUTCatalog.txt：没有那个文件或目录"},
    {"a character GBK cannot hold is written as ? and named, the other lines stay", "foreign.dxf", kBlocks, "旧\n",
     "旧\n01\t甲\t\n02\t?\t\n03\t面积m?\t\n", 3, "布局Model的第3个图框的“²”（U+00B2）在GBK中没有，写成了“?”。",
     "布局Model的第2个图框的“ก”（U+0E01）在GBK中没有，写成了“?”（共2个图框有这样的字符）"},
};

// Replaces each LF with CR LF and copies every other byte, so "a\nb" becomes "a\r\nb".
std::string Crlf(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// Converts UTF-8 to GBK bytes by way of a wide string; a conversion that fails fails the current
// test, but bytes are still returned so the comparison still runs.
std::string Gbk(const std::string& utf8)
{
    std::string bytes;
    EXPECT_TRUE(CCodePage::ToGbk(CCodePage::Wide(utf8), bytes));
    return bytes;
}

// The values as the job writes them: each of the kind the profile declares
// it; a name the profile lacks fails the test.
void WriteProfile(const std::string& profile)
{
    CMOTCmdBase command;
    command.SetCommandKey(kCatalogProfile);
    // Count starts at 9 so that 0 or 3 afterwards shows the command wrote it.
    ASSERT_TRUE(command.WriteProfileInt(kCatalogProfile.Field(L"Count").Name(), 9));
    std::istringstream in(profile);
    // Splits on whitespace, so no value may hold a blank, and each item is cut at its first '='.
    for (std::string item; in >> item;)
    {
        const size_t equal = item.find('=');
        const std::wstring name = CCodePage::Wide(item.substr(0, equal));
        const std::string value = item.substr(equal + 1);
        const CProfileField* field = kCatalogProfile.Find(name);
        // The name must be a field of the catalog profile and not one marked result, since those
        // are what the command writes and the test reads back.
        ASSERT_TRUE(field && !field->result) << item;
        // Int fields go through atoi, so "-100" writes -100 and a non-numeric text writes 0; every
        // other kind is stored as a wide string.
        if (field->kind == CProfileField::kInt)
            ASSERT_TRUE(command.WriteProfileInt(name, std::atoi(value.c_str())));
        else
            ASSERT_TRUE(command.WriteProfileString(name, CCodePage::Wide(value)));
    }
}

std::string ReadInfo()
{
    CMOTCmdBase command;
    command.SetCommandKey(kCatalogProfile);
    std::wstring info = L"<none>";
    command.ReadProfileString(kCatalogProfile.Field(L"BatchInfo").Name(), info, L"<none>");
    return CCodePage::Utf8(info);
}

int ReadCount()
{
    CMOTCmdBase command;
    command.SetCommandKey(kCatalogProfile);
    int count = -1;
    command.ReadProfileInt(kCatalogProfile.Field(L"Count").Name(), count, -1);
    return count;
}

class BatCatalgaTest : public ::testing::TestWithParam<Case>
{
protected:
    // Runs once before the first case: every case opens its drawing from this folder and must
    // leave it unchanged, so later cases see the same files.
    static void SetUpTestSuite()
    {
        g_drawings = CTestEnv::NewFolder("catalog");
        ASSERT_TRUE(CAcDbFixture::EzdxfMake(CTestEnv::ReadFile(CTestEnv::DataFile("catalog/make_catalog.py")),
                                            g_drawings));
    }
};

TEST_P(BatCatalgaTest, AppendsTheFramesLinesAndCounts)
{
    const Case& c = GetParam();
    // A fresh registry per case keeps one case's profile and results out of the next.
    CTestEnv::NewRegistry();
    const std::string tmp = CTestEnv::NewFolder("tmp") + "/runvale";
    // mkdir succeeds only because the parent folder is new; the catalog path below sits inside
    // this folder.
    ASSERT_EQ(::mkdir(tmp.c_str(), 0700), 0);
    ::setenv("RUNVALE_TMPDIR", tmp.c_str(), 1);
    const std::string catalog = tmp + "/QUTCatalog.txt";
    // A null before leaves no file, the case where the command must name the missing file and not
    // create it.
    if (c.before)
        CTestEnv::WriteFile(catalog, Gbk(Crlf(c.before)));
    WriteProfile(c.profile);

    // The drawing's bytes before the run, compared with its bytes at the end.
    const std::string before = CTestEnv::ReadFile(g_drawings + "/" + c.drawing);
    // The typed input loads the built plug-in, types the profile's command key, then quits, one
    // per line.
    const std::string input = "(ARXLOAD \"" + std::string(RUNVALE2007) + "\")\n" + CCodePage::Utf8(kCatalogProfile.Key()) + "\nQUIT\n";
    std::string output;
    int code = -1;
    ASSERT_TRUE(CHostRun::Run({CADHOST, c.drawing}, input, output, code, 30, g_drawings)) << output;
    EXPECT_EQ(code, 0) << output;
    // The host's command-error text must not appear; find of an empty c.output returns 0, so ""
    // always passes the next check.
    EXPECT_EQ(output.find("命令出错"), std::string::npos) << output;
    EXPECT_NE(output.find(c.output), std::string::npos) << output;

    EXPECT_EQ(ReadCount(), c.count);
    EXPECT_EQ(ReadInfo(), c.info);
    // With after null, access must fail: the command did not create the file.
    if (c.after)
        EXPECT_EQ(CTestEnv::ReadFile(catalog), Gbk(Crlf(c.after)));
    else
        EXPECT_NE(::access(catalog.c_str(), F_OK), 0);
    EXPECT_EQ(CTestEnv::ReadFile(g_drawings + "/" + c.drawing), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, BatCatalgaTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// A FIFO where the catalog file should be is refused at once, and so is a
// link: neither hangs the host nor is written through.
TEST(BatCatalgaFileTest, AFifoOrALinkIsRefused)
{
    CTestEnv::NewRegistry();
    const std::string drawings = CTestEnv::NewFolder("catalogfifo");
    ASSERT_TRUE(CAcDbFixture::EzdxfMake(CTestEnv::ReadFile(CTestEnv::DataFile("catalog/make_catalog.py")), drawings));
    // kBlocks as the profile, so a writable catalog would have gained lines.
    WriteProfile(kBlocks);
    const std::string target = CTestEnv::NewFolder("linked") + "/elsewhere.txt";
    // The link's target holds "x" and must still hold only "x" at the end.
    CTestEnv::WriteFile(target, "x");
    // Two passes, a FIFO first and then a link, each in its own new folder named by
    // RUNVALE_TMPDIR.
    for (bool fifo : {true, false})
    {
        const std::string tmp = CTestEnv::NewFolder("tmp") + "/runvale";
        ASSERT_EQ(::mkdir(tmp.c_str(), 0700), 0);
        ::setenv("RUNVALE_TMPDIR", tmp.c_str(), 1);
        const std::string catalog = tmp + "/QUTCatalog.txt";
        // The special file must exist at the catalog path before the host starts.
        ASSERT_EQ(fifo ? ::mkfifo(catalog.c_str(), 0600) : ::symlink(target.c_str(), catalog.c_str()), 0);
        const std::string input = "(ARXLOAD \"" + std::string(RUNVALE2007) + "\")\n" + CCodePage::Utf8(kCatalogProfile.Key()) + "\nQUIT\n";
        std::string output;
        int code = -1;
        ASSERT_TRUE(CHostRun::Run({CADHOST, "blocks.dxf"}, input, output, code, 30, drawings)) << output;
        EXPECT_NE(output.find("无法写入"), std::string::npos) << output;
        // The registry is not renewed between passes, so the 9 that WriteProfile stored must
        // become 0 in the first pass, and 0 must remain after the second.
        EXPECT_EQ(ReadCount(), 0);
    }
    EXPECT_EQ(CTestEnv::ReadFile(target), "x");
}
}
