// The page setup page over a real cadhost with the real plug-in: its lists
// are the host's names, asked of a blank drawing of the job's own that
// goes when the sheet ends; a drawing someone has open in the host keeps
// its device and stays open; a host that stopped answering is told within
// the query's bound and the sheet can still be cancelled.
#include "CJobHostTest.h"
#include "CPlotSheetPagesUser.h"
#include "CScreenShot.h"

#include <automation/CAutoMember.h>
#include <jobs/CAppParam.h>
#include <jobs/CPlotJob.h>
#include <jobs/CPreviewSaveJob.h>
#include <pages/CBatPlotPage2.h>
#include <pages/CBatPlotPage3.h>
#include <pages/CPageSetupSelectDlg.h>
#include <shared/PlotProfile.h>
#include <kit/CQEXIconFileDlg.h>

#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <chrono>
#include <csignal>

namespace
{
using PS = CPageSetupRules;
using U = CPlotSheetPagesUser;

class CExpectChooser : public wxExpectModalBase<CPageSetupSelectDlg, CExpectChooser>
{
public:
    explicit CExpectChooser(std::function<int(CPageSetupSelectDlg*)> answer) : m_answer(std::move(answer)) {}

protected:
    int OnInvoked(CPageSetupSelectDlg* dialog) const override { return m_answer(dialog); }

private:
    std::function<int(CPageSetupSelectDlg*)> m_answer;
};

std::vector<std::wstring> Items(wxChoice* list)
{
    std::vector<std::wstring> items;
    if (list)
        for (const wxString& item : list->GetStrings())
            items.push_back(item.ToStdWstring());
    return items;
}

class PlotSetupHostTest : public CJobHostTest
{
protected:
    void SetUp() override
    {
        CJobHostTest::SetUp();
        for (const CProfileField& field : kPlotRows)
            m_values.Defaults({&field});
        Lend(m_job);
    }

    void TearDown() override
    {
        CQEXIconFileDlg::SetTestAnswer(nullptr);
        CJobHostTest::TearDown();
    }

    BOOL Show(std::vector<CQEXPropertyPage*> pages, std::function<void(CUIPropertySheet&)> body)
    {
        CPageJobSheet sheet(std::move(pages));
        sheet.SetDriver([&](CUIPropertySheet& shown) {
            CScreenShot::Settle();
            body(shown);
            if (shown.GetPageSheet().IsOpen())
                shown.PressCancel();
        });
        return sheet.DoUI(L"批量打印文件", m_values.Values());
    }

    // The device of a drawing's first layout.
    std::wstring Device(const AcadDocument& doc)
    {
        AcadLayout layout = doc.GetLayouts().Item(CAutoValue(0));
        return m_app.GetClient()->Invoke(layout.GetHandle(), CAutoMember::kConfigName, {}, 10000).AsText();
    }

    // A drawing with three named page setups, not in name order.
    void WriteSetups(const std::wstring& name)
    {
        Write(L"make.py", R"py(
import sys, ezdxf
doc = ezdxf.new("R2000")
setups = doc.rootdict.get_required_dict("ACAD_PLOTSETTINGS")
for name in ("乙", "甲", "丙"):
    ps = doc.objects.new_entity("PLOTSETTINGS", dxfattribs={"owner": setups.dxf.handle})
    ps.dxf.page_setup_name = name
    ps.dxf.plot_configuration_file = "PDF.pc3"
    setups[name] = ps
doc.saveas(sys.argv[1])
)py");
        ASSERT_EQ(CTestEnv::CommandOutput("/usr/bin/python3 '" + CFilePath::Native(Path(L"make.py")) + "' '" +
                                          CFilePath::Native(Path(name)) + "' 2>&1"),
                  "");
    }

    CPlotJob m_job;
    CSheetValues m_values;
};
}

