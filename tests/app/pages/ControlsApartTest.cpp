// Every operation's sheet, on every page, as the main menu opens it, and
// every dialog its pages open: no control covers another, is drawn cut, or
// runs out of the window that holds it.
#include "CApartDialogs.h"
#include "CControlRects.h"
#include "CScreenShot.h"
#include "CTestEnv.h"

#include <jobs/CBatchJob.h>
#include <jobsui/CJobCatalog.h>
#include <jobs/CJobSheet.h>
#include <jobs/CPlotJob.h>
#include <kit/CColorIndexDlg.h>
#include <pages/CAutoSortDlg.h>
#include <pages/CCommonExprDlg.h>
#include <pages/CContinuePlotDlg.h>
#include <pages/CDefCmdDlg.h>
#include <pages/CFileNumberDlg.h>
#include <pages/CFrameOrderDlg.h>
#include <pages/CLayoutFilterDlg.h>
#include <pages/COutputResultDlg.h>
#include <pages/CPageSetupSelectDlg.h>
#include <pages/CRunCommandDlg.h>
#include <pages/CSelectFileDlg.h>
#include <pages/CStringSequenceDlg.h>
#include <pages/CUserStringDlg.h>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace
{
// The boxes a sheet raises without a host (no plot devices) are answered
// OK, unseen: what is looked at is the sheet behind them.
class CAnswerBoxes : public wxModalDialogHook
{
public:
    CAnswerBoxes() { Register(); }
    ~CAnswerBoxes() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override { return dynamic_cast<wxMessageDialog*>(dialog) ? wxID_OK : wxID_NONE; }
    void Exit(wxDialog*) override {}
};

class ControlsApartTest : public testing::Test
{
protected:
    ControlsApartTest() : m_pFrame(new wxFrame(nullptr, wxID_ANY, wxS("主窗口"), wxDefaultPosition, wxSize(800, 600)))
    {
        CTestEnv::NewRegistry();
        m_pFrame->Show();
    }
    ~ControlsApartTest() override { m_pFrame->Destroy(); }

    wxFrame* m_pFrame;
    CAnswerBoxes m_boxes;
};
}

TEST_F(ControlsApartTest, EveryOperationsSheet)
{
    for (const CJobCatalog::Entry& entry : CJobCatalog::Entries())
    {
        if (!entry.makeSheet)
            continue;
        SCOPED_TRACE(wxString(entry.caption).utf8_string());
        std::unique_ptr<CBatchJob> job = entry.make();
        std::unique_ptr<CJobSheet> sheet = entry.makeSheet(m_pFrame, *job);
        job->m_pSheet = sheet.get();
        CApartDialogs::OnOpened([&](wxDialog& dialog) { CApartDialogs::Expect(dialog, "apart-" + std::to_string(entry.nMenuId)); },
                 // The plot's sheet as its job shows it once a device is found.
                 [&] {
                     if (auto* plot = dynamic_cast<CPlotJob*>(job.get()))
                         plot->CExportJob::DoUI();
                     else
                         job->DoUI();
                 });
    }
}

namespace
{
template <class Dialog>
void ExpectDialogApart(wxWindow* parent, const std::string& shot)
{
    SCOPED_TRACE(shot);
    Dialog dialog(parent);
    ASSERT_TRUE(dialog.Create());
    CApartDialogs::OnOpened([&](wxDialog& shown) { CApartDialogs::Expect(shown, "apart-" + shot); }, [&] { dialog.ShowModal(); });
}
}

TEST_F(ControlsApartTest, EveryDialogOfThePages)
{
    ExpectDialogApart<CAutoSortDlg>(m_pFrame, "autosort");
    ExpectDialogApart<CCommonExprDlg>(m_pFrame, "commonexpr");
    ExpectDialogApart<CContinuePlotDlg>(m_pFrame, "continueplot");
    ExpectDialogApart<CDefCmdDlg>(m_pFrame, "defcmd");
    ExpectDialogApart<CFileNumberDlg>(m_pFrame, "filenumber");
    ExpectDialogApart<CFrameOrderDlg>(m_pFrame, "frameorder");
    ExpectDialogApart<CLayoutFilterDlg>(m_pFrame, "layoutfilter");
    ExpectDialogApart<COutputResultDlg>(m_pFrame, "outputresult");
    ExpectDialogApart<CPageSetupSelectDlg>(m_pFrame, "pagesetup");
    ExpectDialogApart<CRunCommandDlg>(m_pFrame, "runcommand");
    ExpectDialogApart<CSelectFileDlg>(m_pFrame, "selectfile");
    ExpectDialogApart<CStringSequenceDlg>(m_pFrame, "stringsequence");
    ExpectDialogApart<CUserStringDlg>(m_pFrame, "userstring");
    ExpectDialogApart<CColorIndexDlg>(m_pFrame, "colorindex");
}

