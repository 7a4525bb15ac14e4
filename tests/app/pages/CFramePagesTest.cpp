// The frame recognition and plot range pages with real widgets in their
// sheet: texts, ids and pictures, the enabling after each change, OK's
// refusals and question, the paste, the configuration file between the two
// pages, and the two dialogs.
#include <base/CFilePath.h>
#include <jobsui/CPageJobSheet.h>
#include <jobs/CProfileStore.h>
#include <pages/CBatExportPage1.h>
#include <pages/CBatPlotPage1.h>
#include <pages/CFrameOrderDlg.h>
#include <pages/CLayoutFilterDlg.h>
#include <pages/CParamConfigButton.h>
#include <res/CResMenu.h>
#include <shared/ExportProfile.h>
#include <shared/PlotProfile.h>
#include <kit/CClipboardText.h>
#include <kit/CColorComboEx.h>
#include <kit/CQEXIconFileDlg.h>
#include <kit/CResMenuLoader.h>
#include <kit/CUIPropertySheet.h>
#include <ui/CCommandIds.h>
#include "CScreenShot.h"
#include "CTestEnv.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using FR = CFramePageRules;

// What an intercepted message box showed, kept for checks after the dialog has gone.
struct CBox
{
    wxString message;
    wxString caption;
    long style = 0;
};

// A message box answered with answer; what it showed.
class CExpectBox : public wxExpectModal<wxMessageDialog>
{
public:
    // The answer goes both to the base, as the expected return, and to OnInvoked, which returns it
    // as the user's choice.
    CExpectBox(CBox& seen, int answer = wxID_OK) : wxExpectModal<wxMessageDialog>(answer), m_seen(seen), m_answer(answer)
    {
    }

protected:
    // Copies the box's text, title and style before answering, so a test can inspect a box that
    // wxTEST_DIALOG has already closed.
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        m_seen.message = dialog->GetMessage();
        m_seen.caption = dialog->GetTitle();
        m_seen.style = dialog->GetMessageDialogStyle();
        return m_answer;
    }

private:
    CBox& m_seen;
    int m_answer;
};

// Returns null when the page window is not yet created, the id is missing, or the control is of
// another type. Callers that assert non-null therefore catch a wrong type as well.
template <class T = wxWindow>
T* Control(CQEXPropertyPage& page, int id)
{
    wxWindow* window = page.GetPageWindow();
    return window ? dynamic_cast<T*>(window->FindWindow(id)) : nullptr;
}

// A change as the control's own event reports it.
void Send(wxWindow* control, wxEventType type, int value)
{
    // An ASSERT in a void helper only returns from the helper; the calling test keeps running,
    // marked failed.
    ASSERT_NE(control, nullptr);
    // Setting a wx control's value programmatically sends no event. This builds the event the
    // control would raise for a user change, so the page's handlers run as they would for a click.
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    event.SetInt(value);
    control->GetEventHandler()->ProcessEvent(event);
}

void Tick(CQEXPropertyPage& page, int id, bool value)
{
    // The value is set before the event, so a handler that reads the checkbox sees the new state.
    auto* box = Control<wxCheckBox>(page, id);
    ASSERT_NE(box, nullptr);
    box->SetValue(value);
    Send(box, wxEVT_CHECKBOX, value);
}

void Choose(CQEXPropertyPage& page, int id)
{
    auto* radio = Control<wxRadioButton>(page, id);
    ASSERT_NE(radio, nullptr);
    // Every radio is sent as chosen (1), since tests only ever pick a button.
    radio->SetValue(true);
    Send(radio, wxEVT_RADIOBUTTON, 1);
}

void Press(CQEXPropertyPage& page, int id)
{
    Send(Control(page, id), wxEVT_BUTTON, 0);
}

bool Enabled(CQEXPropertyPage& page, int id)
{
    // A missing control is recorded as a failure but returns false, so one wrong id does not stop
    // the whole test.
    wxWindow* control = Control(page, id);
    EXPECT_NE(control, nullptr) << id;
    return control && control->IsEnabled();
}

wxString Text(CQEXPropertyPage& page, int id)
{
    // The combo is tried before the text control. Anything else returns "?", so a wrong id shows
    // up as a mismatched text.
    if (auto* combo = Control<wxComboBox>(page, id))
        return combo->GetValue();
    if (auto* edit = Control<wxTextCtrl>(page, id))
        return edit->GetValue();
    return wxS("?");
}

