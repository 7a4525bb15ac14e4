// The plot job against a real cadhost with the real plug-in: the plot list
// the plug-in leaves, the files -PLOT writes, the rows, and the drawings
// and variables as they were before.
#include <archive/CPlotList.h>
#include <automation/CAutoMember.h>
#include <base/CTempFolder.h>
#include <jobs/CAppParam.h>
#include <jobs/CPlotJob.h>
#include "CJobHostTest.h"
#include <shared/CMultThreadRegedit.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>

namespace
{
using F = CAcDbFixture;
const wchar_t* const kKey = L"QUT_DYTXWJ";

class PlotJobHostTest : public CJobHostTest
{
protected:
    void SetUp() override
    {
        CJobHostTest::SetUp();
        m_strOut = Path(L"打印");
        Profile(L"HasPaper", 1);
        Profile(L"PageType", 3);
        Profile(L"Device", L"PDF.pc3");
        Profile(L"PageSize", L"ISO_A4_(210.00_x_297.00_MM)");
        Profile(L"MM", L"0");
        Profile(L"ToFile", 1);
        Profile(L"FilePath", m_strOut);
    }

    static void Profile(const std::wstring& name, const std::wstring& text)
    {
        CAppParam profile;
        profile.SetCommandName(kKey);
        ASSERT_TRUE(profile.WriteString(name, text));
    }
    static void Profile(const std::wstring& name, int value)
    {
        CAppParam profile;
        profile.SetCommandName(kKey);
        ASSERT_TRUE(profile.WriteInt(name, value));
    }
    static int ProfileInt(const std::wstring& name)
    {
        CAppParam profile;
        profile.SetCommandName(kKey);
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
        std::string info =
            CTestEnv::CommandOutput("pdfinfo '" + CFilePath::Native(m_strOut) + "/" + name + "' 2>&1");
        std::smatch pages, size;
        std::regex_search(info, pages, std::regex("Pages:\\s+(\\d+)"));
        std::regex_search(info, size, std::regex("Page size:\\s+([\\d.]+) x ([\\d.]+)"));
        if (pages.empty() || size.empty())
            return info;
        return pages[1].str() + " " + std::to_string(std::lround(std::stod(size[1]))) + "x" +
               std::to_string(std::lround(std::stod(size[2])));
    }

    std::wstring m_strOut;
};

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
    EXPECT_EQ(ProfileInt(L"PageIndex"), 3);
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
    for (const std::wstring& name : {L"没有.dxf", L"二进制.dwg", hostile.c_str(), L"好.dxf"})
        m_files.emplace_back(m_strFolder, name);
    Profile(L"IndexType", 1);
    Profile(L"HasPaper", 0);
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
    Profile(L"HasPaper", 0);
    Profile(L"PageSize", L"B7");
    Profile(L"FrameType", 7);
    Profile(L"PlotArea", 4);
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
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{2, L"打印准备命令没有完成"}}));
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
    Profile(L"PlotArea", 4);
    Profile(L"FrameType", 2);
    Profile(L"FrameSize", 0);
    Profile(L"PageType", 0);
    CPlotJob job;
    Lend(job);
    ASSERT_TRUE(job.Run());
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{3, L"共3页"}}));
    EXPECT_EQ(Files(), (std::vector<std::string>{"QEX_000.plt", "QEX_001.plt", "QEX_002.plt"}));
    for (const std::string& name : Files())
        EXPECT_EQ(PdfPages(name).substr(0, 2), "1 ") << name;
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(Path(L"框.dxf"))), drawing);
}
}
