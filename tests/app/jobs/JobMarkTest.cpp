// The signature job end to end: frame drawings and signature drawings made
// by the test, the job driving a real cadhost with the real plug-in, and
// where ezdxf finds every signature reference afterwards.
#include "CJobHostTest.h"
#include <jobs/CMarkJob.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string_view>
#include <sys/stat.h>

namespace
{
using F = CAcDbFixture;

consteval const CProfileField& Value(std::wstring_view name)
{
    return kMarkProfile.Field(name);
}

// A signature drawn in its file from (5,3) to (45,23): 40 wide, 20 high.
std::string Signature()
{
    F::Drawing d;
    d.model = F::Join({{{0, "LWPOLYLINE"}, {100, "AcDbEntity"}, {8, "0"}, {62, "5"}, {100, "AcDbPolyline"},
                        {90, "4"},         {70, "1"},           {10, "5"}, {20, "3"},  {10, "45"},
                        {20, "3"},         {10, "45"},          {20, "23"}, {10, "5"}, {20, "23"}},
                       F::Line(5, 3, 45, 23)});
    return F::R2000(d);
}

// Two frames (385 x 277) in model space at x 0 and 500, one on the paper
// layout at (1000, 100); blocks besides the frame as given.
F::Drawing FrameDrawing(const std::vector<F::Block>& more = {}, const F::Tags& moreModel = {})
{
    F::Drawing d;
    d.blocks = {F::Frame()};
    d.blocks.insert(d.blocks.end(), more.begin(), more.end());
    d.model = F::Join({F::Insert("TK", 0, 0), F::Insert("TK", 500, 0), moreModel});
    d.paper = F::Insert("TK", 1000, 100);
    return d;
}

std::string Frames(const std::vector<F::Block>& more = {}, const F::Tags& moreModel = {})
{
    return F::R2000(FrameDrawing(more, moreModel));
}

// One signature reference as ezdxf sees it.
struct Placed
{
    std::string layout;
    std::string block;
    std::string layer;
    int color = 0;
    double cx = 0, cy = 0, width = 0, height = 0;
};

class JobMarkTest : public CJobHostTest
{
protected:
    void SetUp() override
    {
        CJobHostTest::SetUp();
        for (const wchar_t* name : {L"签S.dxf", L"签F.dxf", L"签H.dxf"})
            Write(name, Signature());
        Set(Value(L"HasPaper"), 1);
    }

    void Set(const CProfileField& field, int value) { m_fakes.m_sheet.m_set[field.Name()] = value; }
    void Set(const CProfileField& field, const std::wstring& value)
    {
        m_fakes.m_sheet.m_texts[field.Name()] = value;
    }

    void AllThree()
    {
        Set(Value(L"SFileName"), Path(L"签S.dxf"));
        Set(Value(L"FFileName"), Path(L"签F.dxf"));
        Set(Value(L"HFileName"), Path(L"签H.dxf"));
    }


    std::vector<Placed> Marks(const std::wstring& name) const
    {
        const std::string script = CTestEnv::NewFolder("script") + "/marks.py";
        CTestEnv::WriteFile(script,
                            "import ezdxf, sys\n"
                            "from ezdxf import bbox\n"
                            "d = ezdxf.readfile(sys.argv[1])\n"
                            "for l in d.layouts:\n"
                            "    for e in l.query('INSERT'):\n"
                            "        if e.dxf.name.startswith('QEXMARK_'):\n"
                            "            b = bbox.extents([e])\n"
                            "            print(l.name, e.dxf.name, e.dxf.layer, e.dxf.color,\n"
                            "                  b.center.x, b.center.y, b.size.x, b.size.y)\n");
        std::istringstream in(
            CTestEnv::CommandOutput("/usr/bin/python3 '" + script + "' '" + CFilePath::Native(Path(name)) + "'"));
        std::vector<Placed> marks;
        Placed p;
        while (in >> p.layout >> p.block >> p.layer >> p.color >> p.cx >> p.cy >> p.width >> p.height)
            marks.push_back(p);
        return marks;
    }

    std::string Blocks(const std::wstring& name) const
    {
        return Query(name, "print(*sorted(b.name for b in d.blocks if b.name.startswith(\"QEXMARK_\") or "
                           "b.name.startswith(\"qexmark\")))");
    }
};
}

