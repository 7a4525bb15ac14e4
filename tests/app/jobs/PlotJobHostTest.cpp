// The plot job against a real cadhost with the real plug-in: the plot list
// the plug-in leaves, the files -PLOT writes, the rows, and the drawings
// and variables as they were before.
#include <archive/CPlotList.h>
#include <automation/CAutoMember.h>
#include <base/CTempFolder.h>
#include <jobs/CAppParam.h>
#include <jobs/CPlotJob.h>
#include "CJobHostTest.h"
#include "CPlotRaster.h"
#include <shared/CMultThreadRegedit.h>
#include <shared/PlotProfile.h>

#include <algorithm>
#include <filesystem>

namespace
{
using F = CAcDbFixture;

// A frame 400 x 287 is plotted through its window: the frame widened on
// each side by a 380th of its width.
constexpr double kMargin = 400.0 / 380;
constexpr double kWindowW = 400 + 2 * kMargin;
constexpr double kWindowH = 287 + 2 * kMargin;

// A frame 400 x 287 drawn as a closed polyline from x, y.
F::Tags Frame(double x, double y)
{
    return F::Polyline({{x, y}, {x + 400, y}, {x + 400, y + 287}, {x, y + 287}}, true);
}

// Where the job's page settings put a point of a frame on the paper.
struct Placement
{
    double paperW, paperH;   // the medium, in paper units
    double scale;            // paper units a drawing unit; 0 to fit
    bool centred;
    bool turned;             // a quarter turn counter-clockwise
    double ox, oy;           // the plot origin when not centred

    // Point x, y of a frame (from its lower left corner), as a raster reads
    // it: from the paper's top left.
    std::pair<double, double> Land(double x, double y) const
    {
        const double u = x + kMargin;   // in the window
        const double v = y + kMargin;
        const double across = turned ? kWindowH : kWindowW;   // the window's sides on the paper
        const double up = turned ? kWindowW : kWindowH;
        const double s = scale > 0 ? scale : std::min(paperW / across, paperH / up);
        const double x0 = centred ? (paperW - across * s) / 2 : ox;
        const double y0 = centred ? (paperH - up * s) / 2 : oy;
        const double px = turned ? x0 + (kWindowH - v) * s : x0 + u * s;
        const double py = turned ? y0 + u * s : y0 + v * s;
        return {px, paperH - py};
    }
};

class PlotJobHostTest : public CJobHostTest
{
protected:
    void SetUp() override
    {
        CJobHostTest::SetUp();
        m_strOut = Path(L"打印");
        Profile(kPlotProfile.Field(L"HasPaper"), 1);
        Profile(kPlotProfile.Field(L"PageType"), 3);
        Profile(kPlotProfile.Field(L"Device"), L"PDF.pc3");
        Profile(kPlotProfile.Field(L"PageSize"), L"ISO_A4_(210.00_x_297.00_MM)");
        Profile(kPlotProfile.Field(L"MM"), L"0");
        Profile(kPlotProfile.Field(L"ToFile"), 1);
        Profile(kPlotProfile.Field(L"FilePath"), m_strOut);
    }

    static void Profile(const CProfileField& field, const std::wstring& text)
    {
        CAppParam profile;
        profile.SetCommandName(kPlotProfile.Key());
        ASSERT_TRUE(profile.WriteString(field.Name(), text));
    }
    static void Profile(const CProfileField& field, int value)
    {
        CAppParam profile;
        profile.SetCommandName(kPlotProfile.Key());
        ASSERT_TRUE(profile.WriteInt(field.Name(), value));
    }
    static int ProfileInt(const std::wstring& name)
    {
        CAppParam profile;
        profile.SetCommandName(kPlotProfile.Key());
        int value = -100;
        profile.ReadInt(name, value, -100);
        return value;
    }

    // Model space and two paper layouts, something drawn on each.
    static std::string ThreeLayouts()
    {
        F::Drawing d;
        d.model = F::Line(0, 0, 100, 50);
        d.paper = F::Circle(50, 50, 20);
        d.layouts = {{"Layout1", 1}, {"Layout2", 2}};
        return F::R2000(d);
    }

    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(CFilePath::Native(m_strOut), ec))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // pdfinfo's page count and size in points, "1 595x842".
    std::string PdfPages(const std::string& name) const
    {
        return CTestEnv::PdfPages(CFilePath::Native(m_strOut) + "/" + name);
    }

