// The naming, sheet count and page setup pages with real widgets in a real
// sheet, driven as a person would: texts, ids and tips, the enabling after
// each click, the refusals with their messages, the values handed back on
// OK, the folder and page setup choosers, and a picture of each.
#include "CPlotSheetPagesUser.h"
#include "CScreenShot.h"
#include "CTestEnv.h"

#include <pages/CBatExportPage2.h>
#include <pages/CBatExportPage3.h>
#include <pages/CBatPlotPage2.h>
#include <pages/CBatPlotPage3.h>
#include <pages/CPageSetupSelectDlg.h>
#include <pages/CTotalFileInfoPage.h>
#include <kit/CDropEdit.h>
#include <kit/CFolderBrowser.h>
#include <kit/CQEXIconFileDlg.h>

#include <gtest/gtest.h>
#include <wx/settings.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <base/CFilePath.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace
{
using NR = CNamingPageRules;
using PS = CPageSetupRules;
using U = CPlotSheetPagesUser;

// The controls that mode 1 and, on the plot page, printing to the printer disable together.
// ExpectNameControls checks them all.
const std::vector<int> kNameControls = {NR::IDC_TITLE, NR::IDC_TITLE_LABEL, NR::IDC_PATH_LABEL,
                                        NR::IDC_PATH,  NR::IDC_TITLE_HINT,  NR::IDC_BROWSE};

// Split and Export get their own pages. Plot breaks out of the switch and gets the plot page, as
// any other value would.
std::unique_ptr<CNamingPage> MakeNamingPage(NR::Kind kind)
{
    switch (kind)
    {
    case NR::Split: return std::make_unique<CBatExportPage2>();
    case NR::Export: return std::make_unique<CBatExportPage3>();
    case NR::Plot: break;
    }
    return std::make_unique<CBatPlotPage3>();
}

// The page setup chooser, answered by answer in place of the user.
class CExpectChooser : public wxExpectModalBase<CPageSetupSelectDlg, CExpectChooser>
{
public:
    // answer gets the dialog each time the expected modal is invoked, and what it returns becomes
    // the dialog's result.
    explicit CExpectChooser(std::function<int(CPageSetupSelectDlg*)> answer) : m_answer(std::move(answer)) {}

protected:
    int OnInvoked(CPageSetupSelectDlg* dialog) const override { return m_answer(dialog); }

private:
    std::function<int(CPageSetupSelectDlg*)> m_answer;
};

class CPlotSheetPagesTest : public testing::Test
{
protected:
    // Each test starts on a new registry from CTestEnv.
    void SetUp() override { CTestEnv::NewRegistry(); }
    void TearDown() override
    {
        // The chooser answers capture test locals by reference, so they are cleared before those
        // locals go out of scope.
        CQEXIconFileDlg::SetTestAnswer(nullptr);
        CFolderBrowser::SetTestAnswer(nullptr);
    }

    // The pages in one sheet under caption, driven by body; TRUE for OK.
    BOOL Show(std::vector<CQEXPropertyPage*> pages, std::function<void(CUIPropertySheet&)> body)
    {
        // The driver runs body on the shown sheet. If body leaves the sheet open, because OK was
        // never pressed or was refused, Cancel closes it so DoUI can return.
        CPageJobSheet sheet(std::move(pages));
        sheet.SetDriver([&](CUIPropertySheet& shown) {
            CScreenShot::Settle();
            body(shown);
            if (shown.GetPageSheet().IsOpen())
                shown.PressCancel();
        });
        // The sheet starts from Values(), whose entries point into m_values. Tests therefore read
        // the results from m_values after Show returns.
        return sheet.DoUI(L"批量处理", m_values.Values());
    }

    void NamingDefaults(NR::Kind kind)
    {
        // Defaults fills only names not set yet. Plot alone gets kToFile and Export alone gets
        // kFileType, matching the controls only those pages have.
        m_values.Defaults({&NR::kIndexType, &NR::kFileTitle, &NR::kFilePath});
        if (kind == NR::Plot)
            m_values.Defaults({&NR::kToFile});
        if (kind == NR::Export)
            m_values.Defaults({&NR::kFileType});
    }

    static void ExpectNameControls(CQEXPropertyPage& page, bool enabled, const char* after)
    {
        // Failures are labelled with the step they follow.
        SCOPED_TRACE(after);
        for (int id : kNameControls)
        {
            // A missing control ends this helper, and the streamed id tells which control it was.
            ASSERT_NE(U::Control(page, id), nullptr) << id;
            EXPECT_EQ(U::Control(page, id)->IsEnabled(), enabled) << id;
        }
    }

    // Looped tests replace this with a fresh CSheetValues for each case, because Defaults would
    // keep the previous case's values.
    CSheetValues m_values;
};
}

