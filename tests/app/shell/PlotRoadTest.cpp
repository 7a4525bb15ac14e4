// The plot operation from 操作 in the real program window, against a real
// host with the built plug-in: the page setup page lists what the host
// offers, the chosen settings give the plotted files their kind and size,
// a drawing someone has open at the host's console keeps its device and
// stays open, and a host that stopped answering is told within the name
// queries' bound while Cancel still ends the sheet with nothing written.
#include <autocad/AcadLayouts.h>
#include <autocad/CAcadInstallList.h>
#include <automation/CAutoMember.h>
#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <pages/CContinuePlotDlg.h>
#include <pages/CNamingPageRules.h>
#include <pages/CPageSetupRules.h>
#include <pages/CPageSetupSelectDlg.h>
#include <shared/PlotProfile.h>
#include <kit/CInfoBar.h>
#include <kit/CQEXIconFileDlg.h>
#include <list/CRunvaleView.h>
#include "CAcDbFixture.h"
#include "CPlotSheetPagesUser.h"
#include "RunvaleAppFixture.h"

#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
using namespace std::chrono_literals;
using F = CAcDbFixture;
using PS = CPageSetupRules;
using NR = CNamingPageRules;

constexpr UINT kPlotCommand = 32786;
const wchar_t* const kContinue = L"继续批量打印";

// Message boxes answered as a person who goes on, the sheet left to the
// test, "继续批量打印" answered OK so the run plots every sheet, and any
// other dialog (the page setup chooser) handed to step; each noted.
class CPlotRoadHook : public wxModalDialogHook
{
public:
    using Step = std::function<int(wxDialog&)>;

    CPlotRoadHook(std::vector<std::wstring>& boxes, Step step) : m_boxes(boxes), m_step(std::move(step)) { Register(); }
    ~CPlotRoadHook() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
        {
            m_boxes.push_back(box->GetTitle().ToStdWstring() + L": " + box->GetMessage().ToStdWstring());
            return (box->GetMessageDialogStyle() & wxYES_NO) ? wxID_YES : wxID_OK;
        }
        if (dynamic_cast<CUIPropertySheet*>(dialog))
        {
            m_boxes.push_back(L"sheet " + dialog->GetTitle().ToStdWstring());
            return wxID_NONE;
        }
        if (dynamic_cast<CContinuePlotDlg*>(dialog))
        {
            m_boxes.push_back(kContinue);
            return wxID_OK;
        }
        m_boxes.push_back(L"dialog " + dialog->GetTitle().ToStdWstring());
        return m_step ? m_step(*dialog) : wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}

private:
    std::vector<std::wstring>& m_boxes;
    Step m_step;
};

// A person's cadhost in a terminal: its standard input a pipe the test
// types into, its output kept in a file so it never waits on a reader.
class CConsoleHost
{
public:
    CConsoleHost() = default;
    CConsoleHost(const CConsoleHost&) = delete;
    CConsoleHost& operator=(const CConsoleHost&) = delete;
    ~CConsoleHost()
    {
        if (m_nIn >= 0)
            ::close(m_nIn);
        if (m_pid > 0)
        {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    bool Start(const std::string& program, const std::string& drawing, const std::string& log)
    {
        int in[2];
        if (::pipe2(in, O_CLOEXEC) != 0)
            return false;
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out, 1);
        posix_spawn_file_actions_adddup2(&actions, out, 2);
        std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(drawing.c_str()), nullptr};
        const int rc = ::posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out);
        m_nIn = in[1];
        if (rc != 0)
            m_pid = -1;
        return rc == 0;
    }

    bool Type(const std::string& text) const
    {
        return m_nIn >= 0 && ::write(m_nIn, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }

    pid_t Pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    int m_nIn = -1;
};

std::vector<std::wstring> Items(wxWindow* control)
{
    std::vector<std::wstring> items;
    if (auto* list = dynamic_cast<wxChoice*>(control))
        for (const wxString& item : list->GetStrings())
            items.push_back(item.ToStdWstring());
    return items;
}

