#include <acdb/AcDbLayout.h>
#include <automation/CAutoRegKey.h>
#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <cadhost/CHostPlotCommand.h>
#include <cadhost/CHostPreviousPlot.h>
#include "CPlotRaster.h"
#include "CHostTestBase.h"
#include "CTestEnv.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using F = CAcDbFixture;

// -PLOT typed as the plot job sends it, on drawings in a folder of their own,
// with the host's own plot catalogue and a registry of the test's own.
class CHostPlotTest : public CHostTestBase
{
protected:
    void SetUp() override
    {
        CTestEnv::NewRegistry();
        Restart(CCodePage::Wide(CADHOST_FOLDER));
        m_strFolder = CFilePath::FromNative(CTestEnv::NewFolder("plot"));
    }

    // A drawing "a.dxf" with model space as given, its model layout set up
    // by settings; the drawing is current.
    AcApDocument* Drawing(const F::Tags& model, const std::function<void(AcDbLayout&)>& settings)
    {
        F::Drawing d;
        d.model = model;
        AcApDocument* document = OpenBlank(m_strFolder + L"/a.dxf", d);
        Settings(*document, L"Model", settings);
        return document;
    }

    static void Settings(AcApDocument& document, const std::wstring& name,
                         const std::function<void(AcDbLayout&)>& settings)
    {
        AcDbLayout* layout = nullptr;
        ASSERT_EQ(acdbOpenObject(layout, document.database()->layoutManager().findLayoutNamed(name), AcDb::kForWrite),
                  Acad::eOk);
        settings(*layout);
        layout->close();
    }

    // A window plot 1:1 in millimetres from the origin offset, unturned.
    static void Window(AcDbLayout& layout, const wchar_t* device, const wchar_t* media, double x2, double y2)
    {
        layout.setPlotCfgName(device);
        layout.setCanonicalMediaName(media);
        layout.setPlotType(AcDbPlotSettings::kWindow);
        layout.setPlotWindowArea(0, 0, x2, y2);
        layout.setPlotPaperUnits(AcDbPlotSettings::kMillimeters);
        layout.setUseStandardScale(false);
        layout.setCustomPrintScale(1, 1);
        layout.setPlotCentered(false);
        layout.setPlotOrigin(10, 20);
        layout.setPlotRotation(AcDbPlotSettings::k0degrees);
    }

    std::wstring PlotToFile(const std::wstring& name)
    {
        return Run(L"-plot\nN\n\n\n\nY\n" + name + L"\nN\nY\n");
    }

    static CPlotRaster Read(const std::wstring& path, const std::string& kind)
    {
        return CPlotRaster::Read(path, kind);
    }

    std::wstring m_strFolder;
};

const wchar_t* const kA3 = L"ISO_A3_(420.00_x_297.00_MM)";
const wchar_t* const kA4 = L"ISO_A4_(210.00_x_297.00_MM)";
const wchar_t* const kA4Landscape = L"ISO_A4_(297.00_x_210.00_MM)";

