// The sheet-information sheets with real widgets: the symbol sheet asks for
// the user's string list on every OK with the marker, shown or not, and
// writes QUTString.txt only when the whole sheet is confirmed; the
// configuration file of either information page reads on the other.
#include <jobsui/CCatalogSheet.h>
#include <jobsui/CFrameFormulaSheet.h>
#include <jobs/CFrameSymbolJob.h>
#include <jobsui/CFrameSymbolSheet.h>
#include <jobsui/CMarkSheet.h>
#include <pages/CParamConfigButton.h>
#include <pages/CUserStringDlg.h>
#include <archive/CParamConfig.h>
#include <base/CCodePage.h>
#include <res/CResMenu.h>
#include <kit/CClipboardText.h>
#include <kit/CQEXIconFileDlg.h>
#include <kit/CUIPropertySheet.h>
#include "COwnState.h"
#include "CScreenShot.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

namespace
{
using R = CFrameInfoPageRules;

// Filled in by CExpectBox with what the last message box showed, so a test can check its text and
// caption after the box has already been answered.
struct CBox
{
    wxString message;
    wxString caption;
};

// Inside wxTEST_DIALOG, takes the place of one modal wxMessageDialog without showing it, records
// its message and title in the caller's CBox, and answers with the given button id, OK unless
// another is passed.
class CExpectBox : public wxExpectModal<wxMessageDialog>
{
public:
    CExpectBox(CBox& seen, int answer = wxID_OK)
        : wxExpectModal<wxMessageDialog>(answer), m_seen(seen), m_answer(answer)
    {
    }

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        m_seen.message = dialog->GetMessage();
        m_seen.caption = dialog->GetTitle();
        return m_answer;
    }

private:
    // Written through a reference, so the CBox must outlive the wxTEST_DIALOG statement that uses
    // this expectation.
    CBox& m_seen;
    int m_answer;
};

// The user string dialog, answered by answer as the user would.
class CExpectUserStrings : public wxExpectModalBase<CUserStringDlg, CExpectUserStrings>
{
public:
    using Answer = std::function<int(CUserStringDlg&)>;
    explicit CExpectUserStrings(Answer answer) : m_answer(std::move(answer)) {}

protected:
    // Whatever answer returns is the modal result that the code which opened the dialog receives.
    int OnInvoked(CUserStringDlg* dialog) const override { return m_answer(*dialog); }

private:
    Answer m_answer;
};

// Ends the user string dialog as cancelled without touching any of its controls.
int Cancel(CUserStringDlg&)
{
    return wxID_CANCEL;
}

// OK as the dialog's button does it.
int Confirm(CUserStringDlg& dialog)
{
    // Calls the dialog's own OK handler so its checks and transfers run. The answer is OK only
    // when that handler set the return code to wxID_OK; any other code reaches the sheet as
    // Cancel.
    wxCommandEvent event;
    dialog.OnOK(event);
    return dialog.GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
}

class CInfoSheetsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // With the marker as the info value, OK on the sheet opens the user string dialog, as
        // every test below expects.
        m_job.m_values.Set(R::kInfo, R::kMarker);
        // The GBK bytes of this one-line list are the baseline that later checks compare the file
        // with, byte for byte.
        ASSERT_TRUE(CCodePage::ToGbk(L"旧*\r\n", m_old));
        std::filesystem::create_directories(m_state.m_temp);
        ::chmod(m_state.m_temp.c_str(), 0700);
        // Seeds the file before each test so an untouched file can be told from a rewritten one.
        CTestEnv::WriteFile(File(), m_old);
    }
    // The hooks are static and the tests' lambdas capture locals by reference, so leaving them set
    // would hand a later test dangling answers.
    void TearDown() override
    {
        CQEXIconFileDlg::SetTestAnswer(nullptr);
        CParamConfigButton::SetTestMenuAnswer(nullptr);
    }

    std::string File() const { return m_state.m_temp + "/QUTString.txt"; }

    // The driver runs once the sheet is shown. It lets the screen settle, runs body, and presses
    // Cancel if body left the sheet open, so DoUI can return instead of waiting. The result is
    // DoUI's: TRUE only when the sheet was confirmed.
    BOOL Run(std::function<void(CUIPropertySheet&)> body)
    {
        m_sheet.GetSheet().SetDriver([body](CUIPropertySheet& shown) {
            CScreenShot::Settle();
            body(shown);
            if (shown.GetPageSheet().IsOpen())
                shown.PressCancel();
        });
        // The later checks of m_job.m_values rely on the sheet writing its confirmed values back
        // into this store.
        return m_sheet.DoUI(L"批量处理信息（符号）", m_job.m_values.Values());
    }

    COwnState m_state;
    std::string m_old;
    CFrameSymbolJob m_job;
    // One sheet serves every Run in a test, so the cases in the loop below share it.
    CFrameSymbolSheet m_sheet;
};
}