wxString Chosen(wxWindow* control)
{
    auto* list = dynamic_cast<wxChoice*>(control);
    return list ? list->GetStringSelection() : wxString(wxS("?"));
}

// The files of a folder, by name.
std::vector<std::string> Files(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}


// What Pillow reads of an image: "PNG 1024 768".
std::string ImageRead(const std::string& path)
{
    return CTestEnv::CommandOutput("/usr/bin/python3 -c 'import sys; from PIL import Image; i = Image.open(sys.argv[1]); "
                                   "i.load(); print(i.format, *i.size)' '" +
                                   path + "' 2>&1");
}

// The device of each layout of a drawing file, as ezdxf reads it.
std::string StoredDevices(const std::string& path)
{
    return CTestEnv::CommandOutput("/usr/bin/python3 -c 'import sys, ezdxf; d = ezdxf.readfile(sys.argv[1]); "
                                   "print(*sorted(l.name + \"=\" + l.dxf_layout.dxf.plot_configuration_file "
                                   "for l in d.layouts))' '" +
                                   path + "' 2>&1");
}

class PlotRoadTest : public RunvaleRoadTest
{
protected:
    void SetUp() override
    {
        RunvaleRoadTest::SetUp();
        m_strFolder = CTestEnv::NewFolder("drawings");
        F::Drawing drawing;
        drawing.model = F::Join({F::Polyline({{0, 0}, {400, 0}, {400, 287}, {0, 287}}, true), F::Circle(100, 100, 30)});
        CTestEnv::WriteFile(m_strFolder + "/甲.dxf", F::R2000(drawing));
        std::string line;
        ASSERT_TRUE(CCodePage::ToGbk(CFilePath::FromNative("甲.dxf"), line));
        CTestEnv::WriteFile(m_strFolder + "/图纸.mop", line + "\r\n");
    }

    void TearDown() override
    {
        CQEXIconFileDlg::SetTestAnswer(nullptr);
        RunvaleRoadTest::TearDown();
    }

    // 操作 → 打印图形文件 with the sheet played by body; what was shown.
    std::vector<std::wstring> LaunchPlot(CMainFrame& frame, std::function<void(CUIPropertySheet&)> body,
                                         CPlotRoadHook::Step step = nullptr)
    {
        std::vector<std::wstring> boxes;
        CPlotRoadHook hook(boxes, std::move(step));
        WhenTheSheetIsShown(std::move(body));
        wxCommandEvent menu(wxEVT_MENU, CCommandIds::ToWx(kPlotCommand));
        menu.SetEventObject(&frame);
        frame.ProcessWindowEvent(menu);
        SheetFill::Settle(5);
        return boxes;
    }

    AcadDocuments Documents() { return App().GetConnection()->GetApplication().GetDocuments(); }

    // The device of a drawing's first layout, as the host has it.
    std::wstring Device(const AcadDocument& doc)
    {
        AcadLayout layout = doc.GetLayouts().Item(CAutoValue(0));
        return App().GetConnection()->GetApplication().GetClient()->Invoke(layout.GetHandle(), CAutoMember::kConfigName,
                                                                            {}, 10000).AsText();
    }

    std::string Path(const std::string& name) const { return m_strFolder + "/" + name; }

    std::string m_strFolder;
    // Ended after TearDown, so that the program's exit finds it still there.
    CConsoleHost m_console;
};

// The page setup drawing: three named page setups, not in name order.
const char* const kSetupsScript = R"py(
doc = ezdxf.new("R2000")
setups = doc.rootdict.get_required_dict("ACAD_PLOTSETTINGS")
for name in ("乙", "甲", "丙"):
    ps = doc.objects.new_entity("PLOTSETTINGS", dxfattribs={"owner": setups.dxf.handle})
    ps.dxf.page_setup_name = name
    ps.dxf.plot_configuration_file = "PDF.pc3"
    setups[name] = ps
doc.saveas(folder + "/页面.dxf")
# The person's drawing, set up for PostScript in every layout.
mine = ezdxf.new("R2000")
mine.modelspace().add_line((0, 0), (100, 50))
for layout in mine.layouts:
    layout.dxf_layout.dxf.plot_configuration_file = "PostScript.pc3"