    // A sheet per frame, the frames closed polylines of any size, their
    // windows not widened on the left.
    static void PlotFrames()
    {
        Profile(kPlotProfile.Field(L"PlotArea"), 4);
        Profile(kPlotProfile.Field(L"FrameType"), 2);
        Profile(kPlotProfile.Field(L"FrameSize"), 0);
        Profile(kPlotProfile.Field(L"Left"), L"0");
    }

    // The raster has the paper's size, and its filled square's centre is
    // where point x, y of the frame lands.
    static void ExpectSquare(const CPlotRaster& raster, const Placement& at, double x, double y)
    {
        const auto [across, down] = at.Land(x, y);
        EXPECT_NEAR(raster.width, at.paperW, 1);
        EXPECT_NEAR(raster.height, at.paperH, 1);
        EXPECT_NEAR(raster.solidX, across, 1.0);
        EXPECT_NEAR(raster.solidY, down, 1.0);
    }

    // Makes the drawings of an ezdxf script in the drawings' folder.
    void Make(const std::string& script) const
    {
        ASSERT_TRUE(F::EzdxfMake("import sys, ezdxf\nfolder = sys.argv[1]\n" + script, CFilePath::Native(m_strFolder)));
    }

    std::wstring m_strOut;
};

const wchar_t* const kA3 = L"ISO_A3_(420.00_x_297.00_MM)";
const wchar_t* const kA4 = L"ISO_A4_(210.00_x_297.00_MM)";

TEST_F(PlotJobHostTest, ModelAndTwoLayoutsPlotToOnePdfPageEachAndTheDrawingStaysAsItWas)
{
    const std::string drawing = ThreeLayouts();
    Write(L"三页.dxf", drawing);
    m_files.emplace_back(m_strFolder, L"三页.dxf");
    CPlotJob job;
    Lend(job);
    ASSERT_TRUE(job.Run());
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{3, L"共3页"}}));
    EXPECT_EQ(job.m_strSummary, L"执行打印的文件有1个，共3页");
    EXPECT_EQ(Files(), (std::vector<std::string>{"QEX_000.plt", "QEX_001.plt", "QEX_002.plt"}));
    for (const std::string& name : Files())
    {
        std::string pages = PdfPages(name);
        EXPECT_TRUE(pages == "1 595x842" || pages == "1 842x595") << name << " " << pages;
    }
    // The plug-in's list, byte for byte in the R17 form.
    std::vector<CPlotLayoutInfo> expected;
    for (int key = 0; key < 3; ++key)
        expected.push_back({key, {{0.1, 1.1, 2.2, 3.3, m_strOut + L"/QEX_00" + std::to_wstring(key) + L".plt"}}});
    std::string bytes;
    std::wstring error;
    ASSERT_TRUE(CPlotList::Write(expected, true, bytes, error));
    std::wstring list;
    ASSERT_TRUE(CTempFolder::File(L"QUTPlot.tmp", list, error));
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(list)), bytes);
    EXPECT_EQ(ProfileInt(kPageIndex.Name()), 3);
    EXPECT_EQ(CMultThreadRegedit::GetPageCount(), 0);
    EXPECT_EQ(CMultThreadRegedit::GetFileIndex(), 0);
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(Path(L"三页.dxf"))), drawing);
    // FILEDIA is back as the host had it.
    EXPECT_EQ(m_app.GetDocuments().Add(CAutoValue()).GetVariable(L"FILEDIA").AsInt(), 1);
}