// The check itself: a button drawn 4 px from the window's edge is flagged,
// as are none at the margin the dialogs keep.
TEST_F(ControlsApartTest, AButtonAgainstTheWindowsEdgeIsFlagged)
{
    for (const int margin : {4, 8})
    {
        wxDialog dialog(m_pFrame, wxID_ANY, wxS("边距"));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(new wxButton(&dialog, wxID_OK, wxS("确定")), 0, wxALL, margin);
        dialog.SetSizerAndFit(sizer);
        std::vector<wxString> faults;
        CApartDialogs::OnOpened([&](wxDialog& shown) { faults = CControlRects::Faults(shown); }, [&] { dialog.ShowModal(); });
        const bool flagged = std::any_of(faults.begin(), faults.end(),
                                         [](const wxString& fault) { return fault.Contains(wxS("from an edge")); });
        EXPECT_EQ(flagged, margin < 6) << margin;
    }
}

// The help of the expressions stands in the row of Cancel and OK, not alone
// on a row above them.
TEST_F(ControlsApartTest, TheExpressionsHelpStandsBesideCancelAndOk)
{
    CCommonExprDlg dialog(m_pFrame);
    ASSERT_TRUE(dialog.Create());
    CApartDialogs::OnOpened(
        [](wxDialog& shown) {
            const wxRect help = shown.FindWindow(CCommonExprDlg::IDC_HELP)->GetScreenRect();
            const wxRect ok = shown.FindWindow(wxID_OK)->GetScreenRect();
            const wxRect cancel = shown.FindWindow(wxID_CANCEL)->GetScreenRect();
            EXPECT_EQ(help.GetTop(), ok.GetTop());
            EXPECT_EQ(cancel.GetTop(), ok.GetTop());
            EXPECT_LT(help.GetRight(), cancel.GetLeft());
        },
        [&] { dialog.ShowModal(); });
}

// The group box of 用户定制命令 stands inside the dialog's client area
// with a margin on every side, at the size it opens with and at the
// smallest a person can drag it to, and what it holds lies inside it.
TEST_F(ControlsApartTest, TheUserCommandsGroupBoxStandsInsideItsDialog)
{
    CDefCmdDlg dialog(m_pFrame);
    ASSERT_TRUE(dialog.Create());
    const auto expectInside = [](wxDialog& shown, const char* size) {
        SCOPED_TRACE(size);
        const wxRect client(shown.ClientToScreen(wxPoint()), shown.GetClientSize());
        const int margin = shown.FromDIP(4);
        int boxes = 0;
        for (wxWindow* child : shown.GetChildren())
        {
            auto* box = dynamic_cast<wxStaticBox*>(child);
            if (!box)
                continue;
            ++boxes;
            const wxRect frame = CControlRects::Drawn(*box);
            EXPECT_TRUE(wxRect(client).Deflate(margin).Contains(frame))
                << "box (" << frame.x << "," << frame.y << " " << frame.width << "x" << frame.height << ") in client ("
                << client.x << "," << client.y << " " << client.width << "x" << client.height << ")";
            for (wxWindow* held : box->GetChildren())
                EXPECT_TRUE(frame.Contains(CControlRects::Drawn(*held))) << held->GetClassInfo()->GetClassName();
        }
        EXPECT_EQ(boxes, 1);
    };
    CApartDialogs::OnOpened(
        [&](wxDialog& shown) {
            expectInside(shown, "as opened");
            shown.SetSize(shown.GetMinSize());
            CScreenShot::WaitFor([&] { return shown.GetSize() == shown.GetMinSize(); });
            CScreenShot::Settle();
            expectInside(shown, "smallest");
            CScreenShot::Save(shown, "defcmd-smallest");
        },
        [&] { dialog.ShowModal(); });
}