// Each naming page: its tab, ids, texts, items and tips; mode 1 disables
// the name controls and mode 0 enables them again; on the plot page the
// switch to files rules the radios and the names.
TEST_F(CPlotSheetPagesTest, TheNamingPagesShowTheirTextsAndEnableByModeAndSwitch)
{
    // shots[kind] names both the trace and the picture of each case.
    const char* shots[] = {"naming-split", "naming-export", "naming-plot"};
    for (NR::Kind kind : {NR::Split, NR::Export, NR::Plot})
    {
        SCOPED_TRACE(shots[kind]);
        // Fresh values, so the previous page's values don't carry into this one.
        m_values = CSheetValues();
        NamingDefaults(kind);
        // A non-default folder, so the path edit has a value that can be checked. On the plot
        // page, kToFile 1 makes the name controls start enabled.
        m_values.Set(NR::kFilePath, L"/tmp/输出");
        if (kind == NR::Plot)
            m_values.Set(NR::kToFile, 1);
        auto page = MakeNamingPage(kind);
        const NR::Texts& texts = NR::For(kind);
        Show({page.get()}, [&](CUIPropertySheet& sheet) {
            EXPECT_EQ(sheet.GetNotebook()->GetPageText(0), texts.caption);
            EXPECT_EQ(U::Control<wxRadioButton>(*page, NR::IDC_COMMON)->GetLabel(), texts.radios[0]);
            EXPECT_EQ(U::Control<wxRadioButton>(*page, NR::IDC_SEPARATE)->GetLabel(), texts.radios[1]);
            EXPECT_FALSE(U::Control(*page, NR::IDC_NO_MODE)->IsShown());
            EXPECT_EQ(U::Control<wxStaticText>(*page, NR::IDC_TITLE_LABEL)->GetLabel(), wxS("文件名称："));
            EXPECT_EQ(U::Control<wxStaticText>(*page, NR::IDC_PATH_LABEL)->GetLabel(), wxS("文件路径："));
            EXPECT_EQ(U::Control<wxStaticText>(*page, NR::IDC_TITLE_HINT)->GetLabel(), wxS("（序号用*表示）"));
            EXPECT_EQ(U::Control<wxButton>(*page, NR::IDC_BROWSE)->GetLabel(), wxS("路径"));
            // The title is never set here, so the edit shows kFileTitle's default.
            EXPECT_EQ(U::Control<wxTextCtrl>(*page, NR::IDC_TITLE)->GetValue(), wxS("QEX_*"));
            EXPECT_EQ(U::Control<wxTextCtrl>(*page, NR::IDC_PATH)->GetValue(), wxS("/tmp/输出"));
            EXPECT_EQ(U::Control(*page, NR::IDC_TO_FILE) != nullptr, kind == NR::Plot);
            EXPECT_EQ(U::Control(*page, NR::IDC_FILE_TYPE) != nullptr, kind == NR::Export);
            if (kind == NR::Export)
            {
                auto* types = U::Control<wxChoice>(*page, NR::IDC_FILE_TYPE);
                // Eight types, so index 7 is the last one. Selection 0 comes from the defaulted
                // kFileType.
                ASSERT_EQ(types->GetCount(), 8u);
                EXPECT_EQ(types->GetString(7), wxS("块 (*.dwg)"));
                EXPECT_EQ(types->GetSelection(), 0);
                U::ExpectTip(*page, NR::IDC_FILE_TYPE, NR::kFileTypeTip.text);
            }
            for (const NR::Tip& tip : texts.tips)
                U::ExpectTip(*page, tip.id, tip.text);
            U::ExpectLabelsFit(page->GetPageWindow());
            EXPECT_FALSE(CScreenShot::Save(sheet, shots[kind]).empty());

            // The order matters: enabled at the start, disabled after the separate radio (mode 1),
            // and enabled again after the common one.
            ExpectNameControls(*page, true, "mode 0");
            U::Click(U::Control(*page, NR::IDC_SEPARATE));
            ExpectNameControls(*page, false, "mode 1 clicked");
            U::Click(U::Control(*page, NR::IDC_COMMON));
            ExpectNameControls(*page, true, "mode 0 clicked");
            if (kind == NR::Plot)
            {
                U::ExpectTip(*page, NR::IDC_TO_FILE, NR::kToFileTip.text);
                EXPECT_EQ(U::Control<wxCheckBox>(*page, NR::IDC_TO_FILE)->GetLabel(),
                          wxS("打印到文件（仅生成*.plt文件）"));
                // The click clears the 1 set above, sending output to the printer. The name
                // controls and both mode radios then go disabled.
                U::Click(U::Control(*page, NR::IDC_TO_FILE));
                ExpectNameControls(*page, false, "to the printer");
                EXPECT_FALSE(U::Control(*page, NR::IDC_COMMON)->IsEnabled());
                EXPECT_FALSE(U::Control(*page, NR::IDC_SEPARATE)->IsEnabled());
                EXPECT_FALSE(CScreenShot::Save(sheet, "naming-plot-printer").empty());
            }
        });
    }
}