// A square lands where window, scale, centring, origin and rotation put it,
// on a page of the medium's size, in each kind of file. Expected places are
// worked out by hand in paper millimetres (pixels for PNG), from the top.
TEST_F(CHostPlotTest, TheSquareLandsWhereThePlotSettingsPutIt)
{
    struct Case
    {
        const char* what;
        const wchar_t* device;
        const wchar_t* media;
        const char* kind;
        double wx2, wy2;          // window from 0,0
        double sx, sy, size;      // the square
        std::function<void(AcDbLayout&)> change;
        int width, height;        // of the raster
        double x, y;              // where the square's centre lands
        double side;              // and how large it is there
    };
    const Case cases[] = {
        // 10 + 50, 297 - (20 + 50).
        {"1:1 at the origin offset", L"PDF.pc3", kA3, "pdf", 200, 100, 50, 50, 10, [](AcDbLayout&) {}, 420, 297, 60,
         227, 10},
        // The 200 x 100 picture from (110, 98.5).
        {"1:1 centred", L"PDF.pc3", kA3, "pdf", 200, 100, 50, 50, 10, [](AcDbLayout& l) { l.setPlotCentered(true); },
         420, 297, 160, 148.5, 10},
        // Fitted: 2.1 mm a unit, 420 x 210 from (0, 43.5).
        {"fitted and centred", L"PDF.pc3", kA3, "pdf", 200, 100, 50, 50, 10,
         [](AcDbLayout& l) {
             l.setUseStandardScale(true);
             l.setStdScaleType(0);
             l.setPlotCentered(true);
         },
         420, 297, 105, 148.5, 21},
        // A custom 1:2 halves everything: 10 + 25, 297 - (20 + 25).
        {"custom 1:2", L"PDF.pc3", kA3, "pdf", 200, 100, 50, 50, 10, [](AcDbLayout& l) { l.setCustomPrintScale(1, 2); },
         420, 297, 35, 252, 5},
        // Turned a quarter counter-clockwise: the window's x runs up the
        // paper, its y leftwards; (30, 80) goes to 10 + (100 - 80), 20 + 30.
        {"turned 90 degrees", L"PDF.pc3", kA4, "pdf", 200, 100, 30, 80, 10,
         [](AcDbLayout& l) { l.setPlotRotation(AcDbPlotSettings::k90degrees); }, 210, 297, 30, 247, 10},
        // Half a turn: (20, 10) goes to 10 + (100 - 20), 20 + (50 - 10).
        {"PostScript turned 180 degrees", L"PostScript.pc3", kA4Landscape, "ps", 100, 50, 20, 10, 10,
         [](AcDbLayout& l) { l.setPlotRotation(AcDbPlotSettings::k180degrees); }, 297, 210, 90, 150, 10},
        // Three quarters: (20, 10) goes to 10 + 10, 20 + (100 - 20).
        {"turned 270 degrees", L"PDF.pc3", kA4, "pdf", 100, 50, 20, 10, 10,
         [](AcDbLayout& l) { l.setPlotRotation(AcDbPlotSettings::k270degrees); }, 210, 297, 20, 197, 10},
        // Pixels: the standard 1:2 gives half a pixel a unit, the origin is
        // in pixels; 10 + 50, 480 - (20 + 50).
        {"PNG at a standard scale", L"PNG.pc3", L"VGA_(640.00_x_480.00_Pixels)", "png", 400, 300, 100, 100, 20,
         [](AcDbLayout& l) {
             l.setUseStandardScale(true);
             l.setStdScaleType(17);
         },
         640, 480, 60, 410, 10},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AcApDocument* document = Drawing(F::Join({F::Square(c.sx, c.sy, c.size), F::Square(-50, -50, 10)}), [&](AcDbLayout& l) {
            Window(l, c.device, c.media, c.wx2, c.wy2);
            c.change(l);
        });
        const std::wstring path = m_strFolder + L"/p" + std::to_wstring(n++) + L".plt";
        EXPECT_NE(PlotToFile(path).find(L"已打印到"), std::wstring::npos);
        const CPlotRaster raster = Read(path, c.kind);
        EXPECT_NEAR(raster.width, c.width, 1);
        EXPECT_NEAR(raster.height, c.height, 1);
        EXPECT_NEAR(raster.x, c.x, 1.0);
        EXPECT_NEAR(raster.y, c.y, 1.0);
        // The square outside the window is not on the paper.
        EXPECT_NEAR(raster.count, c.side * c.side, 2 * c.side + 2);
        Host().GetDocuments().CloseDocument(document);
    }
}

