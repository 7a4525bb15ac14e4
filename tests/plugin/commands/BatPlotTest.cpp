// The plot preparation command typed at a real cadhost with the built
// plug-in: the plot list it leaves, the settings it gives the layouts (read
// back by ezdxf from the saved drawing), and CommandWorking cleared.
#include "CAcDbFixture.h"
#include <archive/CPlotList.h>
#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <base/CTempFolder.h>
#include "CCommandRun.h"
#include <framework/CMOTCmdBase.h>
#include <shared/CProductKey.h>
#include <shared/PlotProfile.h>
#include <shared/CQEXRegeditBase.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
using F = CAcDbFixture;

// Where the last plot of model space and of a paper layout are kept; the tests write these under
// HKEY_CURRENT_USER for the command to read.
const wchar_t* const kLastModel =
    L"Software\\Autodesk\\AutoCAD\\R17.0\\cadhost\\Profiles\\<<未命名配置>>\\Previous plot settings\\Model";
const wchar_t* const kLastLayout =
    L"Software\\Autodesk\\AutoCAD\\R17.0\\cadhost\\Profiles\\<<未命名配置>>\\Previous plot settings\\Layout";

class BatPlotTest : public ::testing::Test
{
protected:
    // Every test starts from a fresh registry with paper layouts on, plot files under /plots and
    // CommandWorking set to 1, so a test can check that the command clears it.
    void SetUp() override
    {
        CTestEnv::NewRegistry();
        SetInt(kPlotProfile.Field(L"HasPaper"), 1);
        SetText(kPlotProfile.Field(L"FilePath"), "/plots");
        CMOTCmdBase::SetCommandWorking(1);
    }

    // Each helper makes its own CMOTCmdBase keyed to the plot profile, so nothing but the registry
    // carries over between calls.
    static void SetInt(const CProfileField& field, int value)
    {
        CMOTCmdBase profile;
        profile.SetCommandKey(kPlotProfile);
        ASSERT_TRUE(profile.WriteProfileInt(field.Name(), value));
    }
    static void SetText(const CProfileField& field, const std::string& value)
    {
        CMOTCmdBase profile;
        profile.SetCommandKey(kPlotProfile);
        ASSERT_TRUE(profile.WriteProfileString(field.Name(), CCodePage::Wide(value)));
    }
    static int Read(const std::wstring& key, const wchar_t* name)
    {
        // -100 is the start value, so a read that leaves the value untouched is told apart from a
        // stored 0.
        int value = -100;
        CQEXRegeditBase::ReadKeyVal(HKEY_LOCAL_MACHINE, key, name, CQEXRegeditBase::TypeInt, &value);
        return value;
    }
    static std::vector<CPlotLayoutInfo> List(std::wstring& error)
    {
        std::wstring path;
        std::vector<CPlotLayoutInfo> layouts;
        // The plot list is the file QUTPlot.tmp in the temporary folder; any failure is left in
        // error, which callers print with their expectations.
        EXPECT_TRUE(CTempFolder::File(L"QUTPlot.tmp", path, error));
        CPlotList::ReadFile(path, layouts, error);
        return layouts;
    }
    // Each layout's plot settings as ezdxf reads them from the saved drawing.
    static std::vector<std::string> Settings(const std::string& folder)
    {
        // Layouts are printed sorted by tab order, and the tests take the first line as Model.
        // Each line gives name, device, paper, plot type, rotation, scale as
        // numerator/denominator, origin, style sheet and plot_layout_flags & 16.
        const std::string script = CTestEnv::NewFolder("script") + "/read.py";
        CTestEnv::WriteFile(script, R"(
import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
for l in sorted(d.layouts, key=lambda l: l.dxf.taborder):
    p = l.dxf_layout.dxf
    print(l.name, p.plot_configuration_file, p.paper_size, p.plot_type, p.plot_rotation,
          "%g/%g" % (p.scale_numerator, p.scale_denominator), "%g,%g" % (p.plot_origin_x_offset, p.plot_origin_y_offset),
          p.current_style_sheet, p.plot_layout_flags & 16)
)");
        // One line per layout of the drawing.dxf the command saved in folder.
        return CCommandRun::Python(script, folder + "/drawing.dxf");
    }
};