// OK in mode 0 refuses a title without "*", an empty folder and one the
// command could not use, each under the page's caption; beside the
// drawings and plotting to the printer it takes anything, and the sheet
// hands back what the page shows.
TEST_F(CPlotSheetPagesTest, TheNamingPagesRefuseWhatCannotNameAFileAndTakeTheRest)
{
    struct Case
    {
        NR::Kind kind;
        int toFile;
        int indexType;
        const wchar_t* title;
        const wchar_t* folder;
        const wchar_t* caption;   // null: taken
    } cases[] = {
        {NR::Split, 0, 0, L"QEX", L"/out", NR::kNamingCaption},
        {NR::Export, 0, 0, L"QEX_*", L"", NR::kPathCaption},
        {NR::Plot, 1, 0, L"QEX_*", L"C:\\QEXPlot", NR::kPathCaption},
        {NR::Export, 0, 1, L"", L"", nullptr},
        {NR::Plot, 0, 0, L"", L"", nullptr},
        {NR::Split, 0, 0, L"A*-*", L"/out", nullptr},
    };
    // In order, the cases are: a title with no "*", an empty folder, and a folder the plot command
    // refuses, each refused. Then mode 1 with nothing filled in, plot to the printer with nothing,
    // and a title with two "*", each accepted.
    for (const Case& c : cases)
    {
        // The trace shows kind, mode and title, since several cases share a kind.
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.indexType << " " << c.title);
        m_values = CSheetValues();
        NamingDefaults(c.kind);
        if (c.kind == NR::Plot)
            m_values.Set(NR::kToFile, c.toFile);
        m_values.Set(NR::kIndexType, c.indexType);
        m_values.Set(NR::kFileTitle, c.title);
        m_values.Set(NR::kFilePath, c.folder);
        auto page = MakeNamingPage(c.kind);
        const BOOL ok = Show({page.get()}, [&](CUIPropertySheet& sheet) {
            if (!c.caption)
            {
                EXPECT_TRUE(U::PressOK(sheet));
                return;
            }
            // The refusal box is answered with OK and the sheet must stay open. The driver's
            // Cancel then closes it, so ok is FALSE.
            const CRefusal seen = U::PressOKRefused(sheet);
            EXPECT_EQ(seen.caption, c.caption);
            EXPECT_TRUE(seen.style & wxICON_INFORMATION);
            EXPECT_TRUE(sheet.GetPageSheet().IsOpen());
        });
        // ok must be TRUE exactly for the accepted cases.
        EXPECT_EQ(ok, c.caption == nullptr);
        // Either way the title reads as it was set.
        EXPECT_EQ(m_values.Text(NR::kFileTitle), c.title);
    }
}

