// The purge job as the user runs it: its real sheet shown modally from the
// job's DoUI, ticks clicked and passes chosen, OK, then the run over a real
// cadhost with the real plug-in, a missing and a corrupt drawing in the
// list; the summary shown in the information bar. Cancel writes and sends
// nothing.
#include "CJobHostTest.h"
#include "CSheetFill.h"

#include <jobs/CAppParam.h>
#include <jobs/CPurgeJob.h>
#include <jobsui/CPurgeSheet.h>
#include <kit/CInfoBar.h>
#include <kit/CUIPropertySheet.h>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <filesystem>
#include <functional>

namespace
{
using Rules = CPurgePageRules;
constexpr int kCount = Rules::IDC_COUNT;

using SheetFill::Click;
using SheetFill::Settle;

class JobSheetHostTest : public CJobHostTest
{
protected:
    void SetUp() override
    {
        CJobHostTest::SetUp();
        CAcDbFixture::Drawing d;
        d.layers = {{"USED"}, {"UNUSED"}};
        d.linetypes = {"DASHED"};
        d.styles = {{"UNUSEDSTYLE", "txt"}};
        CAcDbFixture::Block block;
        block.name = "UNUSEDBLK";
        block.entities = CAcDbFixture::Line(0, 0, 5, 5);
        d.blocks.push_back(block);
        d.model = CAcDbFixture::Line(0, 0, 100, 50, "USED");
        m_drawing = CAcDbFixture::R2000(d);
        Write(L"清理.dxf", m_drawing);
        Write(L"坏.dxf", kCorrupt);
        for (const wchar_t* name : {L"清理.dxf", L"无.dxf", L"坏.dxf"})
            m_files.emplace_back(m_strFolder, name);
    }

    // The job run with its sheet shown modally from DoUI and body playing
    // the user in the sheet's modal loop; the job's Run result. A body that
    // stops early leaves the sheet cancelled, never open.
    BOOL RunThroughSheet(CPurgeJob& job, std::function<void(CUIPropertySheet&)> body)
    {
        wxTheApp->CallAfter([this, body] {
            CUIPropertySheet* sheet = nullptr;
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* shown = dynamic_cast<CUIPropertySheet*>(window); shown && shown->IsModal())
                    sheet = shown;
            ASSERT_NE(sheet, nullptr);
            Settle();
            body(*sheet);
            if (sheet->IsModal() && sheet->GetPageSheet().IsOpen())
            {
                ADD_FAILURE() << "the sheet was left open";
                sheet->PressCancel();
            }
        });
        Lend(job);
        job.m_pSheet = &m_sheet;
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

    wxWindow* Control(int id) { return m_sheet.GetPage().GetPageWindow()->FindWindow(id); }

    static constexpr const char* kCorrupt = "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n";

    CPurgeSheet m_sheet;
    std::string m_drawing;
};
}

