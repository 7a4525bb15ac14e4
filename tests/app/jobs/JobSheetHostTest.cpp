// The purge job as the user runs it: its sheet of real widgets, ticks
// clicked, OK, then the run over a real cadhost with the real plug-in; the
// summary shown in the information bar. Cancel writes and sends nothing.
#include "CJobHostTest.h"

#include <jobs/CAppParam.h>
#include <jobs/CPageJobSheet.h>
#include <jobs/CPurgeJob.h>
#include <shell/CInfoBar.h>
#include <shell/CQEXPropertyPage.h>
#include <shell/CUIPropertySheet.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <array>
#include <filesystem>

namespace
{
struct Tick
{
    int id;
    const wchar_t* label;
    const CProfileField& field;
};
// The purge page's controls, in its two rows.
const std::array<Tick, 8> kTicks = {{
    {1020, L"标注样式", kPurgeProfile.Field(L"HasDimStyle")},
    {1023, L"打印样式", kPurgeProfile.Field(L"HasPlotType")},
    {1022, L"线型", kPurgeProfile.Field(L"HasLineType")},
    {1019, L"块", kPurgeProfile.Field(L"HasBlock")},
    {1025, L"文本样式", kPurgeProfile.Field(L"HasTextStyle")},
    {1026, L"多线样式", kPurgeProfile.Field(L"HasMLineType")},
    {1021, L"图层", kPurgeProfile.Field(L"HasLayer")},
    {1024, L"形", kPurgeProfile.Field(L"HasShape")},
}};
constexpr int kCount = 1073;
constexpr int kCountLabel = 1306;

void Settle(int rounds = 20)
{
    for (int i = 0; i < rounds; ++i)
    {
        wxYield();
        wxMilliSleep(10);
    }
}

void Click(wxWindow* control)
{
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->IsShownOnScreen());
    wxUIActionSimulator sim;
    const wxRect rect = control->GetScreenRect();
    sim.MouseMove(rect.GetLeft() + 8, rect.GetTop() + rect.GetHeight() / 2);
    Settle(5);
    sim.MouseClick();
    Settle();
}

// The purge page as far as the test needs it: the eight ticks, the passes
// list enabled unless all eight are ticked.
class CPurgeTestPage : public CQEXPropertyPage
{
public:
    CPurgeTestPage() : CQEXPropertyPage(wxS("文件清理"))
    {
        for (const Tick& tick : kTicks)
            Exchange().AddCheck(tick.id, tick.field);
        Exchange().AddComboIndex(kCount, kPurgeProfile.Field(L"PurgeCount"));
        Rules().AddEnable({[](const CPageValues& values) {
                               for (const Tick& tick : kTicks)
                                   if (values.GetInt(tick.field.Name()) == 0)
                                       return true;
                               return false;
                           },
                           {kCount, kCountLabel}});
    }

protected:
    void BuildPage(wxWindow* page) override
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        auto* grid = new wxGridSizer(2, 4, 4, 8);
        for (const Tick& tick : kTicks)
            grid->Add(new wxCheckBox(page, tick.id, tick.label));
        sizer->Add(grid, 0, wxALL, 8);
        sizer->Add(new wxStaticText(page, kCountLabel, wxS("清理次数（适用于非全部清理）：")));
        const wxString passes[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
        sizer->Add(new wxChoice(page, kCount, wxDefaultPosition, wxDefaultSize, 9, passes));
        page->SetSizer(sizer);
    }
};

class JobSheetHostTest : public CJobHostTest
{
protected:
    void SetUp() override
    {
        CJobHostTest::SetUp();
        CAcDbFixture::Drawing d;
        d.layers = {{"USED"}, {"UNUSED"}};
        CAcDbFixture::Block block;
        block.name = "UNUSEDBLK";
        block.entities = CAcDbFixture::Line(0, 0, 5, 5);
        d.blocks.push_back(block);
        d.model = CAcDbFixture::Line(0, 0, 100, 50, "USED");
        m_drawing = CAcDbFixture::R2000(d);
        Write(L"清理.dxf", m_drawing);
        m_files.emplace_back(m_strFolder, L"清理.dxf");
    }

