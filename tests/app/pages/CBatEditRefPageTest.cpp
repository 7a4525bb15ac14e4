// The external reference sheet with real widgets, shown modally and driven
// as a person would: its caption, tabs, texts, ids and tips, the enabling
// after each click, refusals that keep the sheet on the refusing page, the
// rules handed back as codes, "选择", values outside their items, Cancel.
#include <jobs/CXrefJob.h>
#include <jobsui/CXrefSheet.h>
#include <shared/CINMatchingCode.h>
#include <kit/CQEXIconFileDlg.h>
#include <kit/CUIPropertySheet.h>
#include <ui/CPageControls.h>
#include <ui/CPageValues.h>
#include "CScreenShot.h"
#include "CSheetUser.h"
#include "CTestEnv.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
using Page1 = CXrefPageRules;
using Page2 = CRefChangePageRules;
using SheetUser::CExpectRefusal;
using SheetUser::Choose;
using SheetUser::Click;
using SheetUser::CRecordedControls;
using SheetUser::CRefusal;
using SheetUser::OpenSheet;
using SheetUser::PressOKRefused;
using SheetUser::Type;

// A page's values as its widgets hold them, for its enable table.
class CWidgetValues : public CPageValues
{
public:
    // Presents a page's widgets as page values, so the enable table is evaluated on what the page
    // currently shows rather than on the stored profile. Texts read as empty and writes are
    // ignored, since the table asks only for integers.
    explicit CWidgetValues(wxWindow* page) : m_page(page) {}

    std::wstring GetText(const std::wstring&) const override { return {}; }
    void SetText(const std::wstring&, const std::wstring&) override {}
    // The type field is the index of the checked radio in the order all, by name, by file (0, 1,
    // 2), or -1 if none is checked. The operation field is the choice's selection. A page 2
    // group's tick field is 1 or 0. Any other field is -1.
    int GetInt(const std::wstring& field) const override
    {
        if (field == Page1::kType.Name())
        {
            const int radios[] = {Page1::IDC_ALL, Page1::IDC_BY_NAME, Page1::IDC_BY_FILE};
            for (int i = 0; i < 3; ++i)
                if (static_cast<wxRadioButton*>(m_page->FindWindow(radios[i]))->GetValue())
                    return i;
            return -1;
        }
        if (field == Page1::kDo.Name())
            return static_cast<wxChoice*>(m_page->FindWindow(Page1::IDC_DO))->GetSelection();
        for (const Page2::Group& group : Page2::kGroups)
            if (group.tick->Name() == field)
                return static_cast<wxCheckBox*>(m_page->FindWindow(group.tickId))->GetValue() ? 1 : 0;
        return -1;
    }

private:
    wxWindow* m_page;
};

// As in the block sheet tests, each test has a fresh registry and clears the file dialog's
// scripted answer.
class CBatEditRefPageTest : public testing::Test
{
protected:
    void SetUp() override { CTestEnv::NewRegistry(); }
    void TearDown() override { CQEXIconFileDlg::SetTestAnswer(nullptr); }

    // DoUI blocks inside the sheet's modal loop, so the body is queued with CallAfter and runs
    // once that loop is running. A body that leaves the sheet open fails the test and is
    // cancelled, so DoUI can return and the test does not hang.
    BOOL Run(std::function<void(CUIPropertySheet&)> body)
    {
        wxTheApp->CallAfter([this, body] {
            CUIPropertySheet* sheet = OpenSheet();
            ASSERT_NE(sheet, nullptr);
            CScreenShot::Settle();
            body(*sheet);
            if (sheet->IsModal() && sheet->GetPageSheet().IsOpen())
            {
                ADD_FAILURE() << "the sheet was left open";
                sheet->PressCancel();
            }
        });
        return m_sheet.DoUI(L"外部参照管理", m_job.m_values.Values());
    }

    // Index 0 is page 1; any other index gives page 2.
    wxWindow* Page(int index)
    {
        return index == 0 ? m_sheet.GetPage1().GetPageWindow() : m_sheet.GetPage2().GetPageWindow();
    }

