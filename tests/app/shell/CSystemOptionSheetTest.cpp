// "系统参数设置" on a display: the five pages' texts and enabling as the user
// clicks, OK writing every option, Cancel leaving the store as it was, the
// tips reset that stays whatever closes the sheet, the range refusal of an
// edit in use only, the colour page's restore, and pictures of the pages.
#include <shell/CSystemOptionSheet.h>

#include "CScreenShot.h"
#include "COwnState.h"

#include <registry/CRegEditFile.h>
#include <kit/CUIPropertySheet.h>
#include <ui/CTSCColorPicker.h>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

namespace
{
using Rules = CSystemOptionRules;

// A message box answered with answer, its caption and text noted.
class ExpectBox : public wxExpectModalBase<wxMessageDialog, ExpectBox>
{
public:
    ExpectBox(std::vector<wxString>& boxes, int answer) : m_boxes(&boxes), m_answer(answer) {}

protected:
    int OnInvoked(wxMessageDialog* box) const override
    {
        const bool question = (box->GetMessageDialogStyle() & wxICON_QUESTION) != 0;
        m_boxes->push_back(box->GetTitle() + wxS(": ") + box->GetMessage() + (question ? wxS(" (?)") : wxS("")));
        return m_answer;
    }

private:
    std::vector<wxString>* m_boxes;
    int m_answer;
};

class SystemOptionSheetTest : public testing::Test
{
protected:
    ~SystemOptionSheetTest() override { Close(); }

    // The sheet goes before the pages it points at.
    void Close()
    {
        if (!m_pSheet)
            return;
        m_pSheet->Destroy();
        m_pSheet = nullptr;
        CScreenShot::Settle(3);
    }

    // The sheet over what the store holds now, open on page index.
    void Open(int index = 0)
    {
        Close();
        m_pOptions = std::make_unique<CSystemOptionSheet>(m_param);
        m_pSheet = new CUIPropertySheet(Rules::Caption, nullptr, index);
        m_pOptions->AddTo(*m_pSheet);
        ASSERT_TRUE(m_pSheet->Open());
        CScreenShot::Settle();
    }
    // OK as its button does it; the options written as the command does. A
    // refusal's box is answered and noted, so a test never waits on it.
    bool PressOK()
    {
        bool accepted = false;
        wxTEST_DIALOG(accepted = m_pSheet->PressOK(), ExpectBox(m_boxes, wxID_OK).Optional());
        if (!accepted)
            return false;
        m_pOptions->WriteOptions(m_param);
        return true;
    }
    void Select(int index)
    {
        bool selected = false;
        wxTEST_DIALOG(selected = m_pSheet->SelectPage(index), ExpectBox(m_boxes, wxID_OK).Optional());
        ASSERT_TRUE(selected);
        CScreenShot::Settle(3);
    }
    wxWindow* Control(int page, int id)
    {
        wxWindow* window = m_pOptions->GetPage(page - 1).GetPageWindow();
        wxWindow* control = window ? window->FindWindow(id) : nullptr;
        EXPECT_NE(control, nullptr) << page << ":" << id;
        return control;
    }
    // A radio or check clicked, as the toolkit reports it.
    void Click(int page, int id)
    {
        wxWindow* control = Control(page, id);
        ASSERT_NE(control, nullptr);
        if (auto* radio = dynamic_cast<wxRadioButton*>(control))
        {
            radio->SetValue(true);
            wxCommandEvent event(wxEVT_RADIOBUTTON, id);
            event.SetEventObject(radio);
            radio->GetEventHandler()->ProcessEvent(event);
        }
        else if (auto* box = dynamic_cast<wxCheckBox*>(control))
        {
            box->SetValue(!box->GetValue());
            wxCommandEvent event(wxEVT_CHECKBOX, id);
            event.SetEventObject(box);
            event.SetInt(box->GetValue());
            box->GetEventHandler()->ProcessEvent(event);
        }
    }
    void Type(int page, int id, const wxString& text)
    {
        auto* edit = dynamic_cast<wxTextCtrl*>(Control(page, id));
        ASSERT_NE(edit, nullptr);
        edit->SetValue(text);
    }
    bool Enabled(int page, int id) { return Control(page, id)->IsThisEnabled(); }
    std::string Export() const
    {
        std::string bytes;
        CRegEditFile::Export(HKEY_LOCAL_MACHINE, L"HKEY_LOCAL_MACHINE\\" + m_param.GetKeyPath(), bytes);
        return bytes;
    }
    // Every option of the pages stored with a value other than its default
    // and inside its radios and range.
    void StoreOthers()
    {
        for (const Rules::Option& option : Rules::kOptions)
        {
            if (option.kind == Rules::Color)
                (m_param.*option.setColor)(0x102030 + option.ids[0]);
            else if (option.kind == Rules::Integer)
                (m_param.*option.set)(option.nMin + 1);
            else if (option.kind == Rules::Check)
                (m_param.*option.set)(!(m_param.*option.get)());
            else
                (m_param.*option.set)(((m_param.*option.get)() + 1) % option.RadioCount());
        }
    }