// The file stays as it was after a sheet Cancel, after the dialog's Cancel
// (the sheet then stays on the symbol page) and after a later page refused;
// the symbol page never opened still asks.
TEST_F(CInfoSheetsTest, TheListFileStaysUntilTheWholeSheetIsConfirmed)
{
    // A list that differs from the old file, so any write would show in the comparison.
    ASSERT_TRUE(CClipboardText::SetClipboardText(L"x\ny\n"));
    struct Case
    {
        const char* what;
        std::function<void(CUIPropertySheet&)> body;
    };
    const Case cases[] = {
        {"sheet cancel", [](CUIPropertySheet& sheet) { sheet.PressCancel(); }},
        {"dialog cancel",
         [](CUIPropertySheet& sheet) {
             // Page 1 has never been created, yet OK still asks for the list.
             EXPECT_FALSE(sheet.GetPageSheet().IsPageCreated(1));
             wxTEST_DIALOG(EXPECT_FALSE(sheet.PressOK()), CExpectUserStrings(&Cancel));
             EXPECT_TRUE(sheet.GetPageSheet().IsOpen());
             // After the dialog's Cancel, the sheet's own index and the notebook's selection both
             // move to page 1.
             EXPECT_EQ(sheet.GetPageSheet().GetActiveIndex(), 1);
             EXPECT_EQ(sheet.GetNotebook()->GetSelection(), 1);
             sheet.PressCancel();
         }},
        {"later page refuses",
         [this](CUIPropertySheet& sheet) {
             ASSERT_TRUE(sheet.SelectPage(2));
             CScreenShot::Settle();
             static_cast<wxTextCtrl*>(m_sheet.GetTextPage().GetPageWindow()->FindWindow(204))->SetValue("0");
             // The page in front refuses as it is left, before the list.
             CBox box;
             // Only the message box is expected. A user string dialog appearing here would fail
             // the test, which shows that the refusal comes before the list is asked for.
             wxTEST_DIALOG(EXPECT_FALSE(sheet.PressOK()), CExpectBox(box));
             EXPECT_EQ(box.message, wxS("文本高度必须大于0，请检查后重新输入！"));
             // The sheet stays on the page that refused.
             EXPECT_EQ(sheet.GetPageSheet().GetActiveIndex(), 2);
             sheet.PressCancel();
         }},
    };
    for (const Case& c : cases)
    {
        // Each case must leave the file as m_old, or the next comparison would prove nothing.
        EXPECT_FALSE(Run(c.body)) << c.what;
        EXPECT_EQ(CTestEnv::ReadFile(File()), m_old) << c.what;
    }
    std::filesystem::remove(File());
    // With the file gone, the dialog-cancel case must not create it, not even empty.
    EXPECT_FALSE(Run(cases[1].body));
    EXPECT_FALSE(std::filesystem::exists(File()));
}