    // Returns nullptr when the page window is absent, the id is not found or the widget is not a
    // T, because of the dynamic_cast. Callers assert on that before using the result.
    template <class T = wxWindow>
    T* Control(int page, int id)
    {
        wxWindow* window = Page(page);
        return window ? dynamic_cast<T*>(window->FindWindow(id)) : nullptr;
    }

    // The page's controls as its enable table has them for what its
    // widgets show, and as the widgets are.
    template <class Logic>
    void ExpectTheTable(int page, CQEXPropertyPage& logic, const char* after)
    {
        SCOPED_TRACE(after);
        CWidgetValues values(Page(page));
        CRecordedControls expected;
        // Runs the page's own enable rules over the widget-read values, recording each control
        // id's expected enabled and writable state. The widgets must then agree, and every listed
        // control must also be shown.
        logic.Rules().ApplyEnabling(values, expected);
        // An empty table would let every check below pass without testing anything.
        ASSERT_FALSE(expected.enabled.empty());
        for (const auto& [id, enabled] : expected.enabled)
        {
            ASSERT_NE(Control(page, id), nullptr) << id;
            EXPECT_EQ(Control(page, id)->IsEnabled(), enabled) << id;
            EXPECT_TRUE(Control(page, id)->IsShown()) << id;
        }
        // Writable entries are text edits, checked through IsEditable, because read-only and
        // disabled are separate states here.
        for (const auto& [id, writable] : expected.writable)
            EXPECT_EQ(Control<wxTextCtrl>(page, id)->IsEditable(), writable) << id;
        (void)sizeof(Logic);
    }

    void ExpectPage1(const char* after) { ExpectTheTable<Page1>(0, m_sheet.GetPage1(), after); }
    void ExpectPage2(const char* after) { ExpectTheTable<Page2>(1, m_sheet.GetPage2(), after); }

    // Asserts that the switch happened, so a page that refuses to let go fails the test at this
    // point.
    void SelectPage(CUIPropertySheet& sheet, int index)
    {
        ASSERT_TRUE(sheet.SelectPage(index));
        CScreenShot::Settle();
    }

    static std::vector<wxString> StaticTexts(wxWindow* window)
    {
        std::vector<wxString> texts;
        std::function<void(wxWindow*)> walk = [&](wxWindow* parent) {
            for (wxWindow* child : parent->GetChildren())
            {
                if (auto* box = dynamic_cast<wxStaticBox*>(child))
                    texts.push_back(box->GetLabel());
                else if (auto* text = dynamic_cast<wxStaticText*>(child))
                    texts.push_back(text->GetLabel());
                walk(child);
            }
        };
        walk(window);
        return texts;
    }

    // A tip shows its title and its text, from "$1title$2text".
    static void ExpectTip(CPPToolTip& tips, wxWindow* control, const wxString& tip)
    {
        ASSERT_NE(control, nullptr) << tip;
        const wxString shown = tips.GetToolText(control);
        // The tip text has the form "$1title$2text". For "$1A$2B", the title is taken after the
        // first '$', minus the digit, up to the next '$', which gives "A". The text is taken after
        // the second '$', minus the digit, which gives "B". The shown tip need only contain both.
        const wxString title = tip.AfterFirst('$').Mid(1).BeforeFirst('$');
        const wxString text = tip.AfterFirst('$').AfterFirst('$').Mid(1);
        EXPECT_TRUE(shown.Contains(title)) << tip;
        EXPECT_TRUE(shown.Contains(text)) << tip;
    }

    CXrefJob m_job;
    CXrefSheet m_sheet;
};

// Looks up a profile field by name for fields used here without a named constant, such as "ScaleY"
// and "MoveType".
const CProfileField& Field(const wchar_t* name)
{
    return *kXrefProfile.Find(name);
}
}