mine.saveas(folder + "/人.dxf")
)py";

const std::vector<std::wstring> kPdfMedia = {
    L"ISO A4 (210.00 x 297.00 毫米)",  L"ISO A4 (297.00 x 210.00 毫米)",   L"ISO A3 (297.00 x 420.00 毫米)",
    L"ISO A3 (420.00 x 297.00 毫米)",  L"ISO A2 (420.00 x 594.00 毫米)",   L"ISO A2 (594.00 x 420.00 毫米)",
    L"ISO A1 (594.00 x 841.00 毫米)",  L"ISO A1 (841.00 x 594.00 毫米)",   L"ISO A0 (841.00 x 1189.00 毫米)",
    L"ISO A0 (1189.00 x 841.00 毫米)",
};
}

// A person has 人.dxf open in cadhost at a terminal (its device PostScript)
// and starts the program on it. 操作 → 打印图形文件, three times:
// the defaults (mode 2, device 无) with a page setup read from a drawing,
// which OK takes; the local settings PDF.pc3, A3 landscape, 1:1 to files,
// which are A3 PDFs; PNG.pc3 at XGA, which Pillow reads at that size. The
// person's drawing stays open with its device throughout, also as its own
// QSAVE writes it, and no drawing of the sheet's stays behind.
TEST_F(PlotRoadTest, ThePageSetupOffersTheHostsNamesAndThePlotsAreAsChosen)
{
    ASSERT_TRUE(F::EzdxfMake(std::string("import sys, ezdxf\nfolder = sys.argv[1]\n") + kSetupsScript, m_strFolder));
    const std::string mine = Path("人.dxf");
    std::vector<std::string> audited;
    ASSERT_TRUE(F::Ezdxf("audit", {mine}, audited));
    CConsoleHost& console = m_console;
    ASSERT_TRUE(console.Start(m_strInstall + "/cadhost", mine, Path("console.log")));
    m_hosts.push_back(console.Pid());
    ASSERT_TRUE(CScreenShot::WaitFor([] { return CAcadInstallList::GetRunningVersion(nullptr) > 0; }, 20000))
        << CTestEnv::ReadFile(Path("console.log"));
    CSystemParam().SetAutoCADSelUI(3);
    ASSERT_TRUE(Start({CFilePath::FromNative(Path("图纸.mop")), L"/Embedding"}));
    ASSERT_EQ(HostPid(), console.Pid()) << "the program works in the person's host";
    CMainFrame* frame = App().GetMainFrame();
    CRunvaleView* view = frame->GetListView();
    ASSERT_EQ(view->GetItemCount(), 1);
    ASSERT_EQ(Documents().GetCount(), 1);
    const AcadDocument person = Documents().Item(CAutoValue(0));
    ASSERT_EQ(Device(person), L"PostScript.pc3");
    const std::wstring setups = CFilePath::FromNative(Path("页面.dxf"));
    CQEXIconFileDlg::SetTestAnswer([&](CQEXIconFileDlg&, wxArrayString& paths) {
        paths.Add(setups);
        return wxID_OK;
    });

    // The defaults: the lists as the host has them, "无" chosen and no
    // paper; a page setup read from 页面.dxf; OK.
    std::vector<std::wstring> offered;
    long openDuringSheet = -1;
    std::vector<std::wstring> boxes = LaunchPlot(
        *frame,
        [&](CUIPropertySheet& sheet) {
            EXPECT_EQ(sheet.GetTitle(), wxS("批量打印文件"));
            wxWindow* device = SheetFill::OnTab(sheet, 1, PS::IDC_DEVICE);
            EXPECT_EQ(Items(device), (std::vector<std::wstring>{L"无", L"PDF.pc3", L"PNG.pc3", L"PostScript.pc3"}));
            EXPECT_EQ(Chosen(device), wxS("无"));
            wxWindow* styles = SheetFill::OnTab(sheet, 1, PS::IDC_STYLE);
            EXPECT_EQ(Items(styles), (std::vector<std::wstring>{L"acad.ctb", L"acad.stb", L"grayscale.ctb",
                                                                L"monochrome.ctb", L"monochrome.stb"}));
            EXPECT_EQ(Chosen(styles), wxS("acad.ctb"));
            EXPECT_TRUE(Items(SheetFill::OnTab(sheet, 1, PS::IDC_PAPER)).empty());
            EXPECT_TRUE(dynamic_cast<wxRadioButton*>(SheetFill::OnTab(sheet, 1, PS::IDC_FROM_FILE))->GetValue());
            openDuringSheet = Documents().GetCount();
            SheetFill::Click(SheetFill::OnTab(sheet, 1, PS::IDC_READ));
            EXPECT_EQ(dynamic_cast<wxTextCtrl*>(SheetFill::OnTab(sheet, 1, PS::IDC_SETUP))->GetValue(), wxS("甲"));
            EXPECT_EQ(dynamic_cast<wxTextCtrl*>(SheetFill::OnTab(sheet, 1, PS::IDC_FILE))->GetValue(), setups);
            CScreenShot::Save(sheet, "PlotRoad-page-setup-defaults");
            SheetFill::PressOK(sheet);
        },
        [&](wxDialog& dialog) {
            auto* chooser = dynamic_cast<CPageSetupSelectDlg*>(&dialog);
            return chooser ? CPlotSheetPagesUser::PickPageSetup(*chooser, 2, offered) : wxID_CANCEL;
        });
    EXPECT_EQ(offered, (std::vector<std::wstring>{L"缺省", L"乙", L"甲", L"丙"}));
    EXPECT_EQ(openDuringSheet, 2) << "the person's drawing and the sheet's own blank one";
    EXPECT_EQ(boxes.front(), L"sheet 批量打印文件");
    EXPECT_EQ(boxes.at(1), L"dialog 选择页面设置");
    EXPECT_EQ(StoredInt(kPlotProfile, L"PageType"), 2);
    EXPECT_EQ(StoredText(kPlotProfile, L"PageName"), L"甲");
    EXPECT_EQ(StoredText(kPlotProfile, L"FileName"), setups);
    EXPECT_EQ(StoredText(kPlotProfile, L"Device"), L"无");
    EXPECT_EQ(view->GetItemText(0, 2), wxS("共1页"));
    EXPECT_EQ(Files(m_strFolder), (std::vector<std::string>{"console.log", "人.dxf", "图纸.mop", "甲-Model.pdf", "甲.dxf", "页面.dxf"}));
    EXPECT_EQ(Documents().GetCount(), 1);
    EXPECT_EQ(Device(person), L"PostScript.pc3");

    // The local settings: PDF.pc3's ten papers, A3 landscape at 1:1, to
    // files in a new folder.
    const std::string pdfs = Path("pdf");
    boxes = LaunchPlot(*frame, [&](CUIPropertySheet& sheet) {
        SheetFill::Click(SheetFill::OnTab(sheet, 1, PS::IDC_LOCAL));
        SheetFill::Choose(SheetFill::OnTab(sheet, 1, PS::IDC_DEVICE), 1);
        EXPECT_EQ(Chosen(SheetFill::OnTab(sheet, 1, PS::IDC_DEVICE)), wxS("PDF.pc3"));
        EXPECT_EQ(Items(SheetFill::OnTab(sheet, 1, PS::IDC_PAPER)), kPdfMedia);
        SheetFill::Choose(SheetFill::OnTab(sheet, 1, PS::IDC_PAPER), 3);
        EXPECT_EQ(Chosen(SheetFill::OnTab(sheet, 1, PS::IDC_SCALE)), wxS("1:1"));
        EXPECT_EQ(Chosen(SheetFill::OnTab(sheet, 1, PS::IDC_DIRECT)), wxS("横向"));
        CScreenShot::Save(sheet, "PlotRoad-page-setup-pdf");
        SheetFill::Click(SheetFill::OnTab(sheet, 2, NR::IDC_TO_FILE));
        SheetFill::Type(SheetFill::OnTab(sheet, 2, NR::IDC_PATH), wxString::FromUTF8(pdfs));
        SheetFill::PressOK(sheet);
    });
    EXPECT_EQ(boxes, (std::vector<std::wstring>{L"sheet 批量打印文件", kContinue}));
    EXPECT_EQ(StoredInt(kPlotProfile, L"PageType"), 3);
    EXPECT_EQ(StoredText(kPlotProfile, L"Device"), L"PDF.pc3");
    EXPECT_EQ(StoredText(kPlotProfile, L"PageSize"), L"ISO A3 (420.00 x 297.00 毫米)");
    EXPECT_EQ(StoredText(kPlotProfile, L"MM"), L"1");
    EXPECT_EQ(StoredText(kPlotProfile, L"PicUnit"), L"1");
    EXPECT_EQ(StoredInt(kPlotProfile, L"ToFile"), 1);
    EXPECT_EQ(StoredText(kPlotProfile, L"FilePath"), CFilePath::FromNative(pdfs));
    EXPECT_EQ(StoredText(kPlotProfile, L"FileTitle"), L"QEX_*");
    EXPECT_EQ(view->GetItemText(0, 2), wxS("共1页"));
    EXPECT_EQ(Files(pdfs), (std::vector<std::string>{"QEX_000.plt"}));
    for (const std::string& name : Files(pdfs))
        EXPECT_EQ(CTestEnv::PdfPages(pdfs + "/" + name), "1 1191x842") << name;
    EXPECT_EQ(Documents().GetCount(), 1);

    // PNG.pc3's papers in pixels; XGA chosen.
    const std::string pngs = Path("png");
    boxes = LaunchPlot(*frame, [&](CUIPropertySheet& sheet) {
        EXPECT_TRUE(dynamic_cast<wxRadioButton*>(SheetFill::OnTab(sheet, 1, PS::IDC_LOCAL))->GetValue());
        SheetFill::Choose(SheetFill::OnTab(sheet, 1, PS::IDC_DEVICE), 2);
        EXPECT_EQ(Items(SheetFill::OnTab(sheet, 1, PS::IDC_PAPER)),
                  (std::vector<std::wstring>{L"VGA (640.00 x 480.00 像素)", L"XGA (1024.00 x 768.00 像素)",
                                             L"SXGA (1280.00 x 1024.00 像素)", L"UXGA (1600.00 x 1200.00 像素)"}));
        SheetFill::Choose(SheetFill::OnTab(sheet, 1, PS::IDC_PAPER), 1);
        SheetFill::Type(SheetFill::OnTab(sheet, 2, NR::IDC_PATH), wxString::FromUTF8(pngs));
        SheetFill::PressOK(sheet);
    });
    EXPECT_EQ(boxes, (std::vector<std::wstring>{L"sheet 批量打印文件", kContinue}));
    EXPECT_EQ(StoredText(kPlotProfile, L"Device"), L"PNG.pc3");
    EXPECT_EQ(Files(pngs), (std::vector<std::string>{"QEX_000.plt"}));
    for (const std::string& name : Files(pngs))
        EXPECT_EQ(ImageRead(pngs + "/" + name), "PNG 1024 768\n") << name;
    EXPECT_TRUE(frame->GetInfoBar()->GetText().StartsWith(wxS("第三步：批处理完成")))
        << frame->GetInfoBar()->GetText().utf8_str().data();
    CScreenShot::Settle();
    CScreenShot::Save(*frame, "PlotRoad-after-png");

    // The person's drawing: still the only one open, its device its own,
    // and so it is in the file its QSAVE at the console writes.
    ASSERT_EQ(Documents().GetCount(), 1);
    EXPECT_EQ(Documents().Item(CAutoValue(0)).GetHandle(), person.GetHandle());
    EXPECT_EQ(Device(person), L"PostScript.pc3");
    const auto saved = fs::last_write_time(mine);
    std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(console.Type("QSAVE\n"));
    EXPECT_TRUE(CScreenShot::WaitFor([&] { return fs::last_write_time(mine) != saved; }, 10000))
        << CTestEnv::ReadFile(Path("console.log"));
    EXPECT_EQ(StoredDevices(mine), "Layout1=PostScript.pc3 Model=PostScript.pc3\n");
    std::vector<std::string> audit;
    ASSERT_TRUE(F::Ezdxf("audit", {mine}, audit));
    EXPECT_EQ(audit, audited);
    EXPECT_EQ(audit, (std::vector<std::string>{"人.dxf OK 0 "}));
}