    COwnState m_state;
    CSystemParam m_param;
    std::unique_ptr<CSystemOptionSheet> m_pOptions;
    CUIPropertySheet* m_pSheet = nullptr;
    std::vector<wxString> m_boxes;
};
}

// The texts and the controls of every page as the table gives them, and a
// picture of each.
TEST_F(SystemOptionSheetTest, ThePagesShowTheirOptions)
{
    Open();
    EXPECT_EQ(m_pSheet->GetTitle(), wxS("系统参数设置"));
    ASSERT_EQ(m_pSheet->GetNotebook()->GetPageCount(), 5u);
    const wxString titles[] = {wxS("启动"), wxS("退出"), wxS("确认"), wxS("界面"), wxS("颜色")};
    for (int page = 1; page <= 5; ++page)
    {
        SCOPED_TRACE(page);
        EXPECT_EQ(m_pSheet->GetNotebook()->GetPageText(page - 1), titles[page - 1]);
        if (page > 1)
            Select(page - 1);
        for (const Rules::Option& option : Rules::kOptions)
        {
            if (option.page != page)
                continue;
            const int shown = option.kind == Rules::Radio ? option.RadioCount() : 1;
            for (int i = 0; i < shown; ++i)
            {
                wxWindow* control = Control(page, option.ids[i]);
                if (control && option.texts[i])
                {
                    EXPECT_EQ(control->GetLabel(), wxString(option.texts[i])) << option.ids[i];
                }
            }
            if (option.kind == Rules::Radio)
            {
                EXPECT_FALSE(Control(page, option.noneId)->IsShown());
            }
        }
        CScreenShot::Save(*m_pSheet, "system-options-" + std::to_string(page));
    }
    EXPECT_EQ(Control(1, Rules::IDC_RESET_TIPS)->GetLabel(), wxS("重置日积月累"));
    // The defaults as the pages show them.
    EXPECT_TRUE(dynamic_cast<wxRadioButton*>(Control(1, 1002))->GetValue());
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(Control(1, 1006))->GetValue(), wxS("60"));
    EXPECT_TRUE(dynamic_cast<wxRadioButton*>(Control(2, 1220))->GetValue());
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(Control(3, 1232))->GetValue(), wxS("180"));
    EXPECT_TRUE(dynamic_cast<wxRadioButton*>(Control(4, 1248))->GetValue());
    m_pSheet->PressCancel();
}

TEST_F(SystemOptionSheetTest, TheControlsFollowTheirSwitches)
{
    Open();
    EXPECT_TRUE(Enabled(1, 1006));
    EXPECT_TRUE(Enabled(1, 1213));
    for (int mode : {1003, 1004, 1008, 1005})
    {
        Click(1, mode);
        EXPECT_FALSE(Enabled(1, 1006)) << mode;
        EXPECT_FALSE(Enabled(1, 1213)) << mode;
        Click(1, 1002);
        EXPECT_TRUE(Enabled(1, 1006)) << mode;
    }
    Select(2);
    Type(3, 1232, wxS("33"));
    Click(3, 1231);
    EXPECT_FALSE(Enabled(3, 1232));
    EXPECT_FALSE(Enabled(3, 1235));
    EXPECT_TRUE(Enabled(3, 1234));
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(Control(3, 1232))->GetValue(), wxS("33"));
    Click(3, 1233);
    EXPECT_FALSE(Enabled(3, 1234));
    EXPECT_FALSE(Enabled(3, 1236));
    Select(3);
    EXPECT_TRUE(Enabled(4, 1247));
    Click(4, 1242);
    EXPECT_FALSE(Enabled(4, 1247));
    EXPECT_FALSE(Enabled(4, 1248));
    // A cleared switch keeps its edit's value, which OK stores.
    ASSERT_TRUE(PressOK());
    EXPECT_EQ(m_param.GetPlotWait(), 33);
    EXPECT_EQ(m_param.GetShowPlotWaitUI(), 0);
    EXPECT_EQ(m_param.GetShowTryAgainUI(), 0);
    EXPECT_EQ(m_param.GetStatusTime(), 0);
}