TEST_F(BatPlotTest, WholeLayoutsGetOnePlaceholderSheetEachNumberedOnAndTheFlagIsCleared)
{
    F::Drawing d;
    d.layouts = {{"Layout1", 1}, {"Layout2", 2}};
    // Sheet files are numbered from the profile's page index, here 4.
    SetInt(kPageIndex, 4);
    SetInt(kPlotProfile.Field(L"PageType"), 0);
    std::string folder;
    std::string output = CCommandRun::Run(F::R2000(d), "QUT_DYTXWJ", folder);
    std::wstring error;
    std::vector<CPlotLayoutInfo> expected;
    // Model and the two layouts give keys 0 to 2, each with one sheet, the same window 0.1,1.1 to
    // 2.2,3.3, and a file numbered on from 4: QEX_004.plt, QEX_005.plt, QEX_006.plt under
    // FilePath.
    for (int key = 0; key < 3; ++key)
        expected.push_back({key, {{0.1, 1.1, 2.2, 3.3, L"/plots/QEX_00" + std::to_wstring(4 + key) + L".plt"}}});
    EXPECT_EQ(List(error), expected) << output << CCodePage::Utf8(error);
    CMOTCmdBase profile;
    profile.SetCommandKey(kPlotProfile);
    int pageIndex = 0;
    profile.ReadProfileInt(kPageIndex.Name(), pageIndex, -1);
    // The index moves past the three sheets used: 4 + 3 = 7.
    EXPECT_EQ(pageIndex, 7);
    // SetUp stored 1; the command must leave 0 under the product key.
    EXPECT_EQ(Read(CProductKey::ProductKey(), L"CommandWorking"), 0);
}

TEST_F(BatPlotTest, FramesBecomeWindowsWidenedByTheMarginsAndTheLayoutPlotsAWindow)
{
    F::Drawing d;
    // A closed 400 by 287 polyline is model space's only frame.
    d.model = F::Polyline({{0, 0}, {400, 0}, {400, 287}, {0, 287}}, true);
    SetInt(kPlotProfile.Field(L"PlotArea"), 4);
    SetInt(kPlotProfile.Field(L"FrameType"), 2);
    SetInt(kPlotProfile.Field(L"FrameSize"), 0);
    SetInt(kPlotProfile.Field(L"PageType"), 0);
    SetInt(kPlotProfile.Field(L"HasPaper"), 1);
    std::string folder;
    std::string output = CCommandRun::Run(F::R2000(d), "QUT_DYTXWJ", folder);
    std::wstring error;
    std::vector<CPlotLayoutInfo> list = List(error);
    ASSERT_EQ(list.size(), 2u) << output << CCodePage::Utf8(error);
    ASSERT_EQ(list[0].m_frames.size(), 1u);
    // The window is the frame widened on each side: x1 = -10 - 410/380 ≈ -11.079, y1 ≈ -1.079, x2
    // ≈ 401.079, y2 ≈ 288.079.
    const double margin = 410.0 / 380.0;
    const CPlotFrameInfo& frame = list[0].m_frames[0];
    EXPECT_DOUBLE_EQ(frame.x1, -10 - margin);
    EXPECT_DOUBLE_EQ(frame.y1, -margin);
    EXPECT_DOUBLE_EQ(frame.x2, 400 + margin);
    EXPECT_DOUBLE_EQ(frame.y2, 287 + margin);
    // The paper layout has no frame: its key with no sheets.
    EXPECT_EQ(list[1], (CPlotLayoutInfo{1, {}}));
    std::vector<std::string> settings = Settings(folder);
    ASSERT_FALSE(settings.empty());
    EXPECT_EQ(settings[0].substr(0, 6), "Model ");
    // PlotArea 4 must reach the saved model layout as plot type 4, found as " 4 " in its line.
    EXPECT_NE(settings[0].find(" 4 "), std::string::npos) << settings[0];
}