// Caption, tabs in order, no Apply; every control's id, text and items
// within its page; the tips; a picture of each page.
TEST_F(CBatEditRefPageTest, TheSheetShowsTheSystemsTextsIdsAndTips)
{
    EXPECT_EQ(CBatEditRefPage1::IDD, 15018);
    EXPECT_EQ(CBatEditRefPage2::IDD, 15023);
    // Operation 2 and type 1 (by name) are stored, with a name and a new file, so the sheet opens
    // on non-default values.
    m_job.m_values.Set(Page1::kDo, 2);
    m_job.m_values.Set(Page1::kType, 1);
    m_job.m_values.Set(Page1::kName, L"TK");
    m_job.m_values.Set(Page1::kNewFile, L"/图纸/x.dwg");
    const BOOL ok = Run([&](CUIPropertySheet& sheet) {
        EXPECT_EQ(sheet.GetTitle(), wxS("外部参照管理"));
        ASSERT_EQ(sheet.GetNotebook()->GetPageCount(), 2u);
        EXPECT_EQ(sheet.GetNotebook()->GetPageText(0), wxS("外部参照"));
        EXPECT_EQ(sheet.GetNotebook()->GetPageText(1), wxS("引用修改"));
        EXPECT_EQ(sheet.FindWindow(wxID_APPLY), nullptr);

        // The radios' order matches the type codes that CWidgetValues reads, 0 to 2.
        const std::vector<std::pair<int, const wchar_t*>> radios = {
            {1032, L"文件中所有外部参照（请严格确认）"},
            {1033, L"按参照名称查找外部参照"},
            {1036, L"按文件名称查找外部参照"},
        };
        for (const auto& [id, label] : radios)
        {
            ASSERT_NE(Control<wxRadioButton>(0, id), nullptr) << id;
            EXPECT_EQ(Control<wxRadioButton>(0, id)->GetLabel(), wxString(label));
        }
        // The name rule choice 1034 and the file rule choice 1038 share the same 14 items.
        wxArrayString rules;
        for (const wchar_t* rule : {L"等于", L"不等于", L"大于", L"大于等于", L"小于", L"小于等于", L"包含", L"不包含",
                                    L"左边等于", L"左边不等于", L"右边等于", L"右边不等于", L"通配符", L"排除通配符"})
            rules.Add(rule);
        EXPECT_EQ(Control<wxChoice>(0, 1034)->GetStrings(), rules);
        EXPECT_EQ(Control<wxChoice>(0, 1038)->GetStrings(), rules);
        ASSERT_NE(Control<wxComboBox>(0, 1035), nullptr);
        ASSERT_NE(Control<wxComboBox>(0, 1037), nullptr);
        wxArrayString operations;
        for (const wchar_t* operation : Page1::kOperations)
            operations.Add(operation);
        EXPECT_EQ(Control<wxChoice>(0, 1046)->GetStrings(), operations);
        EXPECT_EQ(Control<wxChoice>(0, 1046)->GetString(4), wxS("更改外部引用文件（用户输入）"));
        EXPECT_EQ(Control<wxStaticText>(0, 1047)->GetLabel(), wxS("文件名称："));
        ASSERT_NE(Control<wxTextCtrl>(0, 1043), nullptr);
        EXPECT_EQ(Control<wxButton>(0, 1044)->GetLabel(), wxS("选择"));
        // Page 1 has exactly these four labels, in this order.
        EXPECT_EQ(StaticTexts(Page(0)),
                  (std::vector<wxString>{wxS("查找条件："), wxS("参照操作："), wxS("管理方法："), wxS("文件名称：")}));
        CPPToolTip& tips1 = m_sheet.GetPage1().GetToolTip();
        for (const Page1::Tip& tip : Page1::kTips)
            ExpectTip(tips1, Control(0, tip.id), tip.text);
        EXPECT_FALSE(CScreenShot::Save(sheet, "xref-page1").empty());

        SelectPage(sheet, 1);
        ASSERT_NE(Page(1), nullptr);
        // Every page 2 group has one tick and two radios, each with its own label.
        for (const Page2::Group& group : Page2::kGroups)
        {
            EXPECT_EQ(Control<wxCheckBox>(1, group.tickId)->GetLabel(), wxString(group.tickLabel));
            for (int i = 0; i < 2; ++i)
                EXPECT_EQ(Control<wxRadioButton>(1, group.radios[i])->GetLabel(), wxString(group.radioLabels[i]));
        }
        for (const Page2::TextField& text : Page2::kTexts)
        {
            ASSERT_NE(Control(1, text.id), nullptr) << text.id;
            // Each text field's label is its name followed by a full-width colon.
            EXPECT_EQ(Control<wxStaticText>(1, text.labelId)->GetLabel(), wxString(text.label) + wxS("："));
        }
        EXPECT_EQ(Control<wxStaticText>(1, 1319)->GetLabel(), wxS("X轴移动："));
        EXPECT_EQ(Control<wxStaticText>(1, 1338)->GetLabel(), wxS("旋转方向："));
        wxArrayString directions;
        directions.Add(wxS("顺时针方向"));
        directions.Add(wxS("逆时针方向"));
        EXPECT_EQ(Control<wxChoice>(1, 1336)->GetStrings(), directions);
        auto* angle = Control<wxComboBox>(1, 1337);
        ASSERT_NE(angle, nullptr);
        // The angle combo offers 13 preset values, spot-checked at items 8 and 12.
        ASSERT_EQ(angle->GetCount(), 13u);
        EXPECT_EQ(angle->GetString(8), wxS("175"));
        EXPECT_EQ(angle->GetString(12), wxS("315"));
        const std::vector<wxString> texts = StaticTexts(Page(1));
        for (const wchar_t* box : {L"移动：", L"缩放：", L"旋转："})
            EXPECT_NE(std::find(texts.begin(), texts.end(), wxString(box)), texts.end()) << box;
        CPPToolTip& tips2 = m_sheet.GetPage2().GetToolTip();
        for (const Page2::Tip& tip : Page2::kTips)
            ExpectTip(tips2, Control(1, tip.id), tip.text);
        Click(Control(1, 1322));
        EXPECT_FALSE(CScreenShot::Save(sheet, "xref-page2").empty());
        Click(sheet.FindWindow(wxID_CANCEL));
    });
    EXPECT_FALSE(ok);
}