// Each plot type plots its own area, 1:1 and centred on A3: a named view,
// the extents, the limits and the view shown. A point at the origin widens
// the extents without showing.
TEST_F(CHostPlotTest, EachPlotTypePlotsItsArea)
{
    const std::string dxf = CFilePath::Native(m_strFolder) + "/areas.dxf";
    CTestEnv::WriteFile(CFilePath::Native(m_strFolder) + "/make.py", R"(
import sys, ezdxf
doc = ezdxf.new("R2000")
msp = doc.modelspace()
msp.add_solid([(140, 90), (160, 90), (140, 110), (160, 110)])
msp.add_point((0, 0))
doc.views.new("V1", dxfattribs={"center": (150, 100), "height": 100, "width": 200})
doc.layouts.get("Model").dxf_layout.dxf.plot_view_name = "V1"
doc.saveas(sys.argv[1])
doc.layouts.get("Model").dxf_layout.dxf.plot_view_name = "NoSuchView"
doc.saveas(sys.argv[1].replace("areas", "noview"))
)");
    ASSERT_EQ(CTestEnv::CommandOutput("/usr/bin/python3 " + CFilePath::Native(m_strFolder) + "/make.py " + dxf), "");
    Run(L"OPEN\n" + CFilePath::FromNative(dxf) + L"\n");
    AcApDocument* document = Host().GetDocuments().curDocument();
    ASSERT_NE(document, nullptr);
    document->SetView(AcGePoint3d(150, 100, 0), 100);
    document->database()->setPointVar("$LIMMIN", AcGePoint3d(0, 0, 0));
    document->database()->setPointVar("$LIMMAX", AcGePoint3d(400, 300, 0));
    const struct
    {
        AcDbPlotSettings::PlotType type;
        double x, y;   // where the square's centre lands, from the top
    } cases[] = {
        {AcDbPlotSettings::kView, 210, 148.5},
        // (0, 0)-(160, 110) from (130, 93.5).
        {AcDbPlotSettings::kExtents, 280, 103.5},
        // (0, 0)-(400, 300) from (10, -1.5).
        {AcDbPlotSettings::kLimits, 160, 198.5},
        {AcDbPlotSettings::kDisplay, 210, 148.5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        Settings(*document, L"Model", [&](AcDbLayout& l) {
            Window(l, L"PDF.pc3", kA3, 1, 1);
            l.setPlotCentered(true);
            l.setPlotType(c.type);
        });
        const std::wstring path = m_strFolder + L"/t" + std::to_wstring(static_cast<int>(c.type)) + L".plt";
        EXPECT_NE(PlotToFile(path).find(L"已打印到"), std::wstring::npos);
        const CPlotRaster raster = Read(path, "pdf");
        EXPECT_NEAR(raster.x, c.x, 1.0);
        EXPECT_NEAR(raster.y, c.y, 1.0);
        EXPECT_NEAR(raster.count, 400, 42);
    }
    // A view the drawing lacks plots nothing.
    Run(L"OPEN\n" + m_strFolder + L"/noview.dxf\n");
    Settings(*Host().GetDocuments().curDocument(), L"Model", [](AcDbLayout& l) {
        Window(l, L"PDF.pc3", kA3, 1, 1);
        l.setPlotType(AcDbPlotSettings::kView);
    });
    EXPECT_NE(PlotToFile(L"none.plt").find(L"找不到视图“NoSuchView”"), std::wstring::npos);
    EXPECT_FALSE(CFilePath::Exists(m_strFolder + L"/none.plt"));
}

// A page setup named at its question plots with its own device, medium and
// area; a name the drawing lacks is asked again.
TEST_F(CHostPlotTest, ANamedPageSetupPlotsWithItsSettings)
{
    const std::string dxf = CFilePath::Native(m_strFolder) + "/setup.dxf";
    CTestEnv::WriteFile(CFilePath::Native(m_strFolder) + "/make.py", R"py(
import sys, ezdxf
doc = ezdxf.new("R2000")
doc.modelspace().add_solid([(45, 45), (55, 45), (45, 55), (55, 55)])
setups = doc.rootdict.get_required_dict("ACAD_PLOTSETTINGS")
ps = doc.objects.new_entity("PLOTSETTINGS", dxfattribs={"owner": setups.dxf.handle})
ps.dxf.page_setup_name = "PS1"
ps.dxf.plot_configuration_file = "PostScript.pc3"
ps.dxf.paper_size = "ISO_A4_(297.00_x_210.00_MM)"
ps.dxf.plot_type = 4
ps.dxf.plot_window_x2 = 200
ps.dxf.plot_window_y2 = 100
ps.dxf.plot_layout_flags = 4
ps.dxf.plot_paper_units = 1
ps.dxf.plot_rotation = 0
setups["PS1"] = ps
doc.saveas(sys.argv[1])
)py");
    ASSERT_EQ(CTestEnv::CommandOutput("/usr/bin/python3 " + CFilePath::Native(m_strFolder) + "/make.py " + dxf), "");
    Run(L"OPEN\n" + CFilePath::FromNative(dxf) + L"\n");
    const std::wstring log = Run(L"-plot\nN\n\nNoSuch\nPS1\n\nY\nps1.plt\nN\nY\n");
    EXPECT_NE(log.find(L"找不到页面设置“NoSuch”"), std::wstring::npos);
    EXPECT_NE(log.find(L"<PostScript.pc3>"), std::wstring::npos);
    // Centred on A4 across: the 200 x 100 window from (48.5, 55), the
    // square at 48.5 + 50, 210 - (55 + 50).
    const CPlotRaster raster = Read(m_strFolder + L"/ps1.plt", "ps");
    EXPECT_EQ(raster.width, 297);
    EXPECT_EQ(raster.height, 210);
    EXPECT_NEAR(raster.x, 98.5, 1.0);
    EXPECT_NEAR(raster.y, 105, 1.0);
}

// A paper layout plots its paper, with model space through its viewports,
// clipped: the square the viewport shows lands where the viewport puts it,
// the one outside its view does not show.
TEST_F(CHostPlotTest, PaperLayoutsShowModelSpaceThroughTheirViewports)
{
    const std::string dxf = CFilePath::Native(m_strFolder) + "/paper.dxf";
    CTestEnv::WriteFile(CFilePath::Native(m_strFolder) + "/make.py", R"(
import sys, ezdxf
doc = ezdxf.new("R2000")
msp = doc.modelspace()
msp.add_solid([(65, 55), (75, 55), (65, 65), (75, 65)])
msp.add_solid([(195, 45), (205, 45), (195, 55), (205, 55)])
paper = doc.layouts.get("Layout1")
paper.add_viewport(center=(100, 100), size=(100, 80), view_center_point=(50, 50), view_height=80)
doc.saveas(sys.argv[1])
)");
    ASSERT_EQ(CTestEnv::CommandOutput("/usr/bin/python3 " + CFilePath::Native(m_strFolder) + "/make.py " + dxf), "");
    Run(L"OPEN\n" + CFilePath::FromNative(dxf) + L"\n");
    Settings(*Host().GetDocuments().curDocument(), L"Layout1", [](AcDbLayout& l) {
        Window(l, L"PDF.pc3", kA3, 1, 1);
        l.setPlotType(AcDbPlotSettings::kLayout);
        l.setPlotOrigin(0, 0);
    });
    EXPECT_NE(Run(L"-plot\nN\nLayout1\n\n\nY\npaper.plt\nN\nY\n").find(L"已打印到"), std::wstring::npos);
    // The viewport's centre (100, 100) shows model space's (50, 50), 1:1:
    // the square at (70, 60) lands at 120, 297 - 110; the one at (200, 50)
    // lies outside the viewport's view. The viewport's frame is a thin line.
    const CPlotRaster raster = Read(m_strFolder + L"/paper.plt", "pdf");
    EXPECT_NEAR(raster.solidX, 120, 1.0);
    EXPECT_NEAR(raster.solidY, 187, 1.0);
    EXPECT_NEAR(raster.solidCount, 64, 18);
    EXPECT_GT(raster.count, raster.solidCount + 300);   // the frame, 100 x 80
}

// PDF and PostScript pages have the medium's size in points; a paper may be
// named by its local name too.
TEST_F(CHostPlotTest, PagesHaveTheMediumsSize)
{
    Drawing(F::Square(50, 50, 10), [](AcDbLayout& l) { Window(l, L"PDF.pc3", L"ISO A3 (420.00 x 297.00 毫米)", 200, 100); });
    PlotToFile(L"a.plt");
    EXPECT_NE(CTestEnv::CommandOutput("pdfinfo '" + CFilePath::Native(m_strFolder) + "/a.plt'")
                  .find("Page size:       1190.55 x 841.89 pts (A3)"),
              std::string::npos);
    EXPECT_NE(CTestEnv::CommandOutput("pdfinfo '" + CFilePath::Native(m_strFolder) + "/a.plt'").find("Pages:           1\n"),
              std::string::npos);
    Run(L"-plot\nN\n\n\nPostScript.pc3\nY\nb.plt\nN\nY\n");
    const std::string ps = CTestEnv::ReadFile(CFilePath::Native(m_strFolder) + "/b.plt");
    EXPECT_EQ(ps.rfind("%!PS-Adobe-3.0\n", 0), 0u);
    EXPECT_NE(ps.find("%%DocumentMedia: 420x297mm 1191 842 "), std::string::npos);
    EXPECT_NE(ps.find("%%Pages: 1\n"), std::string::npos);
}

// The style table's mode reaches the paper: a red square stays grey-dark in
// colour and turns black under a monochrome table.
TEST_F(CHostPlotTest, MonochromeTablesPlotBlack)
{
    for (const auto& [table, darkest] : {std::pair{L"acad.ctb", 76}, std::pair{L"monochrome.ctb", 0}})
    {
        AcApDocument* document = Drawing(F::Square(50, 50, 10, 1), [&](AcDbLayout& l) {
            Window(l, L"PDF.pc3", kA3, 200, 100);
            l.setCurrentStyleSheet(table);
        });
        const std::wstring path = m_strFolder + L"/" + table + L".plt";
        PlotToFile(path);
        EXPECT_NEAR(Read(path, "pdf").darkest, darkest, 3) << CCodePage::Utf8(table);
        Host().GetDocuments().CloseDocument(document);
    }
}

// Not to a file, plots go beside the drawing under its name and the layout's,
// numbered once the name is taken; the detailed configuration is not offered
// and asked again; an unknown device typed is asked again.
TEST_F(CHostPlotTest, PlotsBesideTheDrawingAreNumbered)
{
    Drawing(F::Square(50, 50, 10), [](AcDbLayout& l) { Window(l, L"PDF.pc3", kA3, 200, 100); });
    const std::wstring first = Run(L"-plot\nY\nN\n\n\n\nN\nN\nY\n");
    EXPECT_NE(first.find(L"只提供简要打印配置"), std::wstring::npos);
    EXPECT_NE(first.find(L"已打印到“" + m_strFolder + L"/a-Model.pdf”"), std::wstring::npos);
    Run(L"-plot\nN\n\n\n\nN\nN\nY\n");
    // "?" lists the layouts and the devices, and asks again.
    const std::wstring third = Run(L"-plot\nN\n?\n\n\n?\nNoSuch.pc3\nPNG.pc3\nN\nN\nY\n");
    EXPECT_NE(third.find(L"\nModel\nLayout1\n"), std::wstring::npos);
    EXPECT_NE(third.find(L"\n无\nPDF.pc3\nPNG.pc3\nPostScript.pc3\n"), std::wstring::npos);
    EXPECT_NE(third.find(L"找不到打印设备“NoSuch.pc3”"), std::wstring::npos);
    // PNG has no A3: its first paper stands in, and the next PDF takes "-3".
    EXPECT_NE(third.find(L"没有图纸“" + std::wstring(kA3) + L"”，改用“VGA_(640.00_x_480.00_Pixels)”"),
              std::wstring::npos);
    EXPECT_EQ(Read(m_strFolder + L"/a-Model.png", "png").width, 640);
    Run(L"-plot\nN\n\n\n\nN\nN\nY\n");
    for (const wchar_t* name : {L"a-Model.pdf", L"a-Model-2.pdf", L"a-Model-3.pdf"})
        EXPECT_TRUE(CFilePath::Exists(m_strFolder + L"/" + name)) << CCodePage::Utf8(name);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(CFilePath::Native(m_strFolder)),
                            std::filesystem::directory_iterator()),
              4);   // the three PDF plots and the PNG
    // Declining at the end plots nothing.
    Run(L"-plot\nN\n\n\n\nN\nN\nN\n");
    EXPECT_FALSE(CFilePath::Exists(m_strFolder + L"/a-Model-4.pdf"));
    // A device typed is the layout's only when the changes are kept.
    Run(L"-plot\nN\n\n\nPostScript.pc3\nN\nN\nY\n");
    EXPECT_NE(Run(L"-plot\nN\n\n\nPostScript.pc3\nN\nY\nY\n").find(L"a-Model-2.ps"), std::wstring::npos);
    EXPECT_NE(Run(L"-plot\nN\n\n\n\nN\nN\nY\n").find(L"a-Model-3.ps"), std::wstring::npos);
}