// "路径" puts the chosen folder in the edit and OK hands it back; a folder
// the profile could not keep whole is refused and the edit keeps its text.
TEST_F(CPlotSheetPagesTest, TheFolderChooserSetsTheFolderUnlessItIsTooLong)
{
    // Only the export naming page is shown here.
    NamingDefaults(NR::Export);
    m_values.Set(NR::kFilePath, L"/old");
    // The chooser takes only folders that are there.
    const std::string root = CTestEnv::NewFolder("folders");
    // The folder is root plus 1 + 200 + 1 + 100 characters, so at least 302, above the 259 in the
    // refusal message.
    const std::string longFolder = root + "/" + std::string(200, 'd') + "/" + std::string(100, 'e');
    const std::string chosen = root + "/新/输出";
    std::filesystem::create_directories(longFolder);
    std::filesystem::create_directories(chosen);
    // The browser answer captures answer by reference, so changing it later changes the next
    // choice without setting a new answer.
    std::wstring answer = CFilePath::FromNative(longFolder);
    wxString shownTitle;
    // Records the chooser's title, hands back answer as the chosen folder, and reports a choice
    // made.
    CFolderBrowser::SetTestAnswer([&](const wxString& title, wxString& folder) {
        shownTitle = title;
        folder = answer;
        return true;
    });
    CBatExportPage3 page;
    const BOOL ok = Show({&page}, [&](CUIPropertySheet& sheet) {
        CRefusal seen;
        // The Browse click must raise a message box, which CExpectRefusal answers and records in
        // seen.
        wxTEST_DIALOG(U::Click(U::Control(page, NR::IDC_BROWSE)), CExpectRefusal(seen));
        EXPECT_EQ(shownTitle, wxS("选择输出文件目录"));
        EXPECT_EQ(seen.message, wxS("文件路径超过259个字符，请重新选择文件目录！"));
        EXPECT_EQ(U::Control<wxTextCtrl>(page, NR::IDC_PATH)->GetValue(), wxS("/old"));
        // Dropped from the file manager, the same folder is refused too.
        CRefusal dropped;
        // OnDropFiles is called directly on the CDropEdit, as a drop would call it. It returns
        // false for a refused folder.
        wxTEST_DIALOG(
            {
                auto* edit = U::Control<CDropEdit>(page, NR::IDC_PATH);
                ASSERT_NE(edit, nullptr);
                wxArrayString files;
                files.Add(wxString::FromUTF8(longFolder));
                EXPECT_FALSE(edit->OnDropFiles(files));
                CScreenShot::Settle();
            },
            CExpectRefusal(dropped));
        // The drop's message must match NR::kLongFolder exactly.
        EXPECT_EQ(dropped.message, NR::kLongFolder);
        EXPECT_EQ(U::Control<wxTextCtrl>(page, NR::IDC_PATH)->GetValue(), wxS("/old"));
        // A short folder that exists, so the second Browse is taken.
        answer = CFilePath::FromNative(chosen);
        U::Click(U::Control(page, NR::IDC_BROWSE));
        EXPECT_EQ(U::Control<wxTextCtrl>(page, NR::IDC_PATH)->GetValue(), answer);
        EXPECT_TRUE(U::PressOK(sheet));
    });
    EXPECT_TRUE(ok);
    // OK hands back the chosen folder in its FromNative form.
    EXPECT_EQ(m_values.Text(NR::kFilePath), CFilePath::FromNative(chosen));
}