TEST_F(PlotJobHostTest, MissingOrUnreadableDrawingsAndNamesWithControlCharactersFailTheirRowsAlone)
{
    Write(L"好.dxf", ThreeLayouts());
    Write(L"二进制.dwg", std::string("AC1018\0\0\0\0binary", 16));
    const std::wstring hostile = L"a\n(princ \"X\")\n.dxf";
    Write(hostile, ThreeLayouts());
    for (const wchar_t* name : {L"没有.dxf", L"二进制.dwg", hostile.c_str(), L"好.dxf"})
        m_files.emplace_back(m_strFolder, name);
    Profile(kPlotProfile.Field(L"IndexType"), 1);
    Profile(kPlotProfile.Field(L"HasPaper"), 0);
    CPlotJob job;
    Lend(job);
    ASSERT_TRUE(job.Run());
    const std::vector<std::wstring>& lines = m_fakes.m_sink.m_lines;
    ASSERT_FALSE(lines.empty());
    std::wstring all;
    for (const std::wstring& line : lines)
        all += line + L"\n";
    EXPECT_NE(all.find(L"找不到文件"), std::wstring::npos) << CCodePage::Utf8(all);
    EXPECT_NE(all.find(L"打不开文件"), std::wstring::npos) << CCodePage::Utf8(all);
    EXPECT_NE(all.find(L"文件名含有控制字符"), std::wstring::npos) << CCodePage::Utf8(all);
    EXPECT_EQ(job.m_strSummary, L"执行打印的文件有1个，共1页");
    EXPECT_TRUE(CFilePath::Exists(Path(L"好-00.plt")));
    const std::wstring log =
        m_app.GetClient()->Invoke(m_app.GetHandle(), CAutoMember::kCommandLog, {}, 10000).AsText();
    EXPECT_EQ(log.find(L"\nX"), std::wstring::npos) << CCodePage::Utf8(log);
}

TEST_F(PlotJobHostTest, AFrameSearchThatCannotBeDoneGivesTheLayoutNoSheetsAndNoPlot)
{
    Write(L"甲.dxf", ThreeLayouts());
    m_files.emplace_back(m_strFolder, L"甲.dxf");
    Profile(kPlotProfile.Field(L"HasPaper"), 0);
    Profile(kPlotProfile.Field(L"PageSize"), L"B7");
    Profile(kPlotProfile.Field(L"FrameType"), 7);
    Profile(kPlotProfile.Field(L"PlotArea"), 4);
    CPlotJob job;
    Lend(job);
    ASSERT_TRUE(job.Run());
    // No frame can be searched with FrameType 7: model space has its key
    // and no sheet, so nothing is plotted.
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{2, L"共0页"}}));
    EXPECT_TRUE(Files().empty());
}

TEST_F(PlotJobHostTest, WithoutThePlugInTheRowFailsAtOnceAndFileDiaIsBack)
{
    Write(L"乙.dxf", ThreeLayouts());
    m_files.emplace_back(m_strFolder, L"乙.dxf");
    m_app.UnloadArx(CFilePath::FromNative(RUNVALE2007));
    CPlotJob job;
    Lend(job);
    ASSERT_TRUE(job.Run());
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{2, L"命令没有执行"}}));
    EXPECT_EQ(job.m_strSummary, L"执行打印的文件有0个，共0页");
    EXPECT_EQ(m_app.GetDocuments().Add(CAutoValue()).GetVariable(L"FILEDIA").AsInt(), 1);
    EXPECT_TRUE(Files().empty());
}

TEST_F(PlotJobHostTest, EachFrameIsPlottedThroughItsOwnWindowWhateverTheSettingsCameFrom)
{
    auto frame = [](double x, double y) {
        return F::Join({F::Polyline({{x, y}, {x + 400, y}, {x + 400, y + 287}, {x, y + 287}}, true),
                        F::Circle(x + 100, y + 100, 30)});
    };
    F::Drawing d;
    d.model = F::Join({frame(0, 0), frame(1000, 0)});
    d.paper = frame(0, 0);
    const std::string drawing = F::R2000(d);
    Write(L"框.dxf", drawing);
    m_files.emplace_back(m_strFolder, L"框.dxf");
    Profile(kPlotProfile.Field(L"PlotArea"), 4);
    Profile(kPlotProfile.Field(L"FrameType"), 2);
    Profile(kPlotProfile.Field(L"FrameSize"), 0);
    Profile(kPlotProfile.Field(L"PageType"), 0);
    CPlotJob job;
    Lend(job);
    ASSERT_TRUE(job.Run());
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{3, L"共3页"}}));
    EXPECT_EQ(Files(), (std::vector<std::string>{"QEX_000.plt", "QEX_001.plt", "QEX_002.plt"}));
    for (const std::string& name : Files())
        EXPECT_EQ(PdfPages(name).substr(0, 2), "1 ") << name;
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(Path(L"框.dxf"))), drawing);
}