// What cannot be plotted says why and writes nothing: no device, a device
// the catalogue lacks, a name with a control character, a FIFO as the file.
// The host goes on.
TEST_F(CHostPlotTest, WhatCannotBePlottedSaysWhyAndWritesNothing)
{
    AcApDocument* document = Drawing(F::Square(50, 50, 10), [](AcDbLayout& l) {
        Window(l, L"PDF.pc3", kA3, 200, 100);
        l.setPlotCfgName(L"none_device");
    });
    EXPECT_NE(Run(L"-plot\nN\n\n\n\nN\nN\nY\n").find(L"没有指定打印设备，不打印"), std::wstring::npos);
    Settings(*document, L"Model", [](AcDbLayout& l) { l.setPlotCfgName(L"DWG To PDF.pc3"); });
    EXPECT_NE(Run(L"-plot\nN\n\n\n\nN\nN\nY\n").find(L"无法使用打印设备“DWG To PDF.pc3”"), std::wstring::npos);
    Settings(*document, L"Model", [](AcDbLayout& l) { l.setPlotCfgName(L"PDF.pc3"); });
    EXPECT_NE(PlotToFile(L"x\x01y.plt").find(L"控制字符"), std::wstring::npos);
    const std::string fifo = CFilePath::Native(m_strFolder) + "/fifo.plt";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_NE(PlotToFile(L"fifo.plt").find(L"无法写入"), std::wstring::npos);
    struct stat info{};
    ASSERT_EQ(lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(CFilePath::Native(m_strFolder)),
                            std::filesystem::directory_iterator()),
              1);   // the FIFO
    EXPECT_NE(PlotToFile(L"ok.plt").find(L"已打印到"), std::wstring::npos);

    // A link is a taken name, whatever it leads to: nothing at its end is
    // replaced, nor the link itself.
    const std::string native = CFilePath::Native(m_strFolder);
    CTestEnv::WriteFile(native + "/victim.txt", "victim");
    for (const char* target : {"victim.txt", "nowhere.txt", "ok.plt"})
    {
        SCOPED_TRACE(target);
        ::unlink((native + "/out.png").c_str());
        ASSERT_EQ(symlink(target, (native + "/out.png").c_str()), 0);
        std::wstring log = PlotToFile(L"out.png");
        EXPECT_NE(log.find(L"是符号链接，不替换"), std::wstring::npos) << CCodePage::Utf8(log);
        EXPECT_EQ(log.find(L"已打印到"), std::wstring::npos) << CCodePage::Utf8(log);
        EXPECT_TRUE(CFilePath::IsLink(m_strFolder + L"/out.png"));
    }
    EXPECT_EQ(CTestEnv::ReadFile(native + "/victim.txt"), "victim");
    EXPECT_FALSE(CFilePath::ExistsNoFollow(m_strFolder + L"/nowhere.txt"));

    // Hostile numbers: a window without area is refused; windows and
    // scales far out of any drawing's range plot without harm.
    Settings(*document, L"Model", [](AcDbLayout& l) { l.setPlotWindowArea(5, 5, 5, 9); });
    EXPECT_NE(PlotToFile(L"flat.plt").find(L"打印区域为空"), std::wstring::npos);
    EXPECT_FALSE(CFilePath::Exists(m_strFolder + L"/flat.plt"));
    for (double size : {1e-300, 1e300})
    {
        Settings(*document, L"Model", [&](AcDbLayout& l) {
            l.setPlotWindowArea(0, 0, size, size);
            l.setUseStandardScale(true);
            l.setStdScaleType(0);
        });
        EXPECT_NE(PlotToFile(L"far.plt").find(L"已打印到"), std::wstring::npos) << size;
    }
    Settings(*document, L"Model", [](AcDbLayout& l) {
        l.setUseStandardScale(false);
        l.setCustomPrintScale(1e300, 1e-300);
    });
    EXPECT_NE(PlotToFile(L"far.plt").find(L"已打印到"), std::wstring::npos);
}