// Each corner choice puts the three signatures at the corner plus their
// offsets, on the frame's own layout; a height scales the width along X.
TEST_F(JobMarkTest, SignaturesSitAtTheirCornersAndHeights)
{
    const struct
    {
        int posType;
        const wchar_t* angle;
        const wchar_t* height;
        double width;   // along X, as placed
        double other;   // along Y
    } cases[] = {
        {2, L"90", L"0", 20, 40}, {0, L"90", L"10", 10, 20}, {1, L"0", L"10", 10, 5}, {3, L"0", L"0", 40, 20},
    };
    // The frames' lower-left corners by layout, model space first.
    const std::vector<std::pair<std::string, std::pair<double, double>>> frames = {
        {"Model", {0, 0}}, {"Model", {500, 0}}, {"Layout1", {1000, 100}}};
    const double offsets[3][2] = {{-5, -80}, {-5, -45}, {-5, -10}};
    AllThree();
    for (const auto& c : cases)
    {
        Write(L"图.dxf", Frames());
        Set(Value(L"PosType"), c.posType);
        for (const CProfileField* angle : {&Value(L"SA"), &Value(L"FA"), &Value(L"HA")})
            Set(*angle, c.angle);
        Set(Value(L"TextHeigh"), c.height);
        const std::wstring summary = RunJob<CMarkJob>({L"图.dxf"});
        EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{3, L"签名3页（删除引用0个，删除块0个）"}}));
        EXPECT_EQ(summary, L"执行批量签名文件有1个，共3页幅图，处理3页");
        const std::vector<Placed> marks = Marks(L"图.dxf");
        ASSERT_EQ(marks.size(), 9u) << c.posType;
        for (size_t k = 0; k < marks.size(); ++k)
        {
            const auto& [layout, corner] = frames[k / 3];
            const double x = corner.first + (c.posType % 2 ? 385 : 0) + offsets[k % 3][0];
            const double y = corner.second + (c.posType < 2 ? 0 : 277) + offsets[k % 3][1];
            SCOPED_TRACE(std::to_string(c.posType) + " " + std::to_string(k));
            EXPECT_EQ(marks[k].layout, layout);
            EXPECT_EQ(marks[k].block, "QEXMARK_" + std::to_string(k % 3));
            EXPECT_NEAR(marks[k].cx, x, 1e-6);
            EXPECT_NEAR(marks[k].cy, y, 1e-6);
            EXPECT_NEAR(marks[k].width, c.width, 1e-6);
            EXPECT_NEAR(marks[k].height, c.other, 1e-6);
            EXPECT_EQ(marks[k].layer, "0");
            EXPECT_EQ(marks[k].color, 256);
        }
        EXPECT_EQ(Audit({L"图.dxf"}), std::vector<std::string>{"图.dxf OK 0 "});
    }
}

// Layer and colour of the references, ByBlock inside the new blocks; an
// empty checker's file between two set ones leaves the checker out.
TEST_F(JobMarkTest, LayerColourAndByBlock)
{
    Write(L"图.dxf", Frames());
    Set(Value(L"SFileName"), Path(L"签S.dxf"));
    Set(Value(L"HFileName"), Path(L"签H.dxf"));
    Set(Value(L"MarkLayer"), L"SIGN");
    Set(Value(L"HasMarkLayer"), 1);
    Set(Value(L"HasMarkColor"), 1);
    Set(Value(L"MarkColor"), 3);
    RunJob<CMarkJob>({L"图.dxf"});
    const std::vector<Placed> marks = Marks(L"图.dxf");
    ASSERT_EQ(marks.size(), 6u);
    for (const Placed& mark : marks)
    {
        EXPECT_EQ(mark.layer, "SIGN");
        EXPECT_EQ(mark.color, 3);
        EXPECT_NEAR(mark.cy - (mark.layout == "Model" ? 277 : 377), mark.block == "QEXMARK_0" ? -80 : -10, 1e-6);
    }
    EXPECT_EQ(Query(L"图.dxf", "print(d.layers.get(\"SIGN\").color, "
                               "*[sorted(set(e.dxf.color for e in d.blocks[n])) for n in (\"QEXMARK_0\", \"QEXMARK_1\")])"),
              "7 [0] [0]\n");
    EXPECT_EQ(Audit({L"图.dxf"}), std::vector<std::string>{"图.dxf OK 0 "});
}