// A page in a sheet of its own over a job's profile values.
class CFramePagesTest : public testing::Test
{
protected:
    // Each test starts from a fresh registry.
    void SetUp() override { CTestEnv::NewRegistry(); }
    void TearDown() override
    {
        // Clears the test hooks, whose lambdas hold references into the finished test, so they
        // cannot run in a later test.
        CQEXIconFileDlg::SetTestAnswer(nullptr);
        CParamConfigButton::SetTestMenuAnswer(nullptr);
    }

    // Shows the page alone in a job sheet over the store's values. The driver lets the window
    // settle, runs the body, then cancels if the body left the sheet open, so DoUI always returns.
    // The result is TRUE only when OK was accepted, and the store holds the page's values after
    // that.
    static BOOL Show(CQEXPropertyPage& page, CProfileStore& store, const wchar_t* caption,
                     std::function<void(CUIPropertySheet&)> body)
    {
        CPageJobSheet sheet({&page});
        sheet.SetDriver([&](CUIPropertySheet& shown) {
            CScreenShot::Settle();
            body(shown);
            if (shown.GetPageSheet().IsOpen())
                shown.PressCancel();
        });
        return sheet.DoUI(caption, store.Values());
    }
};
}

TEST_F(CFramePagesTest, TheFramePageShowsItsTextsIdsAndTips)
{
    CBatExportPage1 page;
    CProfileStore values(kExportProfile);
    // The page's dialog id, checked as a fixed number.
    EXPECT_EQ(CBatExportPage1::IDD, 139);
    // The page starts uninitialized and becomes initialized only once the sheet shows it.
    EXPECT_FALSE(page.m_bInitialized);
    Show(page, values, L"批量输出文件", [&](CUIPropertySheet& sheet) {
        EXPECT_TRUE(page.m_bInitialized);
        EXPECT_EQ(sheet.GetNotebook()->GetPageText(0), wxS("图框信息"));
        const std::vector<std::pair<int, const wchar_t*>> labels = {
            {1020, L"模型空间"}, {1021, L"图纸空间"}, {1023, L"起用过滤"}, {1022, L"过滤规则"},
            {1024, L"图块图框"}, {1053, L"外部引用"}, {1025, L"多线图框"}, {1026, L"直线图框"},
            {1027, L"图框大小（图框实体大小）"}, {1032, L"颜色图层（图框实体特性）"},
            {1037, L"图块特性（外部引用特性）"}, {1030, L"宽度："}, {1031, L"高度："}, {1033, L"图层："},
            {1035, L"颜色："}, {1038, L"块名："}, {1040, L"文件："}, {1043, L"左："}, {1044, L"右："},
            {1046, L"上："}, {1048, L"下："}, {1201, L"粘贴参数"}, {1202, L"图框排序"}, {1203, L"图框配置"},
            {1050, L"图框类型："}, {1051, L"图框过滤："}, {1052, L"图框偏移："},
        };
        for (const auto& [id, text] : labels)
        {
            // Every id here must exist on the page with exactly this label.
            wxWindow* control = Control(page, id);
            ASSERT_NE(control, nullptr) << id;
            EXPECT_EQ(control->GetLabel(), wxString(text)) << id;
            // No text is cut off by its control.
            if (auto* label = dynamic_cast<wxStaticText*>(control))
            {
                EXPECT_GE(label->GetSize().x, label->GetBestSize().x) << id;
            }
        }
        // The layer combo comes with three preset items, and the file combo (1041) has its own
        // presets.
        auto* layer = Control<wxComboBox>(page, 1034);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->GetCount(), 3u);
        EXPECT_EQ(layer->GetString(2), wxS("图框"));
        EXPECT_EQ(Control<wxComboBox>(page, 1041)->GetString(1), wxS("TK.dwg"));
        EXPECT_NE(Control<CColorComboEx>(page, 1036), nullptr);
        // The tooltips of the paste button and of the bottom offset edit.
        EXPECT_TRUE(page.GetToolTip().GetToolText(Control(page, 1201)).Contains(wxS("cxtk")));
        EXPECT_TRUE(page.GetToolTip().GetToolText(Control(page, 1049)).Contains(wxS("图框下偏移")));
        // The job's values, the profile's defaults: a block frame of 385 x 277.
        EXPECT_TRUE(Control<wxRadioButton>(page, 1024)->GetValue());
        EXPECT_TRUE(Control<wxCheckBox>(page, 1027)->GetValue());
        EXPECT_EQ(Text(page, 1028), wxS("385"));
        EXPECT_EQ(Text(page, 1042), wxS("10"));
        // A non-empty path means a screenshot of the whole sheet was written.
        EXPECT_FALSE(CScreenShot::Save(sheet, "frame-page").empty());
    });
}