// PlotArea 4: two frames on model space and one on a layout, each holding a
// square of its own at its own spot. In every sheet, to every kind of file,
// the frame's square lands where its window (the frame widened by a 380th of
// its width on each side), the scale, the centring and the turn put it, and
// no other square shows.
TEST_F(PlotJobHostTest, EachFramesSquareLandsWhereItsWindowPutsIt)
{
    const struct
    {
        double x, y;     // the frame
        double sx, sy;   // its square's centre, from the frame's corner
    } frames[] = {{0, 0, 100, 80}, {1000, 0, 300, 200}, {0, 0, 200, 150}};
    F::Drawing d;
    d.model = F::Join({Frame(0, 0), F::Square(100, 80, 20), Frame(1000, 0), F::Square(1300, 200, 20)});
    d.paper = F::Join({Frame(0, 0), F::Square(200, 150, 20)});
    const std::string drawing = F::R2000(d);
    Write(L"方块.dxf", drawing);
    PlotFrames();
    const struct
    {
        const char* kind;
        const wchar_t* device;
        const wchar_t* media;
        const wchar_t* mm;
        const wchar_t* units;
        int centred;
        int direct;   // 0 across (a quarter turn), 1 upright
        Placement at;
        double side;   // of a square on the paper
    } cases[] = {
        {"pdf", L"PDF.pc3", kA3, L"1", L"1", 1, 1, {420, 297, 1, true, false, 0, 0}, 20},
        // Across: the origin is OY, OX.
        {"ps", L"PostScript.pc3", kA4, L"1", L"2", 0, 0, {210, 297, 0.5, false, true, 5, 15}, 10},
        {"png", L"PNG.pc3", L"VGA_(640.00_x_480.00_Pixels)", L"0", L"1", 1, 1, {640, 480, 0, true, false, 0, 0},
         20 * 640 / kWindowW},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        const std::wstring out = Path(L"打印-" + CCodePage::Wide(c.kind));
        Profile(kPlotProfile.Field(L"FilePath"), out);
        Profile(kPlotProfile.Field(L"Device"), c.device);
        Profile(kPlotProfile.Field(L"PageSize"), c.media);
        Profile(kPlotProfile.Field(L"MM"), c.mm);
        Profile(kPlotProfile.Field(L"PicUnit"), c.units);
        Profile(kPlotProfile.Field(L"PCenter"), c.centred);
        Profile(kPlotProfile.Field(L"Direct"), c.direct);
        EXPECT_EQ(RunJob<CPlotJob>({L"方块.dxf"}), L"执行打印的文件有1个，共3页");
        EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{3, L"共3页"}}));
        for (int k = 0; k < 3; ++k)
        {
            SCOPED_TRACE(k);
            const CPlotRaster raster = CPlotRaster::Read(out + L"/QEX_00" + std::to_wstring(k) + L".plt", c.kind);
            ExpectSquare(raster, c.at, frames[k].sx, frames[k].sy);
            // One square's worth of filled pixels: another would double it.
            EXPECT_GT(raster.solidCount, 0.5 * c.side * c.side);
            EXPECT_LT(raster.solidCount, 1.3 * c.side * c.side);
        }
    }
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(Path(L"方块.dxf"))), drawing);
}

// An ezdxf script's drawing: a frame from 0, 0 with a 20-unit square at
// 100, 80 in it and another outside, and model space's plot settings.
std::string FrameDrawing(const std::string& name, const std::string& settings)
{
    return "doc = ezdxf.new('R2000')\n"
           "msp = doc.modelspace()\n"
           "msp.add_lwpolyline([(0, 0), (400, 0), (400, 287), (0, 287)], close=True)\n"
           "msp.add_solid([(90, 70), (110, 70), (90, 90), (110, 90)])\n"
           "msp.add_solid([(590, 70), (610, 70), (590, 90), (610, 90)])\n"
           "m = doc.layouts.get('Model').dxf_layout.dxf\n" +
           settings + "doc.saveas(folder + '/" + name + "')\n";
}