// Two runs with the defaults keep the first run's signatures (its blocks are
// referenced) and number on; erasing the references first purges them all
// and numbers from 0 again. A lower-case look-alike, and a name the purge
// would read as a pattern matching it, are no signature blocks of ours.
TEST_F(JobMarkTest, RunsNumberOnAndClearingStartsAgain)
{
    F::Block lookalike, wild;
    lookalike.name = "qexmark_51";
    wild.name = "QEXMARK_#1";
    lookalike.entities = wild.entities = F::Line(0, 0, 1, 1);
    Write(L"图.dxf", Frames({lookalike, wild}));
    AllThree();
    RunJob<CMarkJob>({L"图.dxf"});
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{3, L"签名3页（删除引用0个，删除块1个）"}}));
    EXPECT_EQ(Blocks(L"图.dxf"), "QEXMARK_0 QEXMARK_1 QEXMARK_2 qexmark_51\n");
    RunJob<CMarkJob>({L"图.dxf"});
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{3, L"签名3页（删除引用0个，删除块0个）"}}));
    EXPECT_EQ(Blocks(L"图.dxf"), "QEXMARK_0 QEXMARK_1 QEXMARK_2 QEXMARK_3 QEXMARK_4 QEXMARK_5 qexmark_51\n");
    EXPECT_EQ(Marks(L"图.dxf").size(), 18u);
    Set(Value(L"ClearRef"), 1);
    RunJob<CMarkJob>({L"图.dxf"});
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{3, L"签名3页（删除引用18个，删除块6个）"}}));
    EXPECT_EQ(Blocks(L"图.dxf"), "QEXMARK_0 QEXMARK_1 QEXMARK_2 qexmark_51\n");
    std::map<std::string, int> count;
    for (const Placed& mark : Marks(L"图.dxf"))
        ++count[mark.block];
    EXPECT_EQ(count, (std::map<std::string, int>{{"QEXMARK_0", 3}, {"QEXMARK_1", 3}, {"QEXMARK_2", 3}}));
    EXPECT_EQ(Audit({L"图.dxf"}), std::vector<std::string>{"图.dxf OK 0 "});
    // Only the purge check box purges: erased references leave the blocks.
    Set(Value(L"ClearBlock"), 0);
    RunJob<CMarkJob>({L"图.dxf"});
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{3, L"签名3页（删除引用9个，删除块0个）"}}));
    EXPECT_EQ(Blocks(L"图.dxf"), "QEXMARK_0 QEXMARK_1 QEXMARK_2 QEXMARK_3 QEXMARK_4 QEXMARK_5 qexmark_51\n");
}

// A signature file that cannot become a block, whatever the reason, and a
// layer that cannot be made change nothing, earlier signatures included:
// the first is not saved, the second saved as it was.
TEST_F(JobMarkTest, BadSignatureOrLayerChangesNothing)
{
    Write(L"空.dxf", F::R2000({}));
    Write(L"坏.dxf", "  0\nSECTION\n  2\nENTITIES\n");
    ASSERT_EQ(::mkfifo(CFilePath::Native(Path(L"管道.dxf")).c_str(), 0600), 0);
    AllThree();
    Write(L"图.dxf", Frames());
    RunJob<CMarkJob>({L"图.dxf"});
    const std::string signedOnce = CTestEnv::ReadFile(CFilePath::Native(Path(L"图.dxf")));
    Set(Value(L"ClearRef"), 1);
    for (const wchar_t* bad : {L"无.dxf", L"空.dxf", L"坏.dxf", L"管道.dxf"})
    {
        Set(Value(L"FFileName"), Path(bad));
        const std::wstring summary = RunJob<CMarkJob>({L"图.dxf"});
        EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{2, L"某个或全部签名文件无法打开"}})) << CCodePage::Utf8(bad);
        EXPECT_EQ(summary, L"执行批量签名文件有0个，共0页幅图，处理0页");
        EXPECT_TRUE(CTestEnv::ReadFile(CFilePath::Native(Path(L"图.dxf"))) == signedOnce);
    }
    Set(Value(L"FFileName"), Path(L"签F.dxf"));
    Set(Value(L"MarkLayer"), L"a<b");
    Set(Value(L"HasMarkLayer"), 1);
    RunJob<CMarkJob>({L"图.dxf"});
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{2, L"签名0页（删除引用0个，删除块0个）"}}));
    EXPECT_EQ(Marks(L"图.dxf").size(), 9u);
    EXPECT_EQ(Blocks(L"图.dxf"), "QEXMARK_0 QEXMARK_1 QEXMARK_2\n");
}