// The edge cases of the page, each a change and the enabling it leaves.
TEST_F(CFramePagesTest, TheFramePageEnablesAsItsRulesSay)
{
    CBatExportPage1 page;
    CProfileStore values(kExportProfile);
    // Paper space, its filter and the property filter start on, so unticking and reticking can be
    // seen to change them.
    values.Set(FR::kHasPaper, 1);
    values.Set(FR::kPaperPart, 1);
    values.Set(FR::kFrameProp, 1);
    Show(page, values, L"批量输出文件", [&](CUIPropertySheet&) {
        EXPECT_TRUE(Enabled(page, 1023));
        EXPECT_TRUE(Enabled(page, 1022));
        // Unticking paper space clears the filter checkbox as well as disabling it, the same
        // correction CorrectValues makes on the values.
        Tick(page, 1021, false);
        EXPECT_FALSE(Control<wxCheckBox>(page, 1023)->GetValue());
        EXPECT_FALSE(Enabled(page, 1023));
        EXPECT_FALSE(Enabled(page, 1022));
        // Paper space back on enables the filter checkbox, but the rule button stays off until the
        // filter is ticked.
        Tick(page, 1021, true);
        EXPECT_TRUE(Enabled(page, 1023));
        EXPECT_FALSE(Enabled(page, 1022));
        Tick(page, 1023, true);
        EXPECT_TRUE(Enabled(page, 1022));

        struct Case
        {
            int radio;
            bool prop;
            bool block;
            bool file;
            bool offsets;
        };
        // For polyline (1025) and line (1026) frames the offsets are on and the properties off. A
        // block frame (1024) enables the properties and block name, and a reference frame (1053)
        // the file as well.
        for (const Case& c : {Case{1025, false, false, false, true}, Case{1026, false, false, false, true},
                              Case{1024, true, true, false, false}, Case{1053, true, true, true, false}})
        {
            Choose(page, c.radio);
            EXPECT_EQ(Enabled(page, 1037), c.prop) << c.radio;
            EXPECT_EQ(Enabled(page, 1039), c.block) << c.radio;
            EXPECT_EQ(Enabled(page, 1041), c.file) << c.radio;
            for (int id : {1052, 1042, 1043, 1045, 1049})
                EXPECT_EQ(Enabled(page, id), c.offsets) << c.radio << " " << id;
        }
        // Unticking the size filter disables the width box.
        Tick(page, 1027, false);
        EXPECT_FALSE(Enabled(page, 1028));
        // Ticking the layer filter enables the colour combo.
        Tick(page, 1032, true);
        EXPECT_TRUE(Enabled(page, 1036));
    });
}

