// The external reference job as the user runs it: its real sheet shown
// modally from the job's DoUI, a reference picked by a rule on its name,
// OK, then the run over a real cadhost with the real plug-in, a missing and
// a corrupt drawing in the list. Cancel writes and sends nothing.
#include "CJobHostTest.h"
#include "CSheetFill.h"

#include <jobs/CAppParam.h>
#include <jobs/CXrefJob.h>
#include <jobsui/CXrefSheet.h>
#include <kit/CUIPropertySheet.h>

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <functional>

namespace
{
using Page1 = CXrefPageRules;

using SheetFill::Click;
using SheetFill::Settle;

class XrefSheetHostTest : public CJobHostTest
{
protected:
    void SetUp() override
    {
        CJobHostTest::SetUp();
        CAcDbFixture::Drawing d;
        d.blocks = {{"X", {}, 0, 0, 4, "..\\xref\\x.dxf"}};
        d.model = CAcDbFixture::Insert("X", 10, 20);
        m_drawing = CAcDbFixture::R2000(d);
        Write(L"参照.dxf", m_drawing);
        Write(L"坏.dxf", kCorrupt);
        for (const wchar_t* name : {L"参照.dxf", L"无.dxf", L"坏.dxf"})
            m_files.emplace_back(m_strFolder, name);
    }

    BOOL RunThroughSheet(CXrefJob& job, std::function<void(CUIPropertySheet&)> body)
    {
        wxTheApp->CallAfter([body] {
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

    static int StoredInt(const wchar_t* name)
    {
        CAppParam profile;
        profile.SetCommandName(kXrefProfile.Key());
        int value = -99;
        profile.ReadInt(name, value, -99);
        return value;
    }

    static std::wstring StoredText(const wchar_t* name)
    {
        CAppParam profile;
        profile.SetCommandName(kXrefProfile.Key());
        std::wstring value = L"?";
        profile.ReadString(name, value, L"?");
        return value;
    }

    wxWindow* Control(int id) { return m_sheet.GetPage1().GetPageWindow()->FindWindow(id); }

    static constexpr const char* kCorrupt = "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n";

    CXrefSheet m_sheet;
    std::string m_drawing;
};
}

// "包含" beside the reference name, "x" typed, the path stripped: the
// profile holds the rule as its code; the reference's path loses its
// folder; the missing and the corrupt drawing fail their rows, the corrupt
// one left as it was.
TEST_F(XrefSheetHostTest, ANameRuleChosenAndOkStripsThePath)
{
    CXrefJob job;
    const BOOL ran = RunThroughSheet(job, [&](CUIPropertySheet& sheet) {
        SheetFill::Xref(sheet);
    });
    ASSERT_TRUE(ran);
    EXPECT_EQ(StoredInt(L"XrefType"), 1);
    EXPECT_EQ(StoredInt(L"RefNameOperator"), 27);
    EXPECT_EQ(StoredInt(L"RefFileOperator"), 1);
    EXPECT_EQ(StoredInt(L"XrefDo"), 0);
    EXPECT_EQ(StoredText(L"XrefName"), L"x");
    EXPECT_EQ(StoredText(L"NewFile"), L"");
    EXPECT_EQ(StoredText(L"ScaleX"), L"1.0");
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{3, L"找到参照1个，修改参照1个；修改参照引用0个"},
                                                      {2, L"找不到文件"},
                                                      {2, L"打不开文件"}}));
    EXPECT_EQ(Query(L"参照.dxf", "print(d.blocks.get(\"X\").block.dxf.xref_path)"), "x.dxf\n");
    EXPECT_EQ(Audit({L"参照.dxf"}), (std::vector<std::string>{"参照.dxf OK 0 "}));
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(Path(L"坏.dxf"))), kCorrupt);
}

TEST_F(XrefSheetHostTest, CancelWritesAndSendsNothing)
{
    CXrefJob job;
    const BOOL ran = RunThroughSheet(job, [&](CUIPropertySheet& sheet) {
        Click(Control(Page1::IDC_BY_FILE));
        Click(sheet.FindWindow(wxID_CANCEL));
    });
    EXPECT_FALSE(ran);
    EXPECT_EQ(StoredInt(L"XrefType"), -99);
    EXPECT_EQ(StoredText(L"XrefName"), L"?");
    EXPECT_TRUE(m_fakes.m_sink.m_lines.empty());
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(Path(L"参照.dxf"))), m_drawing);
    EXPECT_EQ(m_app.GetDocuments().GetCount(), 0);
}