// The file's kind by its first bytes.
std::string Kind(const std::wstring& path)
{
    const std::string head = CTestEnv::ReadFile(CFilePath::Native(path)).substr(0, 4);
    return head == "%PDF" ? "pdf" : head == "%!PS" ? "ps" : head == "\x89PNG" ? "png" : "?";
}

// PageType 1: a plot typed at the host's command line leaves its settings
// (PostScript, A4 across, a window 1:1 from the origin 10, 20) as the
// previous ones, and the job plots another drawing, set up for a centred
// PDF of its extents, with them.
TEST_F(PlotJobHostTest, PreviousPlotSettingsAreThoseOfTheLastPlotTyped)
{
    Make(FrameDrawing("上次.dxf", "m.plot_configuration_file = 'PostScript.pc3'\n"
                                  "m.paper_size = 'ISO_A4_(297.00_x_210.00_MM)'\n"
                                  "m.plot_type = 4\n"
                                  "m.plot_window_x1, m.plot_window_y1, m.plot_window_x2, m.plot_window_y2 = 0, 0, 200, 100\n"
                                  "m.plot_origin_x_offset, m.plot_origin_y_offset = 10, 20\n"
                                  "m.scale_numerator, m.scale_denominator = 1, 1\n"
                                  "m.plot_layout_flags = 672\n"
                                  "m.plot_paper_units, m.plot_rotation = 1, 0\n") +
         FrameDrawing("本次.dxf", "m.plot_configuration_file = 'PDF.pc3'\n"
                                  "m.paper_size = 'ISO_A3_(420.00_x_297.00_MM)'\n"
                                  "m.plot_type = 1\n"
                                  "m.plot_layout_flags = 692\n"));
    const std::string drawing = CTestEnv::ReadFile(CFilePath::Native(Path(L"本次.dxf")));
    AcadDocument typed = m_app.GetDocuments().Open(Path(L"上次.dxf"), CAutoValue(true));
    typed.SendCommand(L"-plot\nN\n\n\n\nY\n" + Path(L"上次.ps") + L"\nN\nY\n");
    typed.Close(CAutoValue(false), CAutoValue());
    // 10 + 100, 210 - (20 + 80).
    const CPlotRaster typedPlot = CPlotRaster::Read(Path(L"上次.ps"), "ps");
    EXPECT_NEAR(typedPlot.width, 297, 1);
    EXPECT_NEAR(typedPlot.solidX, 110, 1.0);
    EXPECT_NEAR(typedPlot.solidY, 110, 1.0);

    Profile(kPlotProfile.Field(L"PageType"), 1);
    Profile(kPlotProfile.Field(L"Device"), L"无");
    Profile(kPlotProfile.Field(L"HasPaper"), 0);
    Profile(kPlotProfile.Field(L"MM"), L"1");
    EXPECT_EQ(RunJob<CPlotJob>({L"本次.dxf"}), L"执行打印的文件有1个，共1页");
    const std::wstring sheet = m_strOut + L"/QEX_000.plt";
    EXPECT_EQ(Kind(sheet), "ps");
    const CPlotRaster raster = CPlotRaster::Read(sheet, "ps");
    EXPECT_NEAR(raster.width, 297, 1);
    EXPECT_NEAR(raster.height, 210, 1);
    EXPECT_NEAR(raster.solidX, 110, 1.0);
    EXPECT_NEAR(raster.solidY, 110, 1.0);
    EXPECT_NEAR(raster.solidCount, 400, 100);   // the square outside the window is not there
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(Path(L"本次.dxf"))), drawing);
}