TEST_F(PlotSetupHostTest, TheListsAreTheHostsAndAPersonsDrawingIsLeftAsItWas)
{
    CAcDbFixture::Drawing drawing;
    drawing.model = CAcDbFixture::Line(0, 0, 100, 50);
    Write(L"图.dxf", CAcDbFixture::R2000(drawing));
    WriteSetups(L"页面.dxf");
    AcadDocument mine = m_app.GetDocuments().Open(Path(L"图.dxf"), CAutoValue(0));
    ASSERT_FALSE(mine.IsNull());
    const std::wstring device = Device(mine);
    std::vector<std::wstring> styles;
    {
        CPreviewSaveJob other;
        other.AttachAutoCAD(&m_app);
        ASSERT_TRUE(other.GetPlotStyleNames(styles));
    }
    ASSERT_EQ(m_app.GetDocuments().GetCount(), 1);
    m_values.Set(PS::kDevice, L"pdf.PC3");
    m_values.Set(PS::kPageType, 3);
    CQEXIconFileDlg::SetTestAnswer([&](CQEXIconFileDlg&, wxArrayString& paths) {
        paths.Add(Path(L"页面.dxf"));
        return wxID_OK;
    });
    const int callTimeout = m_app.GetClient()->GetCallTimeout();
    const int workTimeout = m_app.GetClient()->GetWorkTimeout();
    CBatPlotPage2 page(&m_job);
    std::vector<std::wstring> offered;
    const BOOL ok = Show({&page}, [&](CUIPropertySheet& sheet) {
        EXPECT_EQ(Items(U::Control<wxChoice>(page, PS::IDC_DEVICE)),
                  (std::vector<std::wstring>{L"无", L"PDF.pc3", L"PNG.pc3", L"PostScript.pc3"}));
        EXPECT_EQ(U::Control<wxChoice>(page, PS::IDC_DEVICE)->GetSelection(), 1);
        EXPECT_EQ(Items(U::Control<wxChoice>(page, PS::IDC_STYLE)), styles);
        const std::vector<std::wstring> pdfMedia = Items(U::Control<wxChoice>(page, PS::IDC_PAPER));
        ASSERT_EQ(pdfMedia.size(), 10u);
        EXPECT_EQ(pdfMedia.front(), L"ISO A4 (210.00 x 297.00 毫米)");
        EXPECT_FALSE(CScreenShot::Save(sheet, "page-setup-host").empty());
        // The person's drawing is not the one asked: one more drawing,
        // the job's blank one, and the person's keeps its device.
        EXPECT_EQ(m_app.GetDocuments().GetCount(), 2);
        U::Choose(U::Control(page, PS::IDC_DEVICE), 2);
        EXPECT_NE(Items(U::Control<wxChoice>(page, PS::IDC_PAPER)), pdfMedia);
        EXPECT_EQ(Device(mine), device);
        EXPECT_EQ(m_app.GetDocuments().GetCount(), 2);

        U::Click(U::Control(page, PS::IDC_FROM_FILE));
        wxTEST_DIALOG(U::Click(U::Control(page, PS::IDC_READ)), CExpectChooser([&](CPageSetupSelectDlg* chooser) {
                          return U::PickPageSetup(*chooser, 2, offered);
                      }));
        // The page setup drawing was opened for the names and closed.
        EXPECT_EQ(m_app.GetDocuments().GetCount(), 2);
        EXPECT_TRUE(U::PressOK(sheet));
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(offered, (std::vector<std::wstring>{L"缺省", L"乙", L"甲", L"丙"}));
    EXPECT_EQ(m_values.Int(PS::kPageType), 2);
    EXPECT_EQ(m_values.Text(PS::kPageName), L"甲");
    EXPECT_EQ(m_values.Text(PS::kFileName), Path(L"页面.dxf"));
    EXPECT_EQ(m_values.Text(PS::kDevice), L"PNG.pc3");
    // The sheet has ended: the blank drawing went with it, the person's
    // stays as it was.
    ASSERT_EQ(m_app.GetDocuments().GetCount(), 1);
    EXPECT_EQ(m_app.GetDocuments().Item(CAutoValue(0)).GetHandle(), mine.GetHandle());
    EXPECT_EQ(Device(mine), device);
    // The queries' bounds were the queries' own: the job's are back.
    EXPECT_EQ(m_app.GetClient()->GetCallTimeout(), callTimeout);
    EXPECT_EQ(m_app.GetClient()->GetWorkTimeout(), workTimeout);
}

// The saved defaults, device "无" (no paper) and a page setup of a file,
// pass OK: only the local values need a device, a style and a paper.
TEST_F(PlotSetupHostTest, TheDefaultsPassOk)
{
    m_values.Set(PS::kFileName, Path(L"页面.dxf"));
    m_values.Set(PS::kPageName, L"甲");
    CBatPlotPage2 page(&m_job);
    const BOOL ok = Show({&page}, [&](CUIPropertySheet& sheet) {
        EXPECT_EQ(U::Control<wxChoice>(page, PS::IDC_DEVICE)->GetStringSelection(), wxS("无"));
        EXPECT_TRUE(Items(U::Control<wxChoice>(page, PS::IDC_PAPER)).empty());
        EXPECT_TRUE(U::PressOK(sheet));
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(m_values.Int(PS::kPageType), 2);
    EXPECT_EQ(m_values.Text(PS::kDevice), L"无");
    EXPECT_EQ(m_values.Text(PS::kPageSize), L"A3");
    EXPECT_EQ(m_app.GetDocuments().GetCount(), 0);
}

// The person's own drawing is the page setup drawing: it is read where it
// stands and left open.
TEST_F(PlotSetupHostTest, APageSetupDrawingOpenAlreadyStaysOpen)
{
    WriteSetups(L"页面.dxf");
    AcadDocument mine = m_app.GetDocuments().Open(Path(L"页面.dxf"), CAutoValue(0));
    ASSERT_FALSE(mine.IsNull());
    std::vector<std::wstring> names;
    ASSERT_TRUE(m_job.GetPageSetupNames(names, Path(L"页面.dxf")));
    EXPECT_EQ(names, (std::vector<std::wstring>{L"乙", L"甲", L"丙"}));
    ASSERT_EQ(m_app.GetDocuments().GetCount(), 1);
    EXPECT_EQ(m_app.GetDocuments().Item(CAutoValue(0)).GetHandle(), mine.GetHandle());
}

// A host that stopped before the page shows: the page says why within the
// query's bound, its lists stay empty, it stays usable and Cancel ends the
// sheet with nothing taken.
TEST_F(PlotSetupHostTest, AStoppedHostIsToldAndTheSheetCanBeCancelled)
{
    m_values.Set(PS::kPageType, 3);
    m_values.Set(PS::kDevice, L"PDF.pc3");
    CBatPlotPage3 naming;
    CBatPlotPage2 page(&m_job);
    CRefusal seen;
    std::chrono::steady_clock::duration waited{};
    const BOOL ok = Show({&naming, &page}, [&](CUIPropertySheet& sheet) {
        ASSERT_EQ(::kill(m_nHost, SIGSTOP), 0);
        const auto begun = std::chrono::steady_clock::now();
        wxTEST_DIALOG(sheet.SelectPage(1), CExpectRefusal(seen));
        waited = std::chrono::steady_clock::now() - begun;
        CScreenShot::Settle();
        EXPECT_TRUE(Items(U::Control<wxChoice>(page, PS::IDC_DEVICE)).empty());
        EXPECT_TRUE(Items(U::Control<wxChoice>(page, PS::IDC_STYLE)).empty());
        EXPECT_TRUE(Items(U::Control<wxChoice>(page, PS::IDC_PAPER)).empty());
        U::Click(U::Control(page, PS::IDC_LAST));
        EXPECT_TRUE(U::Control<wxRadioButton>(page, PS::IDC_LAST)->GetValue());
        EXPECT_FALSE(CScreenShot::Save(sheet, "page-setup-stopped-host").empty());
        sheet.PressCancel();
    });
    ::kill(m_nHost, SIGCONT);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.caption, wxS("打印机检测失败"));
    EXPECT_TRUE(seen.message.Contains(wxS("系统未能正确检测到打印机"))) << seen.message;
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(waited).count(), 12000);
    EXPECT_EQ(m_values.Int(PS::kPageType), 3);
    EXPECT_EQ(m_values.Text(PS::kDevice), L"PDF.pc3");
    // Nothing reached the profile.
    CAppParam profile;
    profile.SetCommandName(kPlotProfile.Key());
    int stored = -100;
    profile.ReadInt(PS::kPageType.Name(), stored, -100);
    EXPECT_EQ(stored, -100);
}