// Blocks and text styles unticked, three passes: the profile holds exactly
// the nine values; the unused layer and line type are purged, the unused
// block and text style stay; the missing and the corrupt drawing fail their
// rows and the corrupt one is left as it was.
TEST_F(JobSheetHostTest, TicksClickedAndOkPurgeWithTheNineValues)
{
    CPurgeJob job;
    const BOOL ran = RunThroughSheet(job, [&](CUIPropertySheet& sheet) {
        SheetFill::Purge(sheet);
    });
    ASSERT_TRUE(ran);
    const std::pair<const wchar_t*, int> stored[] = {
        {L"HasBlock", 0},     {L"HasDimStyle", 1}, {L"HasLineType", 1}, {L"HasLayer", 1},   {L"HasMLineType", 1},
        {L"HasPlotType", 1}, {L"HasShape", 1},    {L"HasTextStyle", 0}, {L"PurgeCount", 2},
    };
    for (const auto& [name, value] : stored)
    {
        SCOPED_TRACE(std::string(CCodePage::Utf8(name)));
        EXPECT_EQ(Stored(*kPurgeProfile.Find(name)), value);
        EXPECT_EQ(job.m_values.Int(*kPurgeProfile.Find(name)), value);
    }

    const long long before = static_cast<long long>(m_drawing.size());
    const long long after = static_cast<long long>(std::filesystem::file_size(CFilePath::Native(Path(L"清理.dxf"))));
    EXPECT_EQ(m_fakes.m_sink.m_lines,
              CFakeSink::Run({{3, std::to_wstring(before / 1024) + L"KB->" + std::to_wstring(after / 1024) + L"KB"},
                              {2, L"找不到文件"},
                              {2, L"打不开文件"}}));
    EXPECT_EQ(job.m_strSummary, L"执行清理的文件有1个，约节省空间0MB");
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(Path(L"坏.dxf"))), kCorrupt);
    EXPECT_FALSE(std::filesystem::exists(CFilePath::Native(Path(L"无.dxf"))));
    EXPECT_EQ(Audit({L"清理.dxf"}), (std::vector<std::string>{"清理.dxf OK 0 "}));
    EXPECT_EQ(Query(L"清理.dxf", "print(sorted(l.dxf.name for l in d.layers if l.dxf.name != \"Defpoints\"), "
                                 "sorted(b.name for b in d.blocks if not b.name.startswith(\"*\")), "
                                 "sorted(t.dxf.name.upper() for t in d.linetypes), "
                                 "sorted(s.dxf.name.upper() for s in d.styles))"),
              "['0', 'USED'] ['UNUSEDBLK'] ['BYBLOCK', 'BYLAYER', 'CONTINUOUS'] ['STANDARD', 'UNUSEDSTYLE']\n");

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

// A stored passes index outside the list: the sheet shows "9" and OK stores
// 8, and the purge of the ticked kinds runs, so the drawing marked done is
// purged.
TEST_F(JobSheetHostTest, AStoredPassesIndexOutsideTheListIsStoredAsTheNearest)
{
    for (const auto& [name, value] : {std::pair{L"HasBlock", 0}, {L"PurgeCount", 20}})
    {
        CAppParam profile;
        profile.SetCommandName(kPurgeProfile.Key());
        ASSERT_TRUE(profile.WriteInt(name, value));
    }
    m_files.resize(1);
    CPurgeJob job;
    const BOOL ran = RunThroughSheet(job, [&](CUIPropertySheet& sheet) {
        EXPECT_TRUE(Control(kCount)->IsEnabled());
        EXPECT_EQ(dynamic_cast<wxChoice*>(Control(kCount))->GetStringSelection(), wxS("9"));
        Click(sheet.FindWindow(wxID_OK));
    });
    ASSERT_TRUE(ran);
    EXPECT_EQ(Stored(kPurgeProfile.Field(L"PurgeCount")), 8);
    EXPECT_EQ(Stored(kPurgeProfile.Field(L"HasBlock")), 0);
    EXPECT_EQ(Audit({L"清理.dxf"}), (std::vector<std::string>{"清理.dxf OK 0 "}));
    EXPECT_EQ(Query(L"清理.dxf", "print(sorted(l.dxf.name for l in d.layers if l.dxf.name != \"Defpoints\"), "
                                 "sorted(b.name for b in d.blocks if not b.name.startswith(\"*\")))"),
              "['0', 'USED'] ['UNUSEDBLK']\n");
}

TEST_F(JobSheetHostTest, CancelWritesAndSendsNothing)
{
    CPurgeJob job;
    const BOOL ran = RunThroughSheet(job, [&](CUIPropertySheet& sheet) {
        Click(Control(1019));
        Click(Control(1307));
        Click(sheet.FindWindow(wxID_CANCEL));
    });
    EXPECT_FALSE(ran);
    for (const CJobSheet::Value& value : job.m_values.Values())
    {
        SCOPED_TRACE(std::string(CCodePage::Utf8(value.name)));
        EXPECT_EQ(Stored(*value.field), -99);
        EXPECT_EQ(*value.pInt, value.field->nDefault);
    }
    EXPECT_TRUE(m_fakes.m_sink.m_lines.empty());
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(Path(L"清理.dxf"))), m_drawing);
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(Path(L"坏.dxf"))), kCorrupt);
    EXPECT_EQ(m_app.GetDocuments().GetCount(), 0);
}