// OK writes all 34 options, those of pages never shown too; what the user
// changed and nothing else differs from what the store held.
TEST_F(SystemOptionSheetTest, OKWritesEveryOptionAndCancelNothing)
{
    StoreOthers();
    const std::string before = Export();
    Open();
    Click(1, 1004);
    Type(1, 1006, wxS("0"));   // disabled: neither checked nor taken
    Select(3);
    Click(4, 1240);
    Click(4, 1243);
    ASSERT_TRUE(PressOK());
    std::string expected = before;
    const auto replace = [&](const std::string& from, const std::string& to) {
        const size_t at = expected.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, from.size(), to);
    };
    replace("\"AutoCADSelUI\"=dword:00000001", "\"AutoCADSelUI\"=dword:00000002");
    replace("\"MenuAccel\"=dword:00000001", "\"MenuAccel\"=dword:00000000");
    replace("\"ListGrid\"=dword:00000001", "\"ListGrid\"=dword:00000000");
    EXPECT_EQ(Export(), expected);
    EXPECT_EQ(m_param.GetCADSelTime(), 2);

    // Cancel after changes on every page leaves the store byte for byte.
    const std::string stored = Export();
    Open();
    Click(1, 1005);
    Select(1);
    Click(2, 1217);
    Select(2);
    Type(3, 1234, wxS("7"));
    Select(3);
    Click(4, 1239);
    Select(4);
    m_pOptions->m_page5.m_crColors.fill(0x123456);
    m_pSheet->PressCancel();
    EXPECT_EQ(Export(), stored);
}

// On a fresh store OK writes the 34 options, each with its default.
TEST_F(SystemOptionSheetTest, OKOnAFreshStoreWritesTheDefaults)
{
    Open();
    ASSERT_TRUE(PressOK());
    const std::string exported = Export();
    int values = 0;
    for (size_t at = exported.find("\n\""); at != std::string::npos; at = exported.find("\n\"", at + 1))
        ++values;
    EXPECT_EQ(values, 34) << exported;
    for (const char* line : {"\"CADSelTime\"=dword:0000003c", "\"QuitSave\"=dword:00000002",
                             "\"ListEvenBkColor\"=dword:00ffffff", "\"MenuTipTxColor\"=dword:00ff0000"})
        EXPECT_NE(exported.find(line), std::string::npos) << line;
}

// A mode written by hand that no radio stands for is kept as it is when the
// user leaves the group alone, and replaced when they pick a radio.
TEST_F(SystemOptionSheetTest, AModeWithoutARadioIsKeptUntilOneIsPicked)
{
    for (const bool pick : {false, true})
    {
        m_param.SetAutoCADSelUI(5);
        m_param.SetFrameStatus(7);
        Open();
        for (int radio : {1002, 1003, 1004, 1008, 1005})
            EXPECT_FALSE(dynamic_cast<wxRadioButton*>(Control(1, radio))->GetValue()) << radio;
        EXPECT_FALSE(Enabled(1, 1006));
        if (pick)
            Click(1, 1004);
        ASSERT_TRUE(PressOK());
        EXPECT_EQ(m_param.GetAutoCADSelUI(), pick ? 2 : 5);
        EXPECT_EQ(m_param.GetFrameStatus(), 7);
    }
}

// A number outside its range in an edit in use keeps the sheet open with
// the class library's message; in a disabled edit it is left alone and the
// opened value stays.
TEST_F(SystemOptionSheetTest, OnlyAnEditInUseRefusesItsNumber)
{
    m_param.SetCADSelTime(90);
    m_param.SetTryAgain(8);
    Open();
    Type(1, 1006, wxS("3601"));
    EXPECT_FALSE(PressOK());
    EXPECT_EQ(m_boxes, std::vector<wxString>{wxS("启动: 请输入一个介于 1 和 3600 之间的整数。")});
    m_boxes.clear();
    EXPECT_TRUE(m_pSheet->IsShown());

    Type(1, 1006, wxS("3600"));
    Select(2);
    Type(3, 1234, wxS("61"));
    Click(3, 1233);
    ASSERT_TRUE(PressOK());
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(m_param.GetCADSelTime(), 3600);
    EXPECT_EQ(m_param.GetTryAgain(), 8);
    EXPECT_EQ(m_param.GetShowTryAgainUI(), 0);
}