// An R12 drawing signed from later drawings holds the signatures in its own
// forms (a lightweight polyline as a polyline with vertices) and stays R12;
// a signature R12 cannot hold (a paragraph text) changes nothing, earlier
// signatures included.
TEST_F(JobMarkTest, AnR12DrawingTakesSignaturesInItsFormsOrNone)
{
    Write(L"图.dxf", F::R12(FrameDrawing()));
    AllThree();
    RunJob<CMarkJob>({L"图.dxf"});
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{3, L"签名3页（删除引用0个，删除块0个）"}}));
    EXPECT_EQ(Marks(L"图.dxf").size(), 9u);
    EXPECT_EQ(Query(L"图.dxf", "print(d.dxfversion, sorted(e.dxftype() for e in d.blocks[\"QEXMARK_0\"]), "
                               "len(d.blocks[\"QEXMARK_0\"].query(\"POLYLINE\").first.vertices))"),
              "AC1009 ['LINE', 'POLYLINE'] 4\n");
    EXPECT_EQ(Audit({L"图.dxf"}), std::vector<std::string>{"图.dxf OK 0 "});
    const std::string signedOnce = CTestEnv::ReadFile(CFilePath::Native(Path(L"图.dxf")));
    EXPECT_EQ(signedOnce.find("LWPOLYLINE"), std::string::npos);

    F::Drawing paragraph;
    paragraph.model = {{0, "MTEXT"}, {100, "AcDbEntity"}, {8, "0"},  {100, "AcDbMText"}, {10, "0"},
                       {20, "0"},    {30, "0"},           {40, "5"}, {1, "M"}};
    Write(L"签M.dxf", F::R2000(paragraph));
    Set(Value(L"FFileName"), Path(L"签M.dxf"));
    Set(Value(L"ClearRef"), 1);
    RunJob<CMarkJob>({L"图.dxf"});
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{2, L"某个或全部签名文件无法打开"}}));
    EXPECT_TRUE(CTestEnv::ReadFile(CFilePath::Native(Path(L"图.dxf"))) == signedOnce);
}

// A list with a missing drawing, one the test holds and two good ones.
TEST_F(JobMarkTest, ListRowsAndSummary)
{
    Write(L"甲.dxf", Frames());
    Write(L"锁定.dxf", Frames());
    Write(L"乙.dxf", F::R2000({}));
    std::wstring error;
    ASSERT_TRUE(m_lock.Lock(Path(L"锁定.dxf"), CFileLock::kExclusive, error)) << CCodePage::Utf8(error);
    const std::string locked = CTestEnv::ReadFile(CFilePath::Native(Path(L"锁定.dxf")));
    Set(Value(L"SFileName"), Path(L"签S.dxf"));
    const std::wstring summary = RunJob<CMarkJob>({L"甲.dxf", L"无.dxf", L"锁定.dxf", L"乙.dxf"});
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{3, L"签名3页（删除引用0个，删除块0个）"},
                                                       {2, L"找不到文件"},
                                                       {2, L"文件无法保存"},
                                                       {2, L"签名0页（删除引用0个，删除块0个）"}}));
    EXPECT_EQ(summary, L"执行批量签名文件有1个，共3页幅图，处理3页");
    EXPECT_EQ(m_fakes.m_sheet.m_strCaption, L"批量处理签名");
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(Path(L"锁定.dxf"))), locked);
    // A drawing without frames is saved all the same.
    EXPECT_TRUE(std::filesystem::exists(CFilePath::Native(Path(L"乙.bak"))));
    EXPECT_EQ(Audit({L"甲.dxf", L"乙.dxf"}), (std::vector<std::string>{"甲.dxf OK 0 ", "乙.dxf OK 0 "}));
    EXPECT_EQ(m_app.GetDocuments().GetCount(), 0);
}