// Page 1's controls follow its table after opening and after each radio
// and operation chosen; page 2's after each tick.
TEST_F(CBatEditRefPageTest, TheControlsFollowTheTablesAtEveryChange)
{
    // With fresh defaults, page 1 opens with the name combo 1035 disabled.
    const BOOL ok = Run([&](CUIPropertySheet& sheet) {
        ExpectPage1("opening");
        EXPECT_FALSE(Control(0, 1035)->IsEnabled());
        Click(Control(0, 1033));
        ExpectPage1("by name");
        EXPECT_TRUE(Control(0, 1034)->IsEnabled());
        EXPECT_FALSE(Control(0, 1038)->IsEnabled());
        Click(Control(0, 1036));
        ExpectPage1("by file");
        EXPECT_TRUE(Control(0, 1037)->IsEnabled());
        EXPECT_FALSE(Control(0, 1035)->IsEnabled());
        // Every listed operation is chosen in turn, ending at 0, and the page is checked against
        // the table after each.
        for (int operation : {2, 3, 4, 5, 8, 1, 0})
        {
            Choose(Control<wxChoice>(0, 1046), operation);
            ExpectPage1(("operation " + std::to_string(operation)).c_str());
        }
        // Operation 2 chooses the file through "选择", leaving the edit read-only. Operation 4 takes
        // a typed file name, so the edit becomes writable and the button disabled.
        Choose(Control<wxChoice>(0, 1046), 2);
        EXPECT_TRUE(Control(0, 1044)->IsEnabled());
        EXPECT_FALSE(Control<wxTextCtrl>(0, 1043)->IsEditable());
        Choose(Control<wxChoice>(0, 1046), 4);
        EXPECT_FALSE(Control(0, 1044)->IsEnabled());
        EXPECT_TRUE(Control<wxTextCtrl>(0, 1043)->IsEditable());
        Click(Control(0, 1032));
        ExpectPage1("all");

        SelectPage(sheet, 1);
        ExpectPage2("opening");
        // Ticking each group enables at least the last of its controls.
        for (const Page2::Group& group : Page2::kGroups)
        {
            Click(Control(1, group.tickId));
            ExpectPage2("ticked");
            EXPECT_TRUE(Control(1, group.controls.back())->IsEnabled());
        }
        // The loop has already ticked scale, so this click clears it. The scale fields become
        // disabled while the move fields, still ticked, stay enabled.
        Click(Control(1, Page2::IDC_SCALE));
        ExpectPage2("scale cleared");
        EXPECT_FALSE(Control(1, Page2::IDC_SCALE_X)->IsEnabled());
        EXPECT_TRUE(Control(1, Page2::IDC_MOVE_X)->IsEnabled());
        Click(sheet.FindWindow(wxID_CANCEL));
    });
    EXPECT_FALSE(ok);
}

