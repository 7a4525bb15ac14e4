// The frame jobs' sheets with real widgets, shown from each job's DoUI: the
// frame page first with the job's frame values, the job's own page after
// it with its values, a change on either page saved to the profile on OK,
// the frame page's question on OK while the other page shows, and Cancel.
#include <jobs/CAppParam.h>
#include <jobs/CExportJob.h>
#include <jobsui/CExportSheet.h>
#include <jobs/CFrameCountJob.h>
#include <jobsui/CFrameCountSheet.h>
#include <jobsui/CPlotSheet.h>
#include <jobs/CProfileStore.h>
#include <jobs/CSplitJob.h>
#include <jobsui/CSplitSheet.h>
#include <shared/ExportProfile.h>
#include <shared/PlotProfile.h>
#include <shared/SplitProfile.h>
#include <shared/TotalProfile.h>
#include <kit/CUIPropertySheet.h>
#include "CScreenShot.h"
#include "CTestEnv.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>

namespace
{
using FR = CFramePageRules;

int StoredInt(const CProfileSchema& profile, const wchar_t* name)
{
    CAppParam param;
    param.SetCommandName(profile.Key());
    int value = -99;
    param.ReadInt(name, value, -99);
    return value;
}

std::wstring StoredText(const CProfileSchema& profile, const wchar_t* name)
{
    CAppParam param;
    param.SetCommandName(profile.Key());
    std::wstring value = L"?";
    param.ReadString(name, value, L"?");
    return value;
}

void Choose(wxWindow* page, int id)
{
    auto* radio = dynamic_cast<wxRadioButton*>(page->FindWindow(id));
    ASSERT_NE(radio, nullptr);
    radio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, id);
    event.SetEventObject(radio);
    radio->GetEventHandler()->ProcessEvent(event);
}

// A message box answered with answer; its caption noted.
class CAnswer : public wxExpectModal<wxMessageDialog>
{
public:
    CAnswer(wxString& caption, int answer) : wxExpectModal<wxMessageDialog>(answer), m_caption(caption), m_answer(answer)
    {
    }

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        m_caption = dialog->GetTitle();
        return m_answer;
    }

private:
    wxString& m_caption;
    int m_answer;
};

// One frame job's sheet driven through its DoUI: the second page's text
// control, a value typed there, and where the profile keeps it.
struct SheetCase
{
    const char* what;
    const CProfileSchema* profile;
    const wchar_t* caption;
    const wchar_t* secondTab;
    int secondText;              // a text control of the second page
    const wchar_t* textField;    // the profile value it edits
    const wchar_t* typed;
};

template <class Job, class Sheet>
void DriveSheet(const SheetCase& c, bool ok)
{
    SCOPED_TRACE(c.what);
    CTestEnv::NewRegistry();
    Job job;
    Sheet sheet;
    job.m_pSheet = &sheet;
    sheet.SetDriver([&](CUIPropertySheet& shown) {
        CScreenShot::Settle();
        EXPECT_EQ(shown.GetTitle(), wxString(c.caption));
        ASSERT_EQ(shown.GetNotebook()->GetPageCount(), 2u);
        EXPECT_EQ(shown.GetNotebook()->GetPageText(0), wxS("图框信息"));
        EXPECT_EQ(shown.GetNotebook()->GetPageText(1), wxString(c.secondTab));
        wxWindow* frame = sheet.GetFramePage().GetPageWindow();
        ASSERT_NE(frame, nullptr);
        // The profile's defaults, as the job read them.
        EXPECT_TRUE(dynamic_cast<wxRadioButton*>(frame->FindWindow(FR::IDC_BLOCK_FRAME))->GetValue());
        Choose(frame, FR::IDC_XREF_FRAME);
        dynamic_cast<wxCheckBox*>(frame->FindWindow(FR::IDC_FRAME_SIZE))->SetValue(false);
        ASSERT_TRUE(shown.SelectPage(1));
        wxWindow* second = shown.GetNotebook()->GetPage(1);
        auto* text = dynamic_cast<wxTextEntry*>(second->FindWindow(c.secondText));
        ASSERT_NE(text, nullptr);
        text->ChangeValue(c.typed);
        // A reference frame without its size: OK asks on the frame page,
        // and No brings it back.
        wxString asked;
        wxTEST_DIALOG(shown.PressOK(), CAnswer(asked, wxID_NO));
        EXPECT_EQ(asked, wxS("建议设置图框大小"));
        EXPECT_TRUE(shown.GetPageSheet().IsOpen());
        EXPECT_EQ(shown.GetNotebook()->GetSelection(), 0);
        dynamic_cast<wxCheckBox*>(frame->FindWindow(FR::IDC_FRAME_SIZE))->SetValue(true);
        EXPECT_FALSE(CScreenShot::Save(shown, std::string("sheet-") + c.what).empty());
        if (ok)
            EXPECT_TRUE(shown.PressOK());
        else
            shown.PressCancel();
    });
    EXPECT_EQ(job.DoUI(), ok ? TRUE : FALSE);
    if (!ok)
    {
        EXPECT_EQ(StoredInt(*c.profile, L"FrameType"), -99);
        return;
    }
    EXPECT_EQ(StoredInt(*c.profile, L"FrameType"), 1);
    EXPECT_EQ(StoredInt(*c.profile, L"FrameSize"), 1);
    EXPECT_EQ(StoredText(*c.profile, L"TKWidth"), L"385");
    EXPECT_EQ(StoredText(*c.profile, c.textField), c.typed);
}
}