// PageType 2: each frame plotted with a page setup of another drawing,
// named or "缺省" (that drawing's model layout): its device, paper, scale,
// origin and turn; the centring is the job's.
TEST_F(PlotJobHostTest, APageSetupOfAnotherDrawingGivesTheSheetsTheirSettings)
{
    Make("setup = ezdxf.new('R2000')\n"
         "m = setup.layouts.get('Model').dxf_layout.dxf\n"
         "m.plot_configuration_file, m.paper_size = 'PDF.pc3', 'ISO_A3_(420.00_x_297.00_MM)'\n"
         "m.scale_numerator, m.scale_denominator = 1, 2\n"
         "m.plot_origin_x_offset, m.plot_origin_y_offset = 10, 20\n"
         "m.plot_layout_flags, m.plot_paper_units, m.plot_rotation = 672, 1, 1\n"
         "setups = setup.rootdict.get_required_dict('ACAD_PLOTSETTINGS')\n"
         "ps = setup.objects.new_entity('PLOTSETTINGS', dxfattribs={'owner': setups.dxf.handle})\n"
         "ps.dxf.page_setup_name = 'PS1'\n"
         "ps.dxf.plot_configuration_file = 'PostScript.pc3'\n"
         "ps.dxf.paper_size = 'ISO_A4_(297.00_x_210.00_MM)'\n"
         "ps.dxf.scale_numerator, ps.dxf.scale_denominator = 1, 2\n"
         "ps.dxf.plot_layout_flags, ps.dxf.plot_paper_units, ps.dxf.plot_rotation = 4, 1, 0\n"
         "setups['PS1'] = ps\n"
         "setup.saveas(folder + '/设置.dxf')\n" +
         FrameDrawing("页面.dxf", ""));
    const std::string drawing = CTestEnv::ReadFile(CFilePath::Native(Path(L"页面.dxf")));
    Profile(kPlotProfile.Field(L"PageType"), 2);
    Profile(kPlotProfile.Field(L"FileName"), Path(L"设置.dxf"));
    Profile(kPlotProfile.Field(L"Device"), L"无");
    Profile(kPlotProfile.Field(L"HasPaper"), 0);
    Profile(kPlotProfile.Field(L"MM"), L"1");
    PlotFrames();
    const struct
    {
        const wchar_t* page;
        int centred;
        const char* kind;
        Placement at;
    } cases[] = {
        {L"PS1", 1, "ps", {297, 210, 0.5, true, false, 0, 0}},
        {L"缺省", 0, "pdf", {420, 297, 0.5, false, true, 10, 20}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        Profile(kPlotProfile.Field(L"PageName"), c.page);
        Profile(kPlotProfile.Field(L"PCenter"), c.centred);
        std::filesystem::remove_all(CFilePath::Native(m_strOut));
        EXPECT_EQ(RunJob<CPlotJob>({L"页面.dxf"}), L"执行打印的文件有1个，共1页");
        const std::wstring sheet = m_strOut + L"/QEX_000.plt";
        EXPECT_EQ(Kind(sheet), c.kind);
        const CPlotRaster raster = CPlotRaster::Read(sheet, c.kind);
        ExpectSquare(raster, c.at, 100, 80);
        EXPECT_NEAR(raster.solidCount, 100, 40);   // one 10-unit square
    }
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(Path(L"页面.dxf"))), drawing);
}

// PageType 3 with a device or a paper the host does not know: the layout
// keeps what it had (a device the host lacks keeps PDF; a paper keeps A3),
// the rest of the job's settings apply, and the sheet is plotted and counted.
TEST_F(PlotJobHostTest, AnUnknownDeviceOrPaperKeepsTheLayoutsOwn)
{
    Make(FrameDrawing("旧.dxf", "m.plot_configuration_file = 'PDF.pc3'\n"
                                "m.paper_size = 'ISO_A3_(420.00_x_297.00_MM)'\n"));
    const std::string drawing = CTestEnv::ReadFile(CFilePath::Native(Path(L"旧.dxf")));
    Profile(kPlotProfile.Field(L"HasPaper"), 0);
    PlotFrames();
    Profile(kPlotProfile.Field(L"MM"), L"1");
    Profile(kPlotProfile.Field(L"PicUnit"), L"1");
    Profile(kPlotProfile.Field(L"PCenter"), 1);
    Profile(kPlotProfile.Field(L"Direct"), 1);
    const struct
    {
        const wchar_t* device;
        const wchar_t* paper;
        const char* kind;
    } cases[] = {
        {L"NoSuch.pc3", L"B7", "pdf"},
        {L"PostScript.pc3", L"B7", "ps"},
    };
    const Placement at{420, 297, 1, true, false, 0, 0};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        Profile(kPlotProfile.Field(L"Device"), c.device);
        Profile(kPlotProfile.Field(L"PageSize"), c.paper);
        std::filesystem::remove_all(CFilePath::Native(m_strOut));
        EXPECT_EQ(RunJob<CPlotJob>({L"旧.dxf"}), L"执行打印的文件有1个，共1页");
        EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{3, L"共1页"}}));
        const std::wstring sheet = m_strOut + L"/QEX_000.plt";
        EXPECT_EQ(Kind(sheet), c.kind);
        const CPlotRaster raster = CPlotRaster::Read(sheet, c.kind);
        ExpectSquare(raster, at, 100, 80);
    }
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(Path(L"旧.dxf"))), drawing);
}