// A blank name is refused with its message and the information icon, on
// leaving the page as on OK; the sheet stays open on page 1. The name typed
// after it goes back trimmed, the rule chosen beside it as its code.
TEST_F(CBatEditRefPageTest, ARefusalKeepsTheSheetOnItsPage)
{
    // A name of only spaces counts as blank for type 1 (by name). File rule 26 is shown as "排除通配符"
    // and comes back unchanged.
    m_job.m_values.Set(Page1::kType, 1);
    m_job.m_values.Set(Page1::kName, L"   ");
    m_job.m_values.Set(Page1::kFileRule, 26);
    const BOOL ok = Run([&](CUIPropertySheet& sheet) {
        CRefusal leaving;
        bool selected = true;
        wxTEST_DIALOG(selected = sheet.SelectPage(1), CExpectRefusal(leaving));
        CScreenShot::Settle();
        EXPECT_FALSE(selected);
        EXPECT_EQ(leaving.message, wxS("外部引用名称不能为空，请输入外部引用名称！"));
        EXPECT_EQ(sheet.GetNotebook()->GetSelection(), 0);
        const CRefusal refusal = PressOKRefused(sheet);
        EXPECT_EQ(refusal.message, wxS("外部引用名称不能为空，请输入外部引用名称！"));
        EXPECT_EQ(refusal.caption, wxS("引用名称错误"));
        EXPECT_TRUE(refusal.style & wxICON_INFORMATION);
        EXPECT_TRUE(sheet.GetPageSheet().IsOpen());
        EXPECT_EQ(sheet.GetNotebook()->GetSelection(), 0);
        EXPECT_EQ(Control<wxChoice>(0, 1038)->GetStringSelection(), wxS("排除通配符"));
        // Item 6, "包含", is handed back as code 27, so a choice's index is not its stored code.
        Choose(Control<wxChoice>(0, 1034), 6);
        EXPECT_EQ(Control<wxChoice>(0, 1034)->GetStringSelection(), wxS("包含"));
        Type(Control(0, 1035), wxS(" TK "));
        Click(sheet.FindWindow(wxID_OK));
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(m_job.m_values.Int(Page1::kType), 1);
    // " TK " is typed, and the name comes back trimmed.
    EXPECT_EQ(m_job.m_values.Text(Page1::kName), L"TK");
    EXPECT_EQ(m_job.m_values.Int(Page1::kNameRule), 27);
    EXPECT_EQ(m_job.m_values.Int(Page1::kFileRule), 26);
}

// Page 2 refuses a factor of 0 while scaling and stays on page 2; a line
// feed in a file name in use is refused naming its label.
TEST_F(CBatEditRefPageTest, PageTwoAndControlCharacterRefusals)
{
    const BOOL ok = Run([&](CUIPropertySheet& sheet) {
        // Operation 4 makes the file edit writable, so its text is checked on OK.
        Choose(Control<wxChoice>(0, 1046), 4);
        // A pasted line feed stays in a single-line edit.
        Control<wxTextCtrl>(0, 1043)->SetValue(wxS("a\nb.dwg"));
        CScreenShot::Settle();
        CRefusal refusal = PressOKRefused(sheet);
        // The refusal names the field's label in quotes, and the sheet stays on page 1.
        EXPECT_EQ(refusal.message, wxS("“文件名称”中含有控制字符或换行符，请重新输入！"));
        EXPECT_EQ(refusal.caption, wxS("外部参照"));
        EXPECT_EQ(sheet.GetNotebook()->GetSelection(), 0);
        Type(Control(0, 1043), wxS("b.dwg"));

        SelectPage(sheet, 1);
        EXPECT_EQ(sheet.GetNotebook()->GetSelection(), 1);
        // Scale starts unticked, so this click ticks it, which is why kScale comes back as 1.
        Click(Control(1, Page2::IDC_SCALE));
        // A factor of 0 is refused on page 2, and the sheet stays there.
        Type(Control(1, Page2::IDC_SCALE_Y), wxS("0"));
        refusal = PressOKRefused(sheet);
        EXPECT_EQ(refusal.message, wxS("缩放比例值必须大于0，请检查后重新输入！"));
        EXPECT_EQ(refusal.caption, wxS("缩放比例错误"));
        EXPECT_TRUE(refusal.style & wxICON_INFORMATION);
        EXPECT_EQ(sheet.GetNotebook()->GetSelection(), 1);
        Type(Control(1, Page2::IDC_SCALE_Y), wxS("2"));
        Click(sheet.FindWindow(wxID_OK));
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(m_job.m_values.Int(Page2::kScale), 1);
    EXPECT_EQ(m_job.m_values.Text(Field(L"ScaleY")), L"2");
    EXPECT_EQ(m_job.m_values.Int(Page1::kDo), 4);
    EXPECT_EQ(m_job.m_values.Text(Page1::kNewFile), L"b.dwg");
}

// "选择" asks with the sheet as parent and puts the chosen path in the file
// edit; a path the profile cannot hold whole is refused and the edit keeps
// its text; an operation to choose a file for refuses none chosen.
TEST_F(CBatEditRefPageTest, ChooseTakesThePathTheDialogGives)
{
    // As in the block sheet test, the first answer of 304 characters is over-long and the second
    // is a valid path, taken one per click.
    std::vector<wxString> answers = {wxString(300, 'a') + wxS(".dwg"), wxS("/图纸/外部/x.dwg")};
    wxString title;
    wxWindow* parent = nullptr;
    CQEXIconFileDlg::SetTestAnswer([&](CQEXIconFileDlg& dialog, wxArrayString& paths) {
        title = dialog.GetMessage();
        parent = dialog.GetParent();
        paths.Add(answers.front());
        answers.erase(answers.begin());
        return wxID_OK;
    });
    const BOOL ok = Run([&](CUIPropertySheet& sheet) {
        // Operation 2 needs a chosen file, so OK with the edit empty is refused.
        Choose(Control<wxChoice>(0, 1046), 2);
        CRefusal refusal = PressOKRefused(sheet);
        EXPECT_EQ(refusal.message, wxS("目标外部引用文件名称不能为空，请输入文件名称！"));
        EXPECT_EQ(refusal.caption, wxS("文件名称错误"));
        CRefusal tooLong;
        // The over-long path is refused under the same caption, and the edit stays empty.
        wxTEST_DIALOG(Click(Control(0, 1044)), CExpectRefusal(tooLong));
        EXPECT_EQ(tooLong.caption, wxS("文件名称错误"));
        EXPECT_EQ(Control<wxTextCtrl>(0, 1043)->GetValue(), wxString());
        Click(Control(0, 1044));
        EXPECT_EQ(title, wxS("重新指定外部参照文件"));
        EXPECT_EQ(parent, &sheet);
        EXPECT_EQ(Control<wxTextCtrl>(0, 1043)->GetValue(), wxS("/图纸/外部/x.dwg"));
        Click(sheet.FindWindow(wxID_OK));
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(m_job.m_values.Text(Page1::kNewFile), L"/图纸/外部/x.dwg");
    EXPECT_EQ(m_job.m_values.Int(Page1::kDo), 2);
}

// Stored values outside their items show, and go back, as the nearest
// item; a rule code the list lacks shows "等于" and goes back as 1.
TEST_F(CBatEditRefPageTest, ValuesOutsideTheirItemsShowAndGoBackAsTheNearest)
{
    // Each case gives the stored values, then what page 1 should show, then what should come back
    // after OK.
    struct Case
    {
        int type, operation, direction, moveType, rule;
        int typeRadio;
        const wchar_t* operationShown;
        int typeBack, operationBack, directionBack, moveTypeBack, ruleBack;
    };
    // Case one: type 5 becomes by file (2), operation -1 becomes item 0 ("直接去除文件路径"), direction 7
    // becomes 1, move type 2 becomes 1, and an unknown rule 10 becomes 1. Case two: type -1
    // becomes 0, operation 9 becomes 8 ("不作任何处理"), direction -3 becomes 0, move type -1 becomes 0,
    // and rule 27 is kept.
    const Case cases[] = {
        {5, -1, 7, 2, 10, 1036, L"直接去除文件路径", 2, 0, 1, 1, 1},
        {-1, 9, -3, -1, 27, 1032, L"不作任何处理", 0, 8, 0, 0, 27},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        m_job.m_values.Set(Page1::kType, c.type);
        m_job.m_values.Set(Page1::kDo, c.operation);
        m_job.m_values.Set(Page2::kDirection, c.direction);
        m_job.m_values.Set(Field(L"MoveType"), c.moveType);
        m_job.m_values.Set(Page1::kNameRule, c.rule);
        // A name and a file are both set, so OK passes whichever type is shown.
        m_job.m_values.Set(Page1::kName, L"N");
        m_job.m_values.Set(Page1::kFile, L"F");
        const BOOL ok = Run([&](CUIPropertySheet& sheet) {
            EXPECT_TRUE(Control<wxRadioButton>(0, c.typeRadio)->GetValue());
            EXPECT_EQ(Control<wxChoice>(0, 1046)->GetStringSelection(), wxString(c.operationShown));
            // Compares against the item index that CINMatchingCode::FindCode gives for the
            // expected code, since items and codes differ.
            EXPECT_EQ(Control<wxChoice>(0, 1034)->GetSelection(), CINMatchingCode::FindCode(c.ruleBack, TRUE));
            ExpectPage1("opening");
            SelectPage(sheet, 1);
            EXPECT_EQ(Control<wxChoice>(1, 1336)->GetSelection(), c.directionBack);
            Click(sheet.FindWindow(wxID_OK));
        });
        ASSERT_TRUE(ok);
        EXPECT_EQ(m_job.m_values.Int(Page1::kType), c.typeBack);
        EXPECT_EQ(m_job.m_values.Int(Page1::kDo), c.operationBack);
        EXPECT_EQ(m_job.m_values.Int(Page2::kDirection), c.directionBack);
        EXPECT_EQ(m_job.m_values.Int(Field(L"MoveType")), c.moveTypeBack);
        EXPECT_EQ(m_job.m_values.Int(Page1::kNameRule), c.ruleBack);
    }
}

// Cancel after edits on both pages hands nothing back, the rules still
// codes.
TEST_F(CBatEditRefPageTest, CancelHandsNothingBack)
{
    // Operation 20 lies outside the items. Cancel must leave even that stored value as it was,
    // rather than the item shown.
    m_job.m_values.Set(Page1::kNameRule, 27);
    m_job.m_values.Set(Page1::kDo, 20);
    const BOOL ok = Run([&](CUIPropertySheet& sheet) {
        Click(Control(0, 1033));
        Choose(Control<wxChoice>(0, 1034), 2);
        Type(Control(0, 1035), wxS("X"));
        SelectPage(sheet, 1);
        Click(Control(1, Page2::IDC_MOVE));
        Click(sheet.FindWindow(wxID_CANCEL));
    });
    EXPECT_FALSE(ok);
    // The by-name click is not handed back, so the type stays at its default of 0.
    EXPECT_EQ(m_job.m_values.Int(Page1::kType), 0);
    EXPECT_EQ(m_job.m_values.Int(Page1::kNameRule), 27);
    EXPECT_EQ(m_job.m_values.Int(Page1::kDo), 20);
    EXPECT_EQ(m_job.m_values.Text(Page1::kName), L"");
    EXPECT_EQ(m_job.m_values.Int(Page2::kMove), 0);
}
