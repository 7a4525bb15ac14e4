// The block replacement job as the user runs it: its real sheet, the new
// block's drawing chosen with "选择", the references scaled 2 on "块引用",
// then the run over a real host, a missing and a corrupt drawing in the
// list. A sheet refused then cancelled writes and sends nothing.
#include "CSheetHostTest.h"

#include <jobs/CBlockReplaceJob.h>
#include <jobsui/CBlockReplaceSheet.h>
#include <kit/CQEXIconFileDlg.h>

#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

namespace
{
using F = CAcDbFixture;

class BlockReplaceSheetHostTest : public CSheetHostTest
{
protected:
    // Writes 图.dxf, whose block OLD is a line with one reference to it, 源.dxf, whose block NEW is
    // a circle, and a corrupt 坏.dxf. The file dialog is answered with 源.dxf and OK, so "选择" needs
    // no user.
    void SetUp() override
    {
        CSheetHostTest::SetUp();
        F::Drawing target;
        target.blocks = {{"OLD", F::Line(0, 0, 10, 10), 0, 0, 0, ""}};
        target.model = F::Insert("OLD", 10, 20);
        m_drawing = F::R2000(target);
        Write(L"图.dxf", m_drawing);
        F::Drawing source;
        source.blocks = {{"NEW", F::Circle(0, 0, 4), 0, 0, 0, ""}};
        Write(L"源.dxf", F::R2000(source));
        Write(L"坏.dxf", kCorrupt);
        CQEXIconFileDlg::SetTestAnswer([this](CQEXIconFileDlg&, wxArrayString& paths) {
            paths.Add(wxString(Path(L"源.dxf")));
            return wxID_OK;
        });
    }

    void TearDown() override
    {
        // Cleared before the base teardown so the hook, which captures this fixture, does not
        // outlive it.
        CQEXIconFileDlg::SetTestAnswer(nullptr);
        CSheetHostTest::TearDown();
    }

    CBlockReplaceSheet m_sheet;
    std::string m_drawing;
};
}

TEST_F(BlockReplaceSheetHostTest, ANewBlockChosenAndItsReferencesScaled)
{
    {
        CBlockReplaceJob job;
        const BOOL ran = RunThroughSheet(job, m_sheet, {L"图.dxf"}, [&](CUIPropertySheet& sheet) {
            // The first OK must raise a modal message box, answered OK, and leave the sheet open.
            wxTEST_DIALOG(Click(sheet.FindWindow(wxID_OK)), wxExpectModal<wxMessageDialog>(wxID_OK));
            EXPECT_TRUE(sheet.GetPageSheet().IsOpen());
            Click(sheet.FindWindow(wxID_CANCEL));
        });
        // Refused then cancelled, the stored values still read -99 and "?", no row line is sent
        // and no drawing is open.
        EXPECT_FALSE(ran);
        EXPECT_EQ(StoredInt(kBlockReplaceProfile, L"NameOperate"), -99);
        EXPECT_EQ(StoredText(kBlockReplaceProfile, L"FileName"), L"?");
        EXPECT_TRUE(m_fakes.m_sink.m_lines.empty());
        EXPECT_EQ(m_app.GetDocuments().GetCount(), 0);
    }
    CBlockReplaceJob job;
    const BOOL ran = RunThroughSheet(job, m_sheet, {L"图.dxf", L"无.dxf", L"坏.dxf"}, [&](CUIPropertySheet& sheet) {
        SheetFill::BlockReplace(sheet);
    });
    ASSERT_TRUE(ran);
    EXPECT_EQ(StoredInt(kBlockReplaceProfile, L"NameOperate"), 27);
    EXPECT_EQ(StoredInt(kBlockReplaceProfile, L"AttribOperator"), 1);
    EXPECT_EQ(StoredText(kBlockReplaceProfile, L"FindName"), L"ol");
    EXPECT_EQ(StoredText(kBlockReplaceProfile, L"BlockName"), L"NEW");
    EXPECT_EQ(StoredText(kBlockReplaceProfile, L"FileName"), Path(L"源.dxf"));
    EXPECT_EQ(StoredInt(kBlockReplaceProfile, L"ScaleXref"), 1);
    EXPECT_EQ(StoredText(kBlockReplaceProfile, L"ScaleX"), L"2");
    EXPECT_EQ(StoredText(kBlockReplaceProfile, L"ScaleZ"), L"1.0");
    // Rows come in list order: the drawing done, then the missing file and the corrupt one.
    EXPECT_EQ(m_fakes.m_sink.m_lines,
              CFakeSink::Run({{3, L"处理1个（块引用1个）"}, {2, L"找不到文件"}, {2, L"打不开文件"}}));
    // The reference keeps its name OLD and now has x and y scale 2, while OLD's definition holds
    // NEW's circle.
    EXPECT_EQ(Query(L"图.dxf", "e=d.modelspace().query(\"INSERT\")[0]; "
                               "print(e.dxf.name, e.dxf.xscale, e.dxf.yscale, "
                               "[x.dxftype() for x in d.blocks[\"OLD\"]])"),
              "OLD 2.0 2.0 ['CIRCLE']\n");
    EXPECT_EQ(Audit({L"图.dxf"}), (std::vector<std::string>{"图.dxf OK 0 "}));
    // The corrupt drawing is left byte for byte as written.
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(Path(L"坏.dxf"))), kCorrupt);
}