// A plot goes to its file as it is made. One to a name of its own replaces
// an older file there whole; one that cannot be written whole (a file size
// limit under the plot's size) says why and leaves the older file as it
// was, with no temporary file beside it.
TEST_F(CHostPlotTest, APlotThatCannotBeWrittenWholeLeavesTheOlderFile)
{
    Drawing(F::Square(50, 50, 10), [](AcDbLayout& l) { Window(l, L"PDF.pc3", kA3, 200, 100); });
    const std::string folder = CFilePath::Native(m_strFolder);
    CTestEnv::WriteFile(folder + "/old.plt", "older plot");
    std::wstring log;
    CTestEnv::WithFileSizeLimit(600, [&] { log = PlotToFile(L"old.plt"); });
    EXPECT_NE(log.find(L"无法写入"), std::wstring::npos) << CCodePage::Utf8(log);
    EXPECT_NE(log.find(L"文件过大"), std::wstring::npos) << CCodePage::Utf8(log);
    EXPECT_EQ(log.find(L"已打印到"), std::wstring::npos) << CCodePage::Utf8(log);
    EXPECT_EQ(log.find(L"无法打印布局"), std::wstring::npos) << CCodePage::Utf8(log);
    EXPECT_EQ(CTestEnv::ReadFile(folder + "/old.plt"), "older plot");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, std::vector<std::string>{"old.plt"});

    EXPECT_NE(PlotToFile(L"old.plt").find(L"已打印到"), std::wstring::npos);
    EXPECT_EQ(CTestEnv::ReadFile(folder + "/old.plt").rfind("%PDF-", 0), 0u);
}