// The host stops (SIGSTOP) while the sheet's first page shows: turning to
// the page setup page tells "打印机检测失败" within the name query's
// bound, its lists stay empty, the page stays usable, Cancel ends the sheet,
// and nothing reaches the profile or the drawings' folder. Continued, the
// host has closed the sheet's blank drawing.
TEST_F(PlotRoadTest, AStoppedHostIsToldWithinTheBoundAndCancelWritesNothing)
{
    ASSERT_TRUE(Start({CFilePath::FromNative(Path("图纸.mop")), L"/Embedding"}));
    CMainFrame* frame = App().GetMainFrame();
    const pid_t host = HostPid();
    ASSERT_GT(host, 0);
    const std::vector<std::string> before = Files(m_strFolder);
    std::chrono::steady_clock::duration told{}, cancelled{};
    bool stopped = false;
    std::chrono::steady_clock::time_point begun;
    const std::vector<std::wstring> boxes = LaunchPlot(*frame, [&](CUIPropertySheet& sheet) {
        stopped = ::kill(host, SIGSTOP) == 0;
        const auto shown = std::chrono::steady_clock::now();
        EXPECT_TRUE(sheet.SelectPage(1));
        told = std::chrono::steady_clock::now() - shown;
        SheetFill::Settle();
        EXPECT_TRUE(Items(SheetFill::OnTab(sheet, 1, PS::IDC_DEVICE)).empty());
        EXPECT_TRUE(Items(SheetFill::OnTab(sheet, 1, PS::IDC_STYLE)).empty());
        EXPECT_TRUE(Items(SheetFill::OnTab(sheet, 1, PS::IDC_PAPER)).empty());
        SheetFill::Click(SheetFill::OnTab(sheet, 1, PS::IDC_LAST));
        EXPECT_TRUE(dynamic_cast<wxRadioButton*>(SheetFill::OnTab(sheet, 1, PS::IDC_LAST))->GetValue());
        CScreenShot::Save(sheet, "PlotRoad-stopped-host");
        begun = std::chrono::steady_clock::now();
        SheetFill::Click(sheet.FindWindow(wxID_CANCEL));
    });
    cancelled = std::chrono::steady_clock::now() - begun;
    ::kill(host, SIGCONT);
    ASSERT_TRUE(stopped);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], L"sheet 批量打印文件");
    EXPECT_EQ(boxes[1].rfind(L"打印机检测失败: 系统未能正确检测到打印机，请关闭本对话框后重新运行批量打印！\n", 0), 0u)
        << CCodePage::Utf8(boxes[1]);
    const auto ms = [](std::chrono::steady_clock::duration d) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
    };
    EXPECT_LT(ms(told), 12000);
    std::printf("told after %lld ms, the sheet gone %lld ms after Cancel\n", static_cast<long long>(ms(told)),
                static_cast<long long>(ms(cancelled)));
    for (const CProfileField& field : kPlotRows)
    {
        if (field.kind == CProfileField::kInt)
            EXPECT_EQ(StoredInt(kPlotProfile, field.Name().c_str()), -99) << CCodePage::Utf8(field.Name());
        else
            EXPECT_EQ(StoredText(kPlotProfile, field.Name().c_str()), L"?") << CCodePage::Utf8(field.Name());
    }
    EXPECT_EQ(Files(m_strFolder), before);
    EXPECT_EQ(frame->GetListView()->GetItemText(0, 2), wxS(""));
    // The host goes on where it stopped: the sheet's drawing is closed.
    EXPECT_TRUE(CScreenShot::WaitFor([&] { return Documents().GetCount() == 0; }, 15000));
}