// A UTF-8 file chosen in the dialog, taken per sheet: the caption counts
// it, the file holds it in GBK, the cycle and the typed values come back.
TEST_F(CInfoSheetsTest, TheChosenListIsWrittenOnOk)
{
    const std::string source = CTestEnv::NewFolder("list") + "/names.txt";
    CTestEnv::WriteFile(source, "\xE7\x94\xB2\n  \xE4\xB9\x99  \n\xE4\xB8\x99\n");
    // Set to 1 so that reading 0 afterwards shows the sheet wrote its own value back.
    m_job.m_values.Set(R::kNextType, 1);
    // Stands in for the file chooser that OnChooseFile opens; it always returns the source file.
    CQEXIconFileDlg::SetTestAnswer([&](CQEXIconFileDlg&, wxArrayString& paths) {
        paths.Add(wxString::FromUTF8(source));
        return wxID_OK;
    });
    wxString caption;
    const BOOL ok = Run([&](CUIPropertySheet& sheet) {
        ASSERT_TRUE(sheet.SelectPage(1));
        CScreenShot::Settle();
        EXPECT_EQ(static_cast<wxComboBox*>(m_sheet.GetInfoPage().GetPageWindow()->FindWindow(200))->GetValue(),
                  R::kMarker);
        EXPECT_FALSE(CScreenShot::Save(sheet, "info-symbol-page").empty());
        static_cast<wxTextCtrl*>(m_sheet.GetInfoPage().GetPageWindow()->FindWindow(1000))->SetValue("-60");
        CBox codes;
        wxWindow* button = m_sheet.GetInfoPage().GetPageWindow()->FindWindow(201);
        // The event goes through the button's handler as a real click would, and the box it opens
        // is expected here.
        wxCommandEvent click(wxEVT_BUTTON, 201);
        click.SetEventObject(button);
        wxTEST_DIALOG(button->GetEventHandler()->ProcessEvent(click), CExpectBox(codes));
        EXPECT_EQ(codes.caption, wxS("控制字符定义信息"));
        auto answer = [&](CUserStringDlg& dialog) {
            // The dialog opens with 1173 chosen. The steps switch to 1168 and call the source and
            // file handlers in that order, so the caption at 1170 describes the chosen file when
            // it is read.
            EXPECT_TRUE(static_cast<wxRadioButton*>(dialog.FindWindow(1173))->GetValue());
            static_cast<wxRadioButton*>(dialog.FindWindow(1168))->SetValue(true);
            dialog.OnSourceFile();
            dialog.OnChooseFile();
            caption = static_cast<wxStaticText*>(dialog.FindWindow(1170))->GetLabel();
            static_cast<wxRadioButton*>(dialog.FindWindow(1172))->SetValue(true);
            return Confirm(dialog);
        };
        wxTEST_DIALOG(EXPECT_TRUE(sheet.PressOK()), CExpectUserStrings(answer));
    });
    ASSERT_TRUE(ok);
    // Three entries, none empty, all three previewed: the three lines of the source.
    EXPECT_EQ(caption, wxS("文本预览（共有3个，空文本0个，预览前3个）"));
    std::string expected;
    // Each entry is followed by "*" and CRLF and encoded in GBK, the same form as m_old.
    ASSERT_TRUE(CCodePage::ToGbk(L"甲*\r\n乙*\r\n丙*\r\n", expected));
    EXPECT_EQ(CTestEnv::ReadFile(File()), expected);
    EXPECT_EQ(m_job.m_values.Int(R::kNextType), 0);
    EXPECT_EQ(m_job.m_values.Text(R::kXS), L"-60");
}

// A temporary folder that is refused: the box tells why, the sheet keeps
// nothing, and no file appears where the link points.
TEST_F(CInfoSheetsTest, AListThatCannotBeWrittenStopsTheSheet)
{
    ASSERT_TRUE(CClipboardText::SetClipboardText(L"x\n"));
    const std::string elsewhere = CTestEnv::NewFolder("elsewhere");
    // The temporary folder becomes a link to another folder, and writing through it must fail.
    std::filesystem::remove_all(m_state.m_temp);
    ASSERT_EQ(symlink(elsewhere.c_str(), m_state.m_temp.c_str()), 0);
    CBox box;
    BOOL ok = TRUE;
    // The error box comes after PressOK has returned, outside the inner expectation, so the outer
    // one around the whole Run catches it.
    wxTEST_DIALOG(ok = Run([](CUIPropertySheet& sheet) {
                      wxTEST_DIALOG(EXPECT_TRUE(sheet.PressOK()), CExpectUserStrings(&Confirm));
                  }),
                  CExpectBox(box));
    EXPECT_FALSE(ok);
    EXPECT_EQ(box.caption, wxS("意外错误"));
    EXPECT_TRUE(box.message.StartsWith(wxS("程序出现意外错误，无法继续运行，请取消该命令！\n")));
    // Something must follow the fixed lead line of the message.
    EXPECT_GT(box.message.length(), wxString(wxS("程序出现意外错误，无法继续运行，请取消该命令！\n")).length());
    EXPECT_FALSE(std::filesystem::exists(elsewhere + "/QUTString.txt"));
}