// The question after the first sheet comes once a run, whatever follows;
// "取消打印" stops the run there: the one sheet plotted is counted and its
// row done, the next drawing not started.
TEST_F(PlotJobHostTest, TheContinueQuestionComesOnceARunAndCancelStopsIt)
{
    Write(L"一.dxf", ThreeLayouts());
    Write(L"二.dxf", ThreeLayouts());
    const std::vector<std::wstring>& asked = m_fakes.m_prompter.m_boxes;
    EXPECT_EQ(RunJob<CPlotJob>({L"一.dxf", L"二.dxf"}), L"执行打印的文件有2个，共6页");
    EXPECT_EQ(asked, std::vector<std::wstring>{L"继续批量打印"});
    EXPECT_EQ(Files().size(), 6u);
    std::filesystem::remove_all(CFilePath::Native(m_strOut));
    m_fakes.m_prompter.m_bContinue = FALSE;
    EXPECT_EQ(RunJob<CPlotJob>({L"一.dxf", L"二.dxf"}), L"执行打印的文件有1个，共1页");
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(Files(), std::vector<std::string>{"QEX_000.plt"});
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{JOB_ROW_DONE, L"共1页，打印已停止"}}));
}

// A sheet the host does not write (the layout has no device and the job's
// is unknown, so the old "none" stays) fails its row, named with the host's
// reason, and is not counted; a file of that name from before is left as
// it was.
TEST_F(PlotJobHostTest, ASheetWhoseFileDoesNotComeFailsItsRow)
{
    Write(L"无.dxf", ThreeLayouts());
    Profile(kPlotProfile.Field(L"HasPaper"), 0);
    Profile(kPlotProfile.Field(L"Device"), L"NoSuch.pc3");
    const std::wstring sheet = m_strOut + L"/QEX_000.plt";
    const std::wstring row = L"共0页，打印文件没有生成：" + sheet + L"（没有指定打印设备，不打印。）";
    EXPECT_EQ(RunJob<CPlotJob>({L"无.dxf"}), L"执行打印的文件有0个，共0页");
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{2, row}}));
    EXPECT_TRUE(Files().empty());
    CTestEnv::WriteFile(CFilePath::Native(sheet), "before");
    EXPECT_EQ(RunJob<CPlotJob>({L"无.dxf"}), L"执行打印的文件有0个，共0页");
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{2, row}}));
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(sheet)), "before");
}
}

namespace
{
// To the device: a sheet the host refused (the layout has no device and the
// job's is unknown, so "none" stays) fails its row with the host's reason
// and is not counted; with a device it knows the sheet goes beside the
// drawing and counts.
TEST_F(PlotJobHostTest, ADeviceSheetTheHostRefusedIsNotCounted)
{
    Write(L"无.dxf", ThreeLayouts());
    Profile(kPlotProfile.Field(L"HasPaper"), 0);
    Profile(kPlotProfile.Field(L"ToFile"), 0);
    Profile(kPlotProfile.Field(L"Device"), L"NoSuch.pc3");
    auto beside = [this] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(CFilePath::Native(m_strFolder)))
            if (entry.path().extension() != ".dxf")
                names.push_back(entry.path().filename().string());
        return names;
    };
    EXPECT_EQ(RunJob<CPlotJob>({L"无.dxf"}), L"执行打印的文件有0个，共0页");
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{2, L"共0页，1页没有打印：没有指定打印设备，不打印。"}}));
    EXPECT_TRUE(beside().empty());
    Profile(kPlotProfile.Field(L"Device"), L"PDF.pc3");
    EXPECT_EQ(RunJob<CPlotJob>({L"无.dxf"}), L"执行打印的文件有1个，共1页");
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{3, L"共1页"}}));
    EXPECT_EQ(beside(), std::vector<std::string>{"无-Model.pdf"});
}
}