TEST(CFrameSheetsTest, EachFrameJobsSheetHasTheFramePageFirstAndSavesBothPages)
{
    CScreenShot::Settle();
    for (bool ok : {true, false})
    {
        DriveSheet<CFrameCountJob, CFrameCountSheet>(
            {"count", &kTotalProfile, L"统计图幅个数", L"信息格式", 1178, L"F2", L"[N]页"}, ok);
        DriveSheet<CSplitJob, CSplitSheet>(
            {"split", &kSplitProfile, L"批量拆分文件", L"文件名称", 1078, L"FileTitle", L"S*"}, ok);
        DriveSheet<CExportJob, CExportSheet>(
            {"export", &kExportProfile, L"批量输出文件", L"文件名称", 1078, L"FileTitle", L"A*-*"}, ok);
    }
}

// The plot sheet over values alone (its page setup page asks no host
// without a job): the range page's window per frame and the naming page's
// title come back by their profile names.
TEST(CFrameSheetsTest, ThePlotSheetMapsTheRangeAndNamingValues)
{
    CTestEnv::NewRegistry();
    CProfileStore values(kPlotProfile);
    values.Set(FR::kPlotArea, 4);
    values.Set(FR::kFrameType, 1);
    values.Set(kPlotProfile.Field(L"FileTitle"), L"P*");
    CPlotSheet sheet(nullptr);
    sheet.SetDriver([&](CUIPropertySheet& shown) {
        CScreenShot::Settle();
        ASSERT_EQ(shown.GetNotebook()->GetPageCount(), 3u);
        EXPECT_EQ(shown.GetNotebook()->GetPageText(0), wxS("打印范围"));
        EXPECT_EQ(shown.GetNotebook()->GetPageText(2), wxS("文件打印"));
        wxWindow* range = sheet.GetRangePage().GetPageWindow();
        EXPECT_TRUE(dynamic_cast<wxRadioButton*>(range->FindWindow(FR::IDC_WINDOW))->GetValue());
        EXPECT_TRUE(dynamic_cast<wxRadioButton*>(range->FindWindow(FR::IDC_XREF_FRAME))->GetValue());
        Choose(range, FR::IDC_LINE_FRAME);
        ASSERT_TRUE(shown.SelectPage(2));
        wxWindow* naming = sheet.GetNamingPage().GetPageWindow();
        ASSERT_NE(naming, nullptr);
        EXPECT_EQ(dynamic_cast<wxTextCtrl*>(naming->FindWindow(1078))->GetValue(), wxS("P*"));
        EXPECT_FALSE(CScreenShot::Save(shown, "sheet-plot").empty());
        EXPECT_TRUE(shown.PressOK());
    });
    ASSERT_TRUE(sheet.DoUI(L"批量打印文件", values.Values()));
    EXPECT_EQ(values.Int(FR::kFrameType), 3);
    EXPECT_EQ(values.Int(FR::kPlotArea), 4);
    EXPECT_EQ(values.Text(kPlotProfile.Field(L"FileTitle")), L"P*");
}