// Kind 11: saved on the formula page, read on the symbol page, where the
// number lists take their first entries; a frame file and a cut file are
// refused and change nothing.
TEST_F(CInfoSheetsTest, TheConfigurationFileReadsOnTheOtherPage)
{
    const std::string folder = CTestEnv::NewFolder("moc");
    int command = CResMenu::ID_CONFIG_SAVE;
    std::string path = folder + "/sheet.moc";
    CParamConfigButton::SetTestMenuAnswer([&](wxMenu&) { return command; });
    CQEXIconFileDlg::SetTestAnswer([&](CQEXIconFileDlg&, wxArrayString& paths) {
        paths.Add(wxString::FromUTF8(path));
        return wxID_OK;
    });
    CFrameFormulaSheet formula;
    CProfileStore formulaValues(kFrameFormulaProfile);
    formulaValues.Set(R::kXS, L"-100");
    formulaValues.Set(R::kInfo, L"FileIndex()");
    formulaValues.Set(R::kFormulaOrigin, 2);
    formulaValues.Set(R::kFormulaType, 3);
    // The configuration file is saved by the button's action alone; the sheet is then cancelled.
    formula.GetSheet().SetDriver([&](CUIPropertySheet& sheet) {
        ASSERT_TRUE(sheet.SelectPage(1));
        formula.GetInfoPage().OnFrameInfoConfig();
        sheet.PressCancel();
    });
    formula.DoUI(L"批量处理信息（表达式）", formulaValues.Values());
    ASSERT_TRUE(std::filesystem::exists(path));
    const std::string saved = CTestEnv::ReadFile(path);

    command = CResMenu::ID_CONFIG_READ;
    CParamConfig::Values frame;
    CParamConfig::Message why;
    // A valid file of another kind, which the symbol page must refuse.
    ASSERT_TRUE(CParamConfig::Save(CCodePage::Wide(folder + "/frame.moc"), CParamConfig::FrameKind, frame, why));
    // The saved file with its last three bytes dropped.
    CTestEnv::WriteFile(folder + "/cut.moc", saved.substr(0, saved.size() - 3));
    // Choice 211 starts at 5. The refusals must leave it there, and the accepted file resets it to
    // 0.
    m_job.m_values.Set(R::kNumLen, 5);
    m_job.m_values.Set(R::kNumShow, 4);
    const BOOL ok = Run([&](CUIPropertySheet& sheet) {
        ASSERT_TRUE(sheet.SelectPage(1));
        wxWindow* page = m_sheet.GetInfoPage().GetPageWindow();
        for (const char* name : {"frame.moc", "cut.moc"})
        {
            path = folder + "/" + name;
            CBox box;
            wxTEST_DIALOG(m_sheet.GetInfoPage().OnFrameInfoConfig(), CExpectBox(box));
            EXPECT_FALSE(box.message.empty()) << name;
            EXPECT_EQ(static_cast<wxChoice*>(page->FindWindow(211))->GetSelection(), 5) << name;
        }
        path = folder + "/sheet.moc";
        m_sheet.GetInfoPage().OnFrameInfoConfig();
        // Values saved from the formula page appear on the symbol page after the read.
        EXPECT_EQ(static_cast<wxTextCtrl*>(page->FindWindow(1000))->GetValue(), wxS("-100"));
        EXPECT_EQ(static_cast<wxChoice*>(page->FindWindow(1016))->GetSelection(), 2);
        EXPECT_EQ(static_cast<wxChoice*>(page->FindWindow(211))->GetSelection(), 0);
        EXPECT_EQ(static_cast<wxChoice*>(page->FindWindow(210))->GetSelection(), 0);
        EXPECT_FALSE(page->FindWindow(200)->IsEnabled());
        EXPECT_FALSE(page->FindWindow(211)->IsEnabled());
        sheet.PressOK();
    });
    ASSERT_TRUE(ok);
    // The formula page's info text and type come back under the symbol page's keys, and kNumLen
    // takes the list's first entry.
    EXPECT_EQ(m_job.m_values.Text(R::kInfo), L"FileIndex()");
    EXPECT_EQ(m_job.m_values.Int(R::kSymbolType), 3);
    EXPECT_EQ(m_job.m_values.Int(R::kNumLen), 0);
}

// The signature and catalog sheets put the frame page first.
TEST(CInfoSheetsOrderTest, TheFramePageComesFirst)
{
    COwnState state;
    CMarkSheet mark;
    CCatalogSheet catalog;
    std::vector<wxString> tabs;
    // Shared by both sheets, so tabs holds the mark sheet's page texts first, then the catalog
    // sheet's.
    auto record = [&](CUIPropertySheet& sheet) {
        for (size_t i = 0; i < sheet.GetNotebook()->GetPageCount(); ++i)
            tabs.push_back(sheet.GetNotebook()->GetPageText(i));
        sheet.PressCancel();
    };
    mark.GetSheet().SetDriver(record);
    catalog.GetSheet().SetDriver(record);
    EXPECT_FALSE(mark.DoUI(L"批量处理签名", {}));
    EXPECT_FALSE(catalog.DoUI(L"批量提取目录", {}));
    // Four tabs from the mark sheet, then two from the catalog sheet, each list starting with the
    // same frame page title.
    EXPECT_EQ(tabs, (std::vector<wxString>{wxS("图框信息"), wxS("签名栏目"), wxS("签名信息"), wxS("签名设置"),
                                           wxS("图框信息"), wxS("目录信息")}));
}