// A plot keeps its settings under the profile's previous plot settings, of
// model space or of the layouts, by name and type.
TEST_F(CHostPlotTest, APlotKeepsItsSettingsAsThePreviousOnes)
{
    AcApDocument* document = Drawing(F::Square(50, 50, 10), [](AcDbLayout& l) {
        Window(l, L"PDF.pc3", kA3, 200, 100);
        l.setCurrentStyleSheet(L"monochrome.ctb");
        l.setPlotRotation(AcDbPlotSettings::k90degrees);
        l.setPrintLineweights(true);
        l.setPlotHidden(false);
        l.setPlotViewportBorders(false);
    });
    PlotToFile(L"a.plt");
    CAutoRegKey key;
    ASSERT_TRUE(key.Open(HKEY_CURRENT_USER, CHostPreviousPlot::Key(Host(), true), KEY_READ));
    const struct
    {
        const wchar_t* name;
        const wchar_t* text;
    } texts[] = {{L"Style sheet", L"monochrome.ctb"}, {L"Cfg Name", L"PDF.pc3"}, {L"Papersize desc", kA3},
                 {L"Origin X", L"10"},               {L"Origin Y", L"20"},     {L"Window XMax", L"200"},
                 {L"Window YMax", L"100"},           {L"Print scale numerator", L"1"}};
    for (const auto& [name, expected] : texts)
    {
        std::wstring value;
        EXPECT_TRUE(key.ReadText(name, value)) << CCodePage::Utf8(name);
        EXPECT_EQ(value, expected) << CCodePage::Utf8(name);
    }
    const struct
    {
        const wchar_t* name;
        DWORD number;
    } numbers[] = {{L"Plot type", 4},         {L"Plot rotation", 1},     {L"Paper units", 1},
                   {L"Use standard scale", 0}, {L"Plot centered", 0},     {L"Print lineweights", 1},
                   {L"Plot hidden", 0},        {L"Viewport borders", 0}};
    for (const auto& [name, expected] : numbers)
    {
        DWORD value = 99;
        EXPECT_TRUE(key.ReadDword(name, value)) << CCodePage::Utf8(name);
        EXPECT_EQ(value, expected) << CCodePage::Utf8(name);
    }
    EXPECT_NE(CHostPreviousPlot::Key(Host(), true).find(L"\\Previous plot settings\\Model"), std::wstring::npos);

    // A paper layout's plot goes under "Layout", whatever its name.
    Settings(*document, L"Layout1", [](AcDbLayout& l) {
        Window(l, L"PDF.pc3", kA3, 200, 100);
        l.setPlotType(AcDbPlotSettings::kLayout);
    });
    EXPECT_NE(Run(L"-plot\nN\nLayout1\n\n\nY\nb.plt\nN\nY\n").find(L"已打印到"), std::wstring::npos);
    CAutoRegKey layouts;
    ASSERT_TRUE(layouts.Open(HKEY_CURRENT_USER, CHostPreviousPlot::Key(Host(), false), KEY_READ));
    DWORD type = 0;
    EXPECT_TRUE(layouts.ReadDword(L"Plot type", type));
    EXPECT_EQ(type, 5u);
    EXPECT_NE(CHostPreviousPlot::Key(Host(), false).find(L"\\Previous plot settings\\Layout"), std::wstring::npos);
}
}