TEST_F(BatPlotTest, TheJobsOwnValuesGoThroughTheValidatorAndWhatItRefusesKeepsTheOld)
{
    F::Drawing d;
    SetInt(kPlotProfile.Field(L"PageType"), 3);
    SetInt(kPlotProfile.Field(L"HasPaper"), 0);
    SetText(kPlotProfile.Field(L"Device"), "pdf.pc3");
    SetText(kPlotProfile.Field(L"PageSize"), "ISO A3 (420.00 x 297.00 毫米)");
    SetText(kPlotProfile.Field(L"StyleTable"), "monochrome.ctb");
    SetText(kPlotProfile.Field(L"MM"), "1");
    SetText(kPlotProfile.Field(L"PicUnit"), "50");
    std::string folder;
    CCommandRun::Run(F::R2000(d), "QUT_DYTXWJ", folder);
    std::vector<std::string> settings = Settings(folder);
    ASSERT_FALSE(settings.empty());
    // The device comes back as PDF.pc3 and the paper in the device's own spelling; PicUnit 50
    // shows as scale 1/50.
    EXPECT_EQ(settings[0], "Model PDF.pc3 ISO_A3_(420.00_x_297.00_MM) 0 1 1/50 5,15 monochrome.ctb 0");
    // An unknown paper and table keep what the device had.
    CTestEnv::NewRegistry();
    SetInt(kPlotProfile.Field(L"PageType"), 3);
    SetInt(kPlotProfile.Field(L"HasPaper"), 0);
    SetText(kPlotProfile.Field(L"Device"), "PDF.pc3");
    SetText(kPlotProfile.Field(L"PageSize"), "B7");
    SetText(kPlotProfile.Field(L"StyleTable"), "colours.ctb");
    SetText(kPlotProfile.Field(L"MM"), "0");
    SetInt(kPlotProfile.Field(L"Direct"), 1);
    CCommandRun::Run(F::R2000(d), "QUT_DYTXWJ", folder);
    settings = Settings(folder);
    ASSERT_FALSE(settings.empty());
    // With the paper and table refused, the line ends with an empty style sheet, two blanks apart,
    // and flag 16.
    EXPECT_EQ(settings[0], "Model PDF.pc3 ISO_A4_(210.00_x_297.00_MM) 0 0 1/1 15,5  16");
}

TEST_F(BatPlotTest, TheLastPlotsSettingsApplyOnlyTheValuesThatCanBeRead)
{
    const struct
    {
        const char* what;
        std::vector<std::pair<const wchar_t*, std::wstring>> texts;
        std::vector<std::pair<const wchar_t*, int>> ints;
        std::string expected;
    } cases[] = {
        {"all",
         {{L"Style sheet", L"acad.ctb"}, {L"Print scale numerator", L"2"}, {L"Print scale denominator", L"3"},
          {L"Origin X", L"7"}, {L"Origin Y", L"8"}, {L"Cfg Name", L"PNG.pc3"},
          {L"Papersize desc", L"XGA_(1024.00_x_768.00_Pixels)"}, {L"View name", L""}, {L"Window XMax", L"9"},
          {L"Window YMax", L"9"}, {L"Window XMin", L"1"}, {L"Window YMin", L"1"}, {L"Standard scale", L"1"}},
         {{L"Plot centered", 0}, {L"Paper units", 2}, {L"Plot rotation", 2}, {L"Plot type", 4}, {L"Scale type", 0},
          {L"Use standard scale", 0}},
         "Model PNG.pc3 XGA_(1024.00_x_768.00_Pixels) 4 2 2/3 7,8 acad.ctb 0"},
        {"some, one of them of the wrong type",
         {{L"Cfg Name", L"PDF.pc3"}, {L"Plot type", L"1"}, {L"Print scale numerator", L"5"}},
         {{L"Plot rotation", 3}},
         "Model PDF.pc3 ISO_A4_(210.00_x_297.00_MM) 5 3 1/1 0,0  16"},
        {"none", {}, {}, "Model none_device  5 0 1/1 0,0  16"},
    };
    for (const auto& c : cases)
    {
        // A fresh registry per case, and PageType 1 each time, so only this case's last-plot
        // values can be read.
        CTestEnv::NewRegistry();
        SetInt(kPlotProfile.Field(L"PageType"), 1);
        SetInt(kPlotProfile.Field(L"HasPaper"), 0);
        for (const auto& [name, text] : c.texts)
            CQEXRegeditBase::WriteKeyVal(HKEY_CURRENT_USER, kLastModel, name, CQEXRegeditBase::TypeString, &text, TRUE);
        for (const auto& [name, value] : c.ints)
            CQEXRegeditBase::WriteKeyVal(HKEY_CURRENT_USER, kLastModel, name, CQEXRegeditBase::TypeInt, &value, TRUE);
        std::string folder;
        std::string output = CCommandRun::Run(F::R2000(F::Drawing()), "QUT_DYTXWJ", folder);
        std::vector<std::string> settings = Settings(folder);
        ASSERT_FALSE(settings.empty()) << c.what << output;
        EXPECT_EQ(settings[0], c.expected) << c.what;
    }
}