    // The job run with the sheet driven by driver; the job's Run result.
    BOOL RunThroughSheet(CPurgeJob& job, CPageJobSheet::Driver driver)
    {
        CPageJobSheet sheet({&m_page});
        sheet.SetDriver(std::move(driver));
        Lend(job);
        job.m_pSheet = &sheet;
        return job.Run();
    }

    static int Stored(const CProfileField& field)
    {
        CAppParam profile;
        profile.SetCommandName(kPurgeProfile.Key());
        int value = -99;
        profile.ReadInt(field.Name(), value, -99);
        return value;
    }

    wxWindow* Control(int id) const { return m_page.GetPageWindow()->FindWindow(id); }

    CPurgeTestPage m_page;
    std::string m_drawing;
};
}

TEST_F(JobSheetHostTest, TicksClickedAndOkPurgeWithTheNineValues)
{
    CPurgeJob job;
    const BOOL ran = RunThroughSheet(job, [&](CUIPropertySheet& sheet) {
        Settle();
        EXPECT_EQ(sheet.GetTitle(), wxS("批量清理文件"));
        // All eight ticked by default: the passes do not apply.
        EXPECT_FALSE(Control(kCount)->IsEnabled());
        // Untick the blocks and the text styles, leaving the layers.
        Click(Control(1019));
        Click(Control(1025));
        EXPECT_TRUE(Control(kCount)->IsEnabled());
        EXPECT_TRUE(Control(kCountLabel)->IsEnabled());
        dynamic_cast<wxChoice*>(Control(kCount))->SetSelection(2);
        Click(sheet.FindWindow(wxID_OK));
    });
    ASSERT_TRUE(ran);
    for (const Tick& tick : kTicks)
    {
        SCOPED_TRACE(tick.id);
        const bool cleared = tick.id == 1019 || tick.id == 1025;
        EXPECT_EQ(job.m_values.Int(tick.field), cleared ? 0 : 1);
        EXPECT_EQ(Stored(tick.field), cleared ? 0 : 1);
    }
    EXPECT_EQ(Stored(kPurgeProfile.Field(L"PurgeCount")), 2);

    const long long before = static_cast<long long>(m_drawing.size());
    const long long after = static_cast<long long>(std::filesystem::file_size(CFilePath::Native(Path(L"清理.dxf"))));
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{3, std::to_wstring(before / 1024) + L"KB->" +
                                                              std::to_wstring(after / 1024) + L"KB"}}));
    EXPECT_EQ(job.m_strSummary, L"执行清理的文件有1个，约节省空间0MB");
    EXPECT_EQ(Audit({L"清理.dxf"}), (std::vector<std::string>{"清理.dxf OK 0 "}));
    // The unused layer is purged; the unused block stays, its tick cleared.
    EXPECT_EQ(Query(L"清理.dxf", "print(sorted(l.dxf.name for l in d.layers if l.dxf.name != \"Defpoints\"), "
                                 "sorted(b.name for b in d.blocks if not b.name.startswith(\"*\")))"),
              "['0', 'USED'] ['UNUSEDBLK']\n");

    // The summary as the main window shows it.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxS("runvale"));
    CInfoBar* bar = new CInfoBar;
    ASSERT_TRUE(bar->Create(frame, wxID_ANY));
    frame->Show();
    EXPECT_NE(bar->SetText(wxS("第三步：批处理完成，") + job.m_strSummary), 0);
    EXPECT_EQ(bar->GetText(), wxS("第三步：批处理完成，执行清理的文件有1个，约节省空间0MB"));
    frame->Destroy();
    Settle(2);
}

TEST_F(JobSheetHostTest, CancelWritesAndSendsNothing)
{
    CPurgeJob job;
    const BOOL ran = RunThroughSheet(job, [&](CUIPropertySheet& sheet) {
        Settle();
        Click(Control(1019));
        Click(sheet.FindWindow(wxID_CANCEL));
    });
    EXPECT_FALSE(ran);
    EXPECT_EQ(Stored(kPurgeProfile.Field(L"HasBlock")), -99);
    EXPECT_EQ(job.m_values.Int(kPurgeProfile.Field(L"HasBlock")), 1);
    EXPECT_TRUE(m_fakes.m_sink.m_lines.empty());
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(Path(L"清理.dxf"))), m_drawing);
    EXPECT_EQ(m_app.GetDocuments().GetCount(), 0);
}