TEST_F(CFramePagesTest, OkRefusesWithItsMessagesAndAsksForASizeOnlyForBlockAndReferenceFrames)
{
    struct Case
    {
        const char* what;
        bool size;
        const wchar_t* width;
        const wchar_t* height;
        int radio;
        const wchar_t* caption;   // empty: no refusal
        // A refusing case shows its refusal box instead of the question, so it needs no answer
        // here.
        int answer;               // to the size question, 0 when none is asked
        BOOL ok;
    };
    const Case cases[] = {
        {"width 0", true, L"0", L"297", 1024, L"图框宽度错误", 0, FALSE},
        {"width -5", true, L"-5", L"297", 1024, L"图框宽度错误", 0, FALSE},
        {"width without digits", true, L"abc", L"297", 1024, L"图框宽度错误", 0, FALSE},
        {"height 0", true, L"420", L"0", 1024, L"图框高度错误", 0, FALSE},
        {"reference frame, No", false, L"", L"", 1053, L"", wxID_NO, FALSE},
        {"reference frame, Yes", false, L"", L"", 1053, L"", wxID_YES, TRUE},
        {"line frame", false, L"", L"", 1026, L"没有设置图框大小", 0, FALSE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBatExportPage1 page;
        CProfileStore values(kExportProfile);
        // The stored colour 3 differs from the 5 put in the combo, so the store shows whether the
        // page wrote its values back.
        values.Set(FR::kFrameColor, 3);
        const BOOL ok = Show(page, values, L"批量输出文件", [&](CUIPropertySheet& sheet) {
            Tick(page, 1027, c.size);
            Choose(page, c.radio);
            Control<wxComboBox>(page, 1028)->SetValue(c.width);
            Control<wxComboBox>(page, 1029)->SetValue(c.height);
            Control<CColorComboEx>(page, 1036)->SetColor(5);
            CBox seen;
            // A refusal uses an information box and leaves the sheet open.
            if (*c.caption)
            {
                wxTEST_DIALOG(sheet.PressOK(), CExpectBox(seen));
                EXPECT_EQ(seen.caption, wxString(c.caption));
                EXPECT_TRUE(seen.style & wxICON_INFORMATION);
                EXPECT_TRUE(sheet.GetPageSheet().IsOpen());
                return;
            }
            // With no refusal, a block or reference frame without a size gets the size question.
            // No is the default, and the sheet closes only on Yes.
            wxTEST_DIALOG(sheet.PressOK(), CExpectBox(seen, c.answer));
            EXPECT_EQ(seen.caption, wxS("建议设置图框大小"));
            EXPECT_EQ(seen.message, wxString(FR::kSizeQuestion));
            EXPECT_TRUE(seen.style & wxNO_DEFAULT);
            EXPECT_TRUE(seen.style & wxICON_QUESTION);
            EXPECT_EQ(sheet.GetPageSheet().IsOpen(), !c.ok);
        });
        EXPECT_EQ(ok, c.ok);
        // The colour comes from the combo only on OK.
        EXPECT_EQ(values.Int(FR::kFrameColor), c.ok ? 5 : 3);
    }
}

TEST_F(CFramePagesTest, APasteFillsTheFrameFieldsAndRunsTheRules)
{
    CBatExportPage1 page;
    CProfileStore values(kExportProfile);
    values.Set(FR::kFrameProp, 1);
    values.Set(FR::kFrameLC, 1);
    const BOOL ok = Show(page, values, L"批量输出文件", [&](CUIPropertySheet& sheet) {
        // A reference frame whose file name holds a comma, with a CR LF after it. Pasting selects
        // the reference radio and fills the size, names and colour 0.
        ASSERT_TRUE(CClipboardText::SetClipboardText(L"QEXBatch:1,420,297,0,0,A3TK,A3,TK.dwg\r\n"));
        Press(page, 1201);
        EXPECT_TRUE(Control<wxRadioButton>(page, 1053)->GetValue());
        EXPECT_EQ(Text(page, 1028), wxS("420"));
        EXPECT_EQ(Text(page, 1039), wxS("A3TK"));
        EXPECT_EQ(Text(page, 1041), wxS("A3,TK.dwg"));
        EXPECT_EQ(Control<CColorComboEx>(page, 1036)->GetColor(), 0);
        EXPECT_TRUE(Enabled(page, 1041));

        // A polyline paste clears the block and file combos, enables the offsets and disables the
        // property group. The size and property checkboxes keep their ticks.
        ASSERT_TRUE(CClipboardText::SetClipboardText(L"QEXBatch:2,594,420,7,TK,"));
        Press(page, 1201);
        EXPECT_TRUE(Control<wxRadioButton>(page, 1025)->GetValue());
        EXPECT_EQ(Text(page, 1039), wxS(""));
        EXPECT_EQ(Text(page, 1041), wxS(""));
        EXPECT_TRUE(Enabled(page, 1042));
        EXPECT_FALSE(Enabled(page, 1037));
        EXPECT_TRUE(Control<wxCheckBox>(page, 1027)->GetValue());
        EXPECT_TRUE(Control<wxCheckBox>(page, 1037)->GetValue());

        // A lower-case prefix, a block frame with nothing after its layer, and colour 300 are each
        // refused with their caption.
        const std::vector<std::pair<const wchar_t*, const wchar_t*>> refused = {
            {L"qexbatch:2,594,420,7,TK,", L"没有信息"},
            {L"QEXBatch:0,420,297,256,TK,", L"信息错误"},
            {L"QEXBatch:0,420,297,300,TK,A3,", L"信息错误"},
        };
        for (const auto& [text, caption] : refused)
        {
            ASSERT_TRUE(CClipboardText::SetClipboardText(text));
            CBox seen;
            wxTEST_DIALOG(Press(page, 1201), CExpectBox(seen));
            EXPECT_EQ(seen.caption, wxString(caption)) << text;
            // Each refused paste leaves the earlier polyline fields, width and colour on the page.
            EXPECT_TRUE(Control<wxRadioButton>(page, 1025)->GetValue()) << text;
            EXPECT_EQ(Text(page, 1028), wxS("594")) << text;
            EXPECT_EQ(Control<CColorComboEx>(page, 1036)->GetColor(), 7) << text;
        }
        // OK then writes the last accepted paste to the store, which the checks below read.
        EXPECT_TRUE(sheet.PressOK());
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(values.Int(FR::kFrameType), 2);
    EXPECT_EQ(values.Text(FR::kWidth), L"594");
    EXPECT_EQ(values.Int(FR::kFrameColor), 7);
    EXPECT_EQ(values.Text(FR::kFile), L"");
}

TEST_F(CFramePagesTest, AConfigurationSavedOnTheFramePageIsReadOnThePlotRangePage)
{
    const std::string folder = CTestEnv::NewFolder("mocpages");
    // Captured by reference, so changing it before the second page switches the menu answer from
    // save to read.
    int command = CResMenu::ID_CONFIG_SAVE;
    std::vector<std::wstring> menu;
    // Stands in for the pop-up menu. It records each item as its command id and label, then
    // returns command as if it had been picked.
    CParamConfigButton::SetTestMenuAnswer([&](wxMenu& popup) {
        menu.clear();
        for (const wxMenuItem* item : popup.GetMenuItems())
            menu.push_back(std::to_wstring(CCommandIds::FromWx(item->GetId())) + L" " +
                           item->GetItemLabel().ToStdWstring());
        return command;
    });
    wxString title;
    // Returns a path typed without an extension. The file written is frames.moc, with the
    // extension added.
    CQEXIconFileDlg::SetTestAnswer([&](CQEXIconFileDlg& dialog, wxArrayString& paths) {
        title = dialog.GetMessage();
        // Typed without its extension.
        paths.Add(wxString::FromUTF8(folder + "/frames"));
        return wxID_OK;
    });

    CBatExportPage1 frame;
    CProfileStore values(kExportProfile);
    Show(frame, values, L"批量输出文件", [&](CUIPropertySheet& sheet) {
        Choose(frame, 1053);
        Control<wxComboBox>(frame, 1034)->SetValue(wxS("图框"));
        Control<wxComboBox>(frame, 1041)->SetValue(wxS("A3,TK.dwg"));
        Control<wxTextCtrl>(frame, 1047)->SetValue(wxS("2.5"));
        Control<CColorComboEx>(frame, 1036)->SetColor(42);
        // The first save writes the file without a question, since it does not exist yet.
        Press(frame, 1203);
        // Saved again over the file: the question names the final name.
        CBox seen;
        // The second save asks before replacing the file and names it with its added extension. No
        // keeps the existing file.
        wxTEST_DIALOG(Press(frame, 1203), CExpectBox(seen, wxID_NO));
        EXPECT_EQ(seen.message, wxS("frames.moc 已存在。\n要替换它吗？"));
        EXPECT_TRUE(sheet.PressOK());
    });
    // The menu offered exactly two commands, read and save, the last time it was shown.
    EXPECT_EQ(menu, (std::vector<std::wstring>{L"32863 读入图框配置", L"32864 保存图框配置"}));
    EXPECT_EQ(title, wxS("保存参数配置文件"));
    ASSERT_TRUE(CFilePath::Exists(CFilePath::FromNative(folder + "/frames.moc")));

    command = CResMenu::ID_CONFIG_READ;
    CQEXIconFileDlg::SetTestAnswer([&](CQEXIconFileDlg& dialog, wxArrayString& paths) {
        title = dialog.GetMessage();
        paths.Add(wxString::FromUTF8(folder + "/frames.moc"));
        return wxID_OK;
    });
    CBatPlotPage1 plot;
    CProfileStore plotValues(kPlotProfile);
    // The plot range page starts on the display area (3), with paper space and a layout name the
    // file does not carry.
    plotValues.Set(FR::kPlotArea, 3);
    plotValues.Set(FR::kHasPaper, 1);
    plotValues.Set(FR::kLayoutName, L"A");
    const BOOL ok = Show(plot, plotValues, L"批量打印文件", [&](CUIPropertySheet& sheet) {
        // Reading the file fills the frame fields saved on the other page, the colour and the
        // bottom offset included.
        Press(plot, 1202);
        EXPECT_TRUE(Control<wxRadioButton>(plot, 1053)->GetValue());
        EXPECT_EQ(Text(plot, 1034), wxS("图框"));
        EXPECT_EQ(Text(plot, 1041), wxS("A3,TK.dwg"));
        EXPECT_EQ(Text(plot, 1047), wxS("2.5"));
        EXPECT_EQ(Control<CColorComboEx>(plot, 1036)->GetColor(), 42);
        // The area is not in the file: still the display, the frames unused.
        EXPECT_TRUE(Control<wxRadioButton>(plot, 1005)->GetValue());
        // The area stays the display, so the frame type radios stay disabled after reading.
        EXPECT_FALSE(Enabled(plot, 1053));
        EXPECT_TRUE(sheet.PressOK());
    });
    EXPECT_EQ(title, wxS("打开参数配置文件"));
    ASSERT_TRUE(ok);
    // Every field of the frame configuration kind must match between the store saved on the frame
    // page and the one read on the plot range page.
    for (const CParamConfig::Field& field : CParamConfig::Fields(CParamConfig::FrameKind))
    {
        const CProfileField* profile = kFrameBlock.Find(field.name);
        ASSERT_NE(profile, nullptr);
        if (field.text)
            EXPECT_EQ(plotValues.Text(*profile), values.Text(*profile)) << profile->Name();
        else
            EXPECT_EQ(plotValues.Int(*profile), values.Int(*profile)) << profile->Name();
    }
    // The plot area and layout name are not in the file and keep the plot page's values.
    EXPECT_EQ(plotValues.Int(FR::kPlotArea), 3);
    EXPECT_EQ(plotValues.Text(FR::kLayoutName), L"A");

    // A damaged file changes nothing on the page.
    CTestEnv::WriteFile(folder + "/frames.moc", CTestEnv::ReadFile(folder + "/frames.moc").substr(0, 40));
    // The file is now cut short to its first 40 characters, and a fresh page reads it.
    CBatPlotPage1 again;
    Show(again, plotValues, L"批量打印文件", [&](CUIPropertySheet&) {
        Control<wxComboBox>(again, 1034)->SetValue(wxS("TK"));
        CBox seen;
        wxTEST_DIALOG(Press(again, 1202), CExpectBox(seen));
        EXPECT_EQ(seen.message, wxS("所选配置文件不完整或已损坏，没有读入任何参数！"));
        EXPECT_EQ(seen.caption, wxS("文件错误"));
        // After the error box the layer combo keeps the text typed before the read.
        EXPECT_EQ(Text(again, 1034), wxS("TK"));
    });
}

TEST_F(CFramePagesTest, ThePlotRangePageMovesItsAreaWithTheSpaces)
{
    CBatPlotPage1 page;
    CProfileStore values(kPlotProfile);
    values.Set(FR::kHasMode, 1);
    values.Set(FR::kHasPaper, 0);
    // Model space only with area 1 (layout), the case the correction turns into limits (0).
    values.Set(FR::kPlotArea, 1);
    values.Set(FR::kFrameSize, 1);
    // With the size filter on and an empty width, only the window area will refuse OK.
    values.Set(FR::kWidth, L"");
    const BOOL ok = Show(page, values, L"批量打印文件", [&](CUIPropertySheet& sheet) {
        EXPECT_EQ(sheet.GetNotebook()->GetPageText(0), wxS("打印范围"));
        EXPECT_EQ(Control(page, 1023)->GetLabel(), wxS("起用过滤规则"));
        EXPECT_EQ(Control(page, 1026)->GetLabel(), wxS("单线图框"));
        EXPECT_EQ(Control(page, 1007)->GetLabel(), wxS("窗口打印"));
        // Model space only: the layout area became the limits.
        EXPECT_TRUE(Control<wxRadioButton>(page, 1003)->GetValue());
        // In model space only the layout area is disabled. The frame controls are off because the
        // area is not a window.
        EXPECT_FALSE(Enabled(page, 1006));
        EXPECT_FALSE(Enabled(page, 1024));
        EXPECT_FALSE(Enabled(page, 1200));
        EXPECT_TRUE(Enabled(page, 1202));
        EXPECT_FALSE(CScreenShot::Save(sheet, "plot-range-page").empty());
        // With paper space ticked as well, both spaces move the area to the extents and disable
        // the limits.
        Tick(page, 1021, true);
        EXPECT_TRUE(Control<wxRadioButton>(page, 1004)->GetValue());
        EXPECT_FALSE(Enabled(page, 1003));
        // Choosing the window enables the frame controls, and the empty width then refuses OK.
        Choose(page, 1007);
        EXPECT_TRUE(Enabled(page, 1024));
        EXPECT_TRUE(Enabled(page, 1028));
        CBox seen;
        wxTEST_DIALOG(sheet.PressOK(), CExpectBox(seen));
        EXPECT_EQ(seen.caption, wxS("图框宽度错误"));
        // With both spaces off the window radio is cleared and disabled, and OK is refused for
        // having no space.
        Tick(page, 1020, false);
        Tick(page, 1021, false);
        EXPECT_FALSE(Control<wxRadioButton>(page, 1007)->GetValue());
        EXPECT_FALSE(Enabled(page, 1007));
        wxTEST_DIALOG(sheet.PressOK(), CExpectBox(seen));
        EXPECT_EQ(seen.caption, wxS("没有布局"));
        // Model space back on with the display area: OK passes, and the store gets area 3 and
        // paper space 0.
        Tick(page, 1020, true);
        Choose(page, 1005);
        // No frame field counts for the display area, not even an empty width.
        EXPECT_TRUE(sheet.PressOK());
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(values.Int(FR::kPlotArea), 3);
    EXPECT_EQ(values.Int(FR::kHasPaper), 0);
}

TEST_F(CFramePagesTest, TheLayoutFilterAsksBeforeLettingNoLayoutThrough)
{
    CLayoutFilterDlg dialog(nullptr);
    // Type 0, an empty name list and the checkbox set: settings under which the dialog finds that
    // no layout would match.
    dialog.LayoutType = 0;
    dialog.LayoutName = L"";
    dialog.LayoutNameAlpha = 1;
    ASSERT_TRUE(dialog.Create());
    dialog.Show();
    dialog.InitDialog();
    CScreenShot::Settle();
    EXPECT_EQ(dialog.GetTitle(), wxS("布局过滤规则"));
    EXPECT_TRUE(dynamic_cast<wxRadioButton*>(dialog.FindWindow(1000))->GetValue());
    EXPECT_FALSE(CScreenShot::Save(dialog, "layout-filter-dialog").empty());
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    CBox seen;
    // OK asks before letting no layout through. No leaves the dialog open, and unlike the size
    // question, No is not the default here.
    wxTEST_DIALOG(dialog.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok), CExpectBox(seen, wxID_NO));
    EXPECT_EQ(seen.message, wxS("按照当前过滤设置将没有符合条件的布局，是否需要继续？"));
    EXPECT_EQ(seen.caption, wxS("确认继续"));
    EXPECT_FALSE(seen.style & wxNO_DEFAULT);
    EXPECT_TRUE(dialog.IsShown());
    // Names as typed, lower case and blanks kept.
    dynamic_cast<wxTextCtrl*>(dialog.FindWindow(1001))->SetValue(wxS("a369, b"));
    dynamic_cast<wxCheckBox*>(dialog.FindWindow(1004))->SetValue(false);
    dialog.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_EQ(dialog.LayoutName, L"a369, b");
    EXPECT_EQ(dialog.LayoutNameAlpha, 0);
    EXPECT_EQ(dialog.LayoutType, 0);
    dialog.Destroy();
}

TEST_F(CFramePagesTest, TheFrameOrderDialogShowsTheChosenOrdersPictureAlone)
{
    CFrameOrderDlg dialog(nullptr);
    // Sort type 5 selects the sixth of the eight orders and shows picture 1203 + 5 = 1208.
    dialog.FrameSortType = 5;
    ASSERT_TRUE(dialog.Create());
    dialog.Show();
    dialog.InitDialog();
    CScreenShot::Settle();
    auto* list = dynamic_cast<wxChoice*>(dialog.FindWindow(1202));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCount(), 8u);
    EXPECT_EQ(list->GetStringSelection(), wxS("竖向，左下→右上"));
    // Collects the ids of the eight order pictures, 1203 to 1210, that are currently shown.
    const auto shown = [&] {
        std::vector<int> ids;
        for (int id = 1203; id <= 1210; ++id)
            if (dialog.FindWindow(id)->IsShown())
                ids.push_back(id);
        return ids;
    };
    EXPECT_EQ(shown(), std::vector<int>{1208});
    // Choosing each order shows only its own picture and writes the order back to FrameSortType.
    for (int order = 0; order < 8; ++order)
    {
        list->SetSelection(order);
        Send(list, wxEVT_CHOICE, order);
        CScreenShot::Settle(2);
        EXPECT_EQ(shown(), std::vector<int>{1203 + order});
        EXPECT_EQ(dialog.FrameSortType, order);
        EXPECT_FALSE(CScreenShot::Save(dialog, "frame-order-" + std::to_string(order)).empty());
    }
    dialog.Destroy();

    // A stored order outside the list shows as the nearest item.
    CFrameOrderDlg outside(nullptr);
    // Order 12 is beyond the list, so it is shown as the last item (7), written back, and its
    // picture 1210 is shown.
    outside.FrameSortType = 12;
    ASSERT_TRUE(outside.Create());
    outside.InitDialog();
    EXPECT_EQ(dynamic_cast<wxChoice*>(outside.FindWindow(1202))->GetSelection(), 7);
    EXPECT_EQ(outside.FrameSortType, 7);
    EXPECT_TRUE(outside.FindWindow(1210)->IsShown());
    outside.Destroy();
}

TEST_F(CFramePagesTest, StoredValuesOutsideTheirItemsShowAsTheNearest)
{
    CBatExportPage1 page;
    CProfileStore values(kExportProfile);
    // Frame type 6 and colour 300 are beyond their items.
    values.Set(FR::kFrameType, 6);
    values.Set(FR::kFrameColor, 300);
    const BOOL ok = Show(page, values, L"批量输出文件", [&](CUIPropertySheet& sheet) {
        EXPECT_TRUE(Control<wxRadioButton>(page, 1026)->GetValue());
        EXPECT_EQ(Control<CColorComboEx>(page, 1036)->GetColor(), 0);
        EXPECT_TRUE(sheet.PressOK());
    });
    EXPECT_TRUE(ok);
    // OK stores the nearest items as shown: the line frame (3) and colour 0.
    EXPECT_EQ(values.Int(FR::kFrameType), 3);
    EXPECT_EQ(values.Int(FR::kFrameColor), 0);
}

// The pop-up as it shows under the configuration button, then dismissed.
TEST_F(CFramePagesTest, TheConfigurationMenuPopsUpUnderItsButton)
{
    CBatExportPage1 page;
    CProfileStore values(kExportProfile);
    Show(page, values, L"批量输出文件", [&](CUIPropertySheet&) {
        wxWindow* button = Control(page, 1203);
        ASSERT_NE(button, nullptr);
        std::string shot;
        wxTimer timer;
        // The pop-up runs its own loop inside Press. The timer fires during that loop, captures
        // the screen around the button, and sends Escape, which closes the menu so Press can
        // return.
        timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            const wxRect below = button->GetScreenRect();
            shot = CScreenShot::Save(wxRect(below.GetLeft() - 20, below.GetTop() - 10, 240, 120), "frame-config-menu");
            wxUIActionSimulator().Char(WXK_ESCAPE);
        });
        // Fires once after 600 ms, giving the menu time to appear before the capture.
        timer.StartOnce(600);
        Press(page, 1203);
        EXPECT_FALSE(shot.empty());
    });
}
