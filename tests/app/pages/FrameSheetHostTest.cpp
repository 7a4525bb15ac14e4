// "统计图幅个数" as the user runs it: the sheet count job's real sheet, the
// frame record that the frame pick leaves on the clipboard pasted on its
// frame page, the row templates typed on its second page, OK, then the run
// over a real cadhost with the real plug-in.
#include "CJobHostTest.h"

#include <jobs/CAppParam.h>
#include <jobs/CFrameCountJob.h>
#include <jobsui/CFrameCountSheet.h>
#include <shared/TotalProfile.h>
#include <kit/CClipboardText.h>
#include <kit/CUIPropertySheet.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/utils.h>

namespace
{
using FR = CFramePageRules;

// Pumps pending events twenty times with a 10 ms sleep between each, about 200 ms by default. This
// lets windows shown or changed by a step handle their events before the next check.
void Settle(int rounds = 20)
{
    for (int i = 0; i < rounds; ++i)
    {
        wxYield();
        wxMilliSleep(10);
    }
}

void Send(wxWindow* control, wxEventType type, int value)
{
    ASSERT_NE(control, nullptr);
    // The event carries the control's own id and the control as its object, so handlers bound by
    // id or by source both see it. It is processed synchronously, then two rounds of settling let
    // any follow-up events run.
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    event.SetInt(value);
    control->GetEventHandler()->ProcessEvent(event);
    Settle(2);
}

// n frame blocks "TK" of 420 x 297 in a row, and one block "XX" of the same
// size that the block filter leaves out.
std::string Frames(int n)
{
    CAcDbFixture::Drawing d;
    for (const char* name : {"TK", "XX"})
    {
        CAcDbFixture::Block frame;
        frame.name = name;
        frame.entities = CAcDbFixture::Join({CAcDbFixture::Line(0, 0, 420, 0), CAcDbFixture::Line(420, 0, 420, 297),
                                             CAcDbFixture::Line(420, 297, 0, 297), CAcDbFixture::Line(0, 297, 0, 0)});
        d.blocks.push_back(frame);
    }
    // The XX frame sits at x = -1000, clear of the TK frames at 0, 500, 1000 and so on, each 420
    // wide, so no frame overlaps another.
    d.model = CAcDbFixture::Insert("XX", -1000, 0);
    for (int k = 0; k < n; ++k)
        d.model = CAcDbFixture::Join({d.model, CAcDbFixture::Insert("TK", k * 500.0, 0)});
    return CAcDbFixture::R2000(d);
}

std::wstring Stored(const wchar_t* name)
{
    CAppParam profile;
    profile.SetCommandName(kTotalProfile.Key());
    std::wstring value = L"?";
    profile.ReadString(name, value, L"?");
    return value;
}

class FrameSheetHostTest : public CJobHostTest
{
protected:
    void SetUp() override
    {
        CJobHostTest::SetUp();
        // Frame counts per drawing. The missing 无.dxf is listed right after the first and never
        // written, so the run order is 图0 (2), 无 (absent), 图1 (0), 图2 (3).
        const int counts[] = {2, 0, 3};
        for (int k = 0; k < 3; ++k)
        {
            const std::wstring name = L"图" + std::to_wstring(k) + L".dxf";
            Write(name, Frames(counts[k]));
            m_files.emplace_back(m_strFolder, name);
            if (k == 0)
                m_files.emplace_back(m_strFolder, L"无.dxf");
        }
    }
};
}

TEST_F(FrameSheetHostTest, ThePastedFrameAndTheTypedTemplatesCountTheSheets)
{
    CFrameCountJob job;
    CFrameCountSheet sheet;
    sheet.SetDriver([&](CUIPropertySheet& shown) {
        Settle();
        wxWindow* frame = sheet.GetFramePage().GetPageWindow();
        ASSERT_NE(frame, nullptr);
        // The record carries the TK block name and its 420 x 297 size, which the run later stores
        // as Block and TKWidth.
        ASSERT_TRUE(CClipboardText::SetClipboardText(L"QEXBatch:0,420,297,256,0,TK,"));
        Send(frame->FindWindow(FR::kFrameButtons.paste), wxEVT_BUTTON, 0);
        auto* prop = dynamic_cast<wxCheckBox*>(frame->FindWindow(FR::IDC_FRAME_PROP));
        // SetValue alone raises no checkbox event, so the change is also sent as a wxEVT_CHECKBOX
        // with value 1.
        prop->SetValue(true);
        Send(prop, wxEVT_CHECKBOX, 1);
        EXPECT_EQ(dynamic_cast<wxComboBox*>(frame->FindWindow(FR::IDC_BLOCK))->GetValue(), wxS("TK"));
        ASSERT_TRUE(shown.SelectPage(1));
        wxWindow* format = sheet.GetFormatPage().GetPageWindow();
        ASSERT_NE(format, nullptr);
        // Control ids on the format page paired with the text typed into each; the third is the
        // one the profile keeps as F3.
        const std::pair<int, const wchar_t*> templates[] = {
            {1177, L"共[N]页，累计[TE]页"}, {1178, L"[TS]"}, {1179, L"[TS]～[TE]"}};
        for (const auto& [id, text] : templates)
            dynamic_cast<wxComboBox*>(format->FindWindow(id))->SetValue(text);
        EXPECT_TRUE(shown.PressOK());
    });
    Lend(job);
    job.m_pSheet = &sheet;
    ASSERT_TRUE(job.Run());
    EXPECT_EQ(Stored(L"TKWidth"), L"420");
    EXPECT_EQ(Stored(L"Block"), L"TK");
    EXPECT_EQ(Stored(L"F3"), L"[TS]～[TE]");
    // Traced through the counts: 图0's two frames become sheets 1～2 and the absent file reports
    // 找不到文件. 图1, with no frames, gets the first template's 共0页，累计2页, and 图2's three frames
    // continue the running total as 3～5. The XX frame is never counted.
    EXPECT_EQ(m_fakes.m_sink.m_lines,
              CFakeSink::Run({{3, L"1～2"}, {2, L"找不到文件"}, {2, L"共0页，累计2页"}, {3, L"3～5"}}));
    EXPECT_EQ(job.m_strSummary, L"执行统计文件有2个，共5页");
    // The host is left with no drawing open after the run.
    EXPECT_EQ(m_app.GetDocuments().GetCount(), 0);
}