// The saved defaults show in all three combos with their ASCII comma,
// unlike the offered item; a cleared combo hands back an empty template.
TEST_F(CPlotSheetPagesTest, TheSheetCountPageShowsTheDefaultsAndTakesAnEmptyTemplate)
{
    // kTemplates has at least three entries, each read below by index.
    for (const CTotalInfoPageRules::Template& line : CTotalInfoPageRules::kTemplates)
        m_values.Defaults({line.field});
    CTotalFileInfoPage page;
    const BOOL ok = Show({&page}, [&](CUIPropertySheet& sheet) {
        EXPECT_EQ(sheet.GetNotebook()->GetPageText(0), wxS("信息格式"));
        // Only the second and third combos offer a fifth item.
        const wchar_t* extra[] = {nullptr, L"[TS]", L"[TS]～[TE]"};
        for (size_t i = 0; i < 3; ++i)
        {
            const CTotalInfoPageRules::Template& line = CTotalInfoPageRules::kTemplates[i];
            auto* combo = U::Control<wxComboBox>(page, line.id);
            ASSERT_NE(combo, nullptr) << line.id;
            // The default shown is the stored text, with an ASCII comma, not item 3.
            EXPECT_EQ(combo->GetValue(), wxS("共[N]页,累计[TE]页"));
            EXPECT_EQ(combo->GetCount(), extra[i] ? 5u : 4u);
            EXPECT_EQ(combo->GetString(3), wxS("共[N]页，累计[TE]页"));
            if (extra[i])
            {
                EXPECT_EQ(combo->GetString(4), extra[i]);
            }
            U::ExpectTip(page, line.id, line.tip);
        }
        U::ExpectLabelsFit(page.GetPageWindow());
        EXPECT_FALSE(CScreenShot::Save(sheet, "sheet-count").empty());
        // Clearing IDC_MORE empties the third template's value, checked after OK.
        U::Type(U::Control(page, CTotalInfoPageRules::IDC_MORE), wxEmptyString);
        EXPECT_TRUE(U::PressOK(sheet));
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(m_values.Text(*CTotalInfoPageRules::kTemplates[2].field), L"");
    // The first template keeps its default.
    EXPECT_EQ(m_values.Text(*CTotalInfoPageRules::kTemplates[0].field), L"共[N]页,累计[TE]页");
}

namespace
{
class CPageSetupPageTest : public CPlotSheetPagesTest
{
protected:
    void SetUp() override
    {
        CPlotSheetPagesTest::SetUp();
        // After the base SetUp, every kPlotRows field has its default, so each page setup test
        // starts with a full set.
        for (const CProfileField& field : kPlotRows)
            m_values.Defaults({&field});
    }
};
}

// The scale item follows MM and PicUnit; the ratio edits are enabled only
// in mode 3 with "自定义", and choosing a ratio sets them.
TEST_F(CPageSetupPageTest, TheScaleListFollowsTheRatioAndRulesItsEdits)
{
    struct Case
    {
        const wchar_t* mm;
        const wchar_t* unit;
        int type;
        int item;
        bool edits;
    } cases[] = {
        {L"1", L"50", 3, 11, false},
        {L"3", L"7", 3, PS::kCustomScale, true},
        {L"0", L"9", 3, PS::kFitScale, false},
        {L"3", L"7", 2, PS::kCustomScale, false},
    };
    // 1:50 shows item 11 with the edits off. 3:7 has no item, so it is custom, and the edits are
    // on in mode 3 but off in mode 2. 0:9 is fit scale with both edits showing 0.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mm << ":" << c.unit << " mode " << c.type);
        m_values.Set(PS::kMM, c.mm);
        m_values.Set(PS::kPicUnit, c.unit);
        m_values.Set(PS::kPageType, c.type);
        CBatPlotPage2 page;
        // Nothing presses OK, so the driver cancels and the result is ignored.
        Show({&page}, [&](CUIPropertySheet&) {
            EXPECT_EQ(U::Control<wxChoice>(page, PS::IDC_SCALE)->GetSelection(), c.item);
            // Fit scale shows 0 in both edits, whatever the profile holds.
            EXPECT_EQ(U::Control<wxTextCtrl>(page, PS::IDC_MM)->GetValue(), c.item == PS::kFitScale ? L"0" : c.mm);
            EXPECT_EQ(U::Control<wxTextCtrl>(page, PS::IDC_UNIT)->GetValue(), c.item == PS::kFitScale ? L"0" : c.unit);
            EXPECT_EQ(U::Control(page, PS::IDC_MM)->IsEnabled(), c.edits);
            EXPECT_EQ(U::Control(page, PS::IDC_UNIT)->IsEnabled(), c.edits);
        });
    }
    m_values.Set(PS::kMM, L"3");
    m_values.Set(PS::kPicUnit, L"7");
    m_values.Set(PS::kPageType, 0);
    CBatPlotPage2 page;
    const BOOL ok = Show({&page}, [&](CUIPropertySheet& sheet) {
        // In mode 0 the scale list is disabled, while device and direction stay enabled.
        EXPECT_FALSE(U::Control(page, PS::IDC_SCALE)->IsEnabled());
        EXPECT_TRUE(U::Control(page, PS::IDC_DEVICE)->IsEnabled());
        EXPECT_TRUE(U::Control(page, PS::IDC_DIRECT)->IsEnabled());
        // IDC_LOCAL is mode 3, which enables the ratio and origin edits.
        U::Click(U::Control(page, PS::IDC_LOCAL));
        EXPECT_TRUE(U::Control(page, PS::IDC_MM)->IsEnabled());
        EXPECT_TRUE(U::Control(page, PS::IDC_OX)->IsEnabled());
        // Item 13 sets the ratio to 2 and 1 and disables the edits.
        U::Choose(U::Control(page, PS::IDC_SCALE), 13);
        EXPECT_FALSE(U::Control(page, PS::IDC_MM)->IsEnabled());
        EXPECT_EQ(U::Control<wxTextCtrl>(page, PS::IDC_MM)->GetValue(), wxS("2"));
        EXPECT_EQ(U::Control<wxTextCtrl>(page, PS::IDC_UNIT)->GetValue(), wxS("1"));
        // Centring disables both origin edits.
        U::Click(U::Control(page, PS::IDC_CENTER));
        EXPECT_FALSE(U::Control(page, PS::IDC_OX)->IsEnabled());
        EXPECT_FALSE(U::Control(page, PS::IDC_OY)->IsEnabled());
        // The keys pass "按图纸空间缩放" on the way, which sets 0 and 0; the
        // ratio is then typed.
        U::Choose(U::Control(page, PS::IDC_SCALE), PS::kCustomScale);
        EXPECT_TRUE(U::Control(page, PS::IDC_MM)->IsEnabled());
        U::Type(U::Control(page, PS::IDC_MM), wxS("2"));
        // No device in the list: the local values cannot be taken.
        const CRefusal seen = U::PressOKRefused(sheet);
        EXPECT_EQ(seen.caption, wxS("没有选择打印设备"));
        // Switching to IDC_LAST (mode 1) lets OK through. The ratio and centring typed in mode 3
        // are still handed back.
        U::Click(U::Control(page, PS::IDC_LAST));
        EXPECT_TRUE(U::PressOK(sheet));
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(m_values.Int(PS::kPageType), 1);
    EXPECT_EQ(m_values.Text(PS::kMM), L"2");
    EXPECT_EQ(m_values.Int(PS::kPCenter), 1);
    // The empty lists keep the job's values.
    EXPECT_EQ(m_values.Text(PS::kDevice), L"无");
    EXPECT_EQ(m_values.Text(PS::kStyleTable), L"acad.ctb");
    EXPECT_EQ(m_values.Text(PS::kPageSize), L"A3");
}

// Texts, ids and tips; mode 2 without a file is refused; "读入" asks for a
// drawing, the chooser offers "缺省" first and its choice is taken.
TEST_F(CPageSetupPageTest, ThePageSetupIsChosenFromADrawing)
{
    // Mode 2 with no file, so the first OK is refused.
    m_values.Set(PS::kPageType, 2);
    m_values.Set(PS::kFileName, L"");
    wxString fileTitle;
    // The file dialog's answer records its message and returns one drawing path with wxID_OK.
    CQEXIconFileDlg::SetTestAnswer([&](CQEXIconFileDlg& dialog, wxArrayString& paths) {
        fileTitle = dialog.GetMessage();
        paths.Add(wxS("/图纸/页面设置.dwg"));
        return wxID_OK;
    });
    CBatPlotPage2 page;
    const BOOL ok = Show({&page}, [&](CUIPropertySheet& sheet) {
        EXPECT_EQ(sheet.GetNotebook()->GetPageText(0), wxS("页面设置"));
        // The radios follow kTypes in order, matching modes 0 to 3.
        const int radios[] = {PS::IDC_DEFAULT, PS::IDC_LAST, PS::IDC_FROM_FILE, PS::IDC_LOCAL};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(U::Control<wxRadioButton>(page, radios[i])->GetLabel(), PS::kTypes[i]);
        EXPECT_TRUE(U::Control<wxRadioButton>(page, PS::IDC_FROM_FILE)->GetValue());
        EXPECT_FALSE(U::Control(page, PS::IDC_LANDSCAPE)->IsShown());
        EXPECT_FALSE(U::Control(page, PS::IDC_PORTRAIT)->IsShown());
        // The file edit is read-only, so the file can only come from "读入".
        EXPECT_FALSE(U::Control<wxTextCtrl>(page, PS::IDC_FILE)->IsEditable());
        EXPECT_EQ(U::Control<wxChoice>(page, PS::IDC_SCALE)->GetCount(), 18u);
        EXPECT_EQ(U::Control<wxChoice>(page, PS::IDC_DIRECT)->GetString(1), wxS("纵向"));
        EXPECT_EQ(U::Control<wxStaticText>(page, PS::IDC_MM_LABEL)->GetLabel(), wxS("毫米 ＝"));
        // Tips of the two hidden orientation controls are skipped.
        for (const PS::Tip& tip : PS::kTips)
            if (tip.id != PS::IDC_LANDSCAPE && tip.id != PS::IDC_PORTRAIT)
            {
                U::ExpectTip(page, tip.id, tip.text);
            }
        U::ExpectLabelsFit(page.GetPageWindow());
        EXPECT_FALSE(CScreenShot::Save(sheet, "page-setup").empty());
        EXPECT_EQ(U::PressOKRefused(sheet).caption, wxS("没有选择页面设置文件"));

        std::vector<wxString> offered;
        // The click first gets the file dialog's answer, then the chooser as a modal, answered
        // here.
        wxTEST_DIALOG(U::Click(U::Control(page, PS::IDC_READ)),
                      CExpectChooser([&](CPageSetupSelectDlg* chooser) {
                          // InitDialog fills the list and Show makes it visible for the picture.
                          chooser->InitDialog();
                          chooser->Show();
                          CScreenShot::Settle();
                          EXPECT_EQ(chooser->GetTitle(), wxS("选择页面设置"));
                          auto* list = dynamic_cast<wxListBox*>(chooser->FindWindow(PS::IDC_SETUP_LIST));
                          EXPECT_NE(list, nullptr);
                          // With no list there is nothing to pick, so the chooser is cancelled.
                          if (!list)
                              return wxID_CANCEL;
                          for (const wxString& item : list->GetStrings())
                              offered.push_back(item);
                          EXPECT_EQ(list->GetSelection(), 0);
                          EXPECT_FALSE(CScreenShot::Save(*chooser, "page-setup-chooser").empty());
                          // The chooser's own OK handling takes the selected item, index 0.
                          wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
                          chooser->ProcessWindowEvent(press);
                          return wxID_OK;
                      }));
        EXPECT_EQ(fileTitle, wxS("选择页面设置文件"));
        // The drawing offers only one name.
        EXPECT_EQ(offered, std::vector<wxString>{wxS("缺省")});
        EXPECT_EQ(U::Control<wxTextCtrl>(page, PS::IDC_SETUP)->GetValue(), wxS("缺省"));
        EXPECT_TRUE(U::PressOK(sheet));
    });
    EXPECT_TRUE(ok);
    // OK hands back both the file and the chosen setup name.
    EXPECT_EQ(m_values.Text(PS::kFileName), L"/图纸/页面设置.dwg");
    EXPECT_EQ(m_values.Text(PS::kPageName), L"缺省");
}

// The page setup chooser shows every name whole, however long.
TEST_F(CPlotSheetPagesTest, ThePageSetupChooserShowsLongNamesWhole)
{
    // Built directly with no parent, and its names set before Create.
    CPageSetupSelectDlg chooser(nullptr);
    chooser.m_names = {L"A1横向出图1比100彩色打印建筑总平面图专用页面设置", L"A3", L"A0 landscape, monochrome, to scale 1:50"};
    ASSERT_TRUE(chooser.Create());
    chooser.InitDialog();
    chooser.Show();
    CScreenShot::SettlePlaced(chooser);
    auto* list = dynamic_cast<wxListBox*>(chooser.FindWindow(PS::IDC_SETUP_LIST));
    ASSERT_NE(list, nullptr);
    for (const std::wstring& name : chooser.m_names)
        EXPECT_LE(list->GetTextExtent(name).x + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, list),
                  list->GetClientSize().x)
            << name;
    EXPECT_TRUE(chooser.HasFlag(wxRESIZE_BORDER));
    EXPECT_FALSE(CScreenShot::Save(chooser, "page-setup-chooser-long").empty());
    // Created here outside any sheet, so it is destroyed here.
    chooser.Destroy();
}

// An index a hand-edited profile put outside its list shows as the nearest
// item and comes back as it.
TEST_F(CPlotSheetPagesTest, AStoredIndexOutsideItsListIsTheNearestItem)
{
    // Index 9 in the 8 file types shows as 7 and -3 as 0. For direction, -2 shows as 0 and 5 as 1,
    // the last item.
    struct Case
    {
        int fileType;
        int direct;
        int shownType;
        int shownDirect;
    } cases[] = {{9, -3, 7, 0}, {-2, 5, 0, 1}};
    for (const Case& c : cases)
    {
        m_values = CSheetValues();
        NamingDefaults(NR::Export);
        for (const CProfileField& field : kPlotRows)
            m_values.Defaults({&field});
        m_values.Set(NR::kFileType, c.fileType);
        m_values.Set(PS::kDirect, c.direct);
        m_values.Set(PS::kPageType, 1);
        CBatExportPage3 naming;
        CBatPlotPage2 setup;
        const BOOL ok = Show({&naming, &setup}, [&](CUIPropertySheet& sheet) {
            EXPECT_EQ(U::Control<wxChoice>(naming, NR::IDC_FILE_TYPE)->GetSelection(), c.shownType);
            // The setup page is brought to the front before its list is read, and SelectPage must
            // succeed.
            ASSERT_TRUE(sheet.SelectPage(1));
            CScreenShot::Settle();
            EXPECT_EQ(U::Control<wxChoice>(setup, PS::IDC_DIRECT)->GetSelection(), c.shownDirect);
            EXPECT_TRUE(U::PressOK(sheet));
        });
        EXPECT_TRUE(ok);
        // OK hands back the shown, nearest index, not the stored one.
        EXPECT_EQ(m_values.Int(NR::kFileType), c.shownType);
        EXPECT_EQ(m_values.Int(PS::kDirect), c.shownDirect);
    }
}