// "重置日积月累" writes at once: Yes survives Cancel, No changes nothing.
TEST_F(SystemOptionSheetTest, ResettingTheTipsSurvivesCancel)
{
    for (const int answer : {wxID_NO, wxID_YES})
    {
        m_param.SetTipIndex(7);
        Open();
        std::vector<wxString> boxes;
        wxWindow* button = Control(1, Rules::IDC_RESET_TIPS);
        ASSERT_NE(button, nullptr);
        wxCommandEvent press(wxEVT_BUTTON, Rules::IDC_RESET_TIPS);
        press.SetEventObject(button);
        wxTEST_DIALOG(button->GetEventHandler()->ProcessEvent(press), ExpectBox(boxes, answer));
        EXPECT_EQ(boxes, std::vector<wxString>{wxS("确认重置: 确实需要将日积月累从第一条开始显示吗？ (?)")});
        m_pSheet->PressCancel();
        EXPECT_EQ(m_param.GetTipIndex(), answer == wxID_YES ? 1 : 7);
    }
}

// A double click on the colour page offers the restore colours: No and
// Cancel keep the store's, Yes and OK store them, the even rows light grey.
TEST_F(SystemOptionSheetTest, TheColourPageRestoresItsColours)
{
    struct Case
    {
        int answer;
        bool ok;
    };
    for (const Case& c : {Case{wxID_NO, true}, Case{wxID_YES, false}, Case{wxID_YES, true}})
    {
        SCOPED_TRACE(testing::Message() << c.answer << " " << c.ok);
        StoreOthers();
        const std::string before = Export();
        const auto stored = Rules::ReadColors(m_param);
        Open(4);
        wxWindow* page = m_pOptions->m_page5.GetPageWindow();
        ASSERT_NE(page, nullptr);
        std::vector<wxString> boxes;
        wxMouseEvent click(wxEVT_LEFT_DCLICK);
        click.SetEventObject(page);
        wxTEST_DIALOG(page->GetEventHandler()->ProcessEvent(click), ExpectBox(boxes, c.answer));
        EXPECT_EQ(boxes, std::vector<wxString>{wxS("确认还原: 确实需要将所有颜色设置还原到系统默认设置吗？ (?)")});
        const auto restored = c.answer == wxID_YES ? Rules::RestoredColors() : stored;
        const auto options = Rules::ColorOptions();
        for (size_t i = 0; i < options.size(); ++i)
            EXPECT_EQ(dynamic_cast<CTSCColorPicker*>(Control(5, options[i]->ids[0]))->GetColor(), restored[i]);
        if (c.ok)
            ASSERT_TRUE(PressOK());
        else
            m_pSheet->PressCancel();
        if (c.ok && c.answer == wxID_YES)
        {
            EXPECT_EQ(m_param.GetListEvenBkColor(), 0xF7F7F7u);
            EXPECT_EQ(m_param.GetMenuTipTxColor(), 0xFF0000u);
            EXPECT_EQ(m_param.GetInfoBarBkColor(), CSystemParam::ButtonShadowColor());
            EXPECT_EQ(Rules::ReadColors(m_param), restored);
        }
        else
            EXPECT_EQ(Export(), before);
    }
}

// A colour picked on the page reaches the store through its own name.
TEST_F(SystemOptionSheetTest, APickedColourIsStored)
{
    Open(4);
    dynamic_cast<CTSCColorPicker*>(Control(5, 1256))->SetColor(0x00336699);
    ASSERT_TRUE(PressOK());
    EXPECT_EQ(m_param.GetListEvenBkColor(), 0x00336699u);
    EXPECT_EQ(m_param.GetListEvenTxColor(), 0u);
}

// The colours in the page's order, read and written through the store's own
// accessors (two of whose defaults ask the desktop); all 32 bits of a colour
// survive.
TEST(CSystemOptionRulesTest, ColoursGoInAndComeOutInThePagesOrder)
{
    COwnState state;
    const CSystemParam param;
    const wchar_t* const order[] = {L"InfoBarBkColor",  L"InfoBarTxColor", L"ListNormBkColor", L"ListNormTxColor",
                                    L"ListOddBkColor",  L"ListOddTxColor", L"ListEvenBkColor", L"ListEvenTxColor",
                                    L"MenuTipBkColor",  L"MenuTipTxColor"};
    const auto options = Rules::ColorOptions();
    std::array<COLORREF, Rules::ColorCount> colors{};
    for (size_t i = 0; i < colors.size(); ++i)
    {
        EXPECT_EQ(options[i]->field.Name(), order[i]);
        colors[i] = i == 3 ? 0xFFFFFFFFu : static_cast<COLORREF>(0x010203 * (i + 1));
    }
    Rules::WriteColors(colors, param);
    EXPECT_EQ(param.GetListNormBkColor(), 0x010203u * 3);
    EXPECT_EQ(param.GetListNormTxColor(), 0xFFFFFFFFu);
    EXPECT_EQ(Rules::ReadColors(param), colors);
}