// Model space takes the last plot of model space, every paper layout the
// last plot of a layout, whatever the layout is called.
TEST_F(BatPlotTest, PaperLayoutsTakeTheLastPlotOfALayout)
{
    const struct
    {
        const wchar_t* key;
        const wchar_t* device;
        int rotation;
    } lasts[] = {{kLastModel, L"PDF.pc3", 1}, {kLastLayout, L"PNG.pc3", 2}};
    for (const auto& last : lasts)
    {
        const std::wstring device = last.device;
        CQEXRegeditBase::WriteKeyVal(HKEY_CURRENT_USER, last.key, L"Cfg Name", CQEXRegeditBase::TypeString, &device,
                                     TRUE);
        CQEXRegeditBase::WriteKeyVal(HKEY_CURRENT_USER, last.key, L"Plot rotation", CQEXRegeditBase::TypeInt,
                                     &last.rotation, TRUE);
    }
    SetInt(kPlotProfile.Field(L"PageType"), 1);
    F::Drawing d;
    // SheetB has a name unlike Layout1, so both must take the layout key regardless of name.
    d.layouts = {{"Layout1", 1}, {"SheetB", 2}};
    std::string folder;
    std::string output = CCommandRun::Run(F::R2000(d), "QUT_DYTXWJ", folder);
    std::vector<std::string> settings = Settings(folder);
    // Model and the two layouts: three lines.
    ASSERT_EQ(settings.size(), 3u) << output;
    const struct
    {
        const char* layout;
        const char* device;
        const char* rotation;
    } expected[] = {{"Model", "PDF.pc3", "1"}, {"Layout1", "PNG.pc3", "2"}, {"SheetB", "PNG.pc3", "2"}};
    for (size_t k = 0; k < settings.size(); ++k)
    {
        // Name, device, paper, plot type, rotation: one blank apart, an
        // empty paper included.
        std::vector<std::string> fields;
        std::istringstream line(settings[k]);
        // getline on ' ' keeps an empty field between two blanks where >> would skip it, so
        // rotation is always field 4.
        for (std::string field; std::getline(line, field, ' ');)
            fields.push_back(field);
        ASSERT_GE(fields.size(), 5u) << settings[k];
        EXPECT_EQ(fields[0], expected[k].layout) << settings[k];
        EXPECT_EQ(fields[1], expected[k].device) << settings[k];
        EXPECT_EQ(fields[4], expected[k].rotation) << settings[k];
    }
}

TEST_F(BatPlotTest, APageSetupOfAnotherDrawingIsTakenFromItsModelLayoutForTheDefaultName)
{
    // The other drawing gets its model layout's settings from the job's own values first.
    SetInt(kPlotProfile.Field(L"PageType"), 3);
    SetInt(kPlotProfile.Field(L"HasPaper"), 0);
    SetText(kPlotProfile.Field(L"Device"), "PDF.pc3");
    SetText(kPlotProfile.Field(L"PageSize"), "ISO_A3_(297.00_x_420.00_MM)");
    SetText(kPlotProfile.Field(L"StyleTable"), "grayscale.ctb");
    SetText(kPlotProfile.Field(L"PicUnit"), "20");
    std::string setupFolder;
    // The first run saves a drawing whose model layout holds the job's values; its drawing.dxf is
    // the FileName the runs below read.
    CCommandRun::Run(F::R2000(F::Drawing()), "QUT_DYTXWJ", setupFolder);
    const struct
    {
        const char* page;
        std::string expected;
    } cases[] = {
        {"缺省", "Model PDF.pc3 ISO_A3_(297.00_x_420.00_MM) 0 1 1/20 5,15 grayscale.ctb 0"},
        {"没有这个页面设置", "Model none_device  5 0 1/1 0,0  16"},
    };
    for (const auto& c : cases)
    {
        CTestEnv::NewRegistry();
        SetInt(kPlotProfile.Field(L"PageType"), 2);
        SetInt(kPlotProfile.Field(L"HasPaper"), 0);
        SetText(kPlotProfile.Field(L"FileName"), setupFolder + "/drawing.dxf");
        // The first name gives the settings made above; a name the other drawing lacks gives the
        // line of a layout with nothing applied, none_device and plot type 5.
        SetText(kPlotProfile.Field(L"PageName"), c.page);
        std::string folder;
        CCommandRun::Run(F::R2000(F::Drawing()), "QUT_DYTXWJ", folder);
        std::vector<std::string> settings = Settings(folder);
        ASSERT_FALSE(settings.empty()) << c.page;
        EXPECT_EQ(settings[0], c.expected) << c.page;
    }
}
}
