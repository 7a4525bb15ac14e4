// "增加文件序号" as the user runs it from the launcher, before the main
// window exists: the numbering dialog of real widgets, the question of a
// real message box, the renames over a folder where a real cadhost holds
// one of the drawings open. The host is connected but never asked for.
#include "CJobHostTest.h"
#include "CScreenShot.h"

#include <jobs/CAppParam.h>
#include <jobsui/CDialogPrompter.h>
#include <jobs/CFileNumberJob.h>
#include <jobsui/CFileNumberSheet.h>
#include <jobsui/CJobCatalog.h>
#include <jobsui/CJobLaunchView.h>
#include <jobsui/CJobLauncher.h>
#include <pages/CFileNumberDlg.h>

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

namespace
{
// The list view before the main window: it is never asked anything for
// this operation, and says so when it is.
class CUnaskedLaunchView : public CJobLaunchView
{
public:
    BOOL IsAcadReady() const override
    {
        ++m_nAsked;
        return FALSE;
    }
    BOOL ConfirmBackup(const std::wstring&) override { return ++m_nAsked, FALSE; }
    BOOL CheckEmptyList() override { return ++m_nAsked, FALSE; }
    void ShowStepHint(const std::wstring&) override { ++m_nAsked; }

    // Mutable so that the const IsAcadReady can count as well.
    mutable int m_nAsked = 0;
};

// The job the catalogue makes, with the file system's seam: another
// process makes a target between the check and the rename.
class CRacedNumberJob : public CFileNumberJob
{
public:
    // Has the shape the catalogue's make takes, so a copied catalogue row can swap it in for the
    // real job.
    static std::unique_ptr<CBatchJob> Make() { return std::make_unique<CRacedNumberJob>(); }
    // Static because the launcher, not the test, constructs the job; the test reaches the running
    // job only through this hook.
    static std::function<void(const std::wstring&)> s_onRename;

protected:
    void BeforeRename(const std::wstring&, const std::wstring& to) override
    {
        if (s_onRename)
            s_onRename(to);
    }
};
// Starts empty; SetUp and TearDown set it back to empty around each test.
std::function<void(const std::wstring&)> CRacedNumberJob::s_onRename;

// The question box, answered with code; its caption, text and style noted.
class ExpectQuestion : public wxExpectModalBase<wxMessageDialog, ExpectQuestion>
{
public:
    // The notes are held by pointer, so the vector must outlive the expectation.
    ExpectQuestion(int code, std::vector<wxString>& notes) : m_code(code), m_notes(&notes) {}

protected:
    int OnInvoked(wxMessageDialog* box) const override
    {
        // Notes "caption: text" and adds " (?, 否)" only when the box has the question icon, Yes/No
        // buttons and No as default. Returning m_code answers the box without it waiting for a
        // person.
        const long style = box->GetMessageDialogStyle();
        m_notes->push_back(box->GetTitle() + wxS(": ") + box->GetMessage() +
                           ((style & wxICON_QUESTION) && (style & wxYES_NO) && (style & wxNO_DEFAULT)
                                ? wxS(" (?, 否)")
                                : wxS("")));
        return m_code;
    }

private:
    int m_code;
    std::vector<wxString>* m_notes;
};

void Settle(int rounds = 20)
{
    CScreenShot::Settle(rounds);
}

void Choose(wxWindow* control, int item)
{
    ASSERT_NE(control, nullptr);
    dynamic_cast<wxItemContainer*>(control)->SetSelection(item);
    wxCommandEvent event(dynamic_cast<wxComboBox*>(control) ? wxEVT_COMBOBOX : wxEVT_CHOICE, control->GetId());
    event.SetInt(item);
    event.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(event);
}

void Click(wxWindow* button)
{
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->IsShownOnScreen());
    wxUIActionSimulator sim;
    const wxRect rect = button->GetScreenRect();
    sim.MouseMove(rect.GetLeft() + rect.GetWidth() / 2, rect.GetTop() + rect.GetHeight() / 2);
    Settle(5);
    sim.MouseClick();
    Settle();
}

class FileNumberHostTest : public CJobHostTest
{
protected:
    void SetUp() override
    {
        // A new data folder per test, so nothing a previous test wrote there is read back.
        CJobHostTest::SetUp();
        ::setenv("XDG_DATA_HOME", CTestEnv::NewFolder("data").c_str(), 1);
        // The same list serves as both the files and the entries, so the renamed names the job
        // writes back are what Names reads.
        m_launcher.m_pLaunchView = &m_view;
        m_launcher.m_pAcadApp = &m_app;
        m_launcher.m_pFiles = &m_files;
        m_launcher.m_pEntries = &m_files;
        m_launcher.m_pView = &m_fakes.m_sink;
        m_launcher.m_pProgress = &m_fakes.m_progress;
        m_launcher.m_pPrompter = &m_prompter;
        m_launcher.m_pSheet = &m_sheet;
        // Cleared so that a racing hook from an earlier test cannot fire, since it captures that
        // test's fixture.
        CRacedNumberJob::s_onRename = nullptr;
    }

    void TearDown() override
    {
        CRacedNumberJob::s_onRename = nullptr;
        CJobHostTest::TearDown();
    }

    // A drawing of the list whose line makes its bytes its own.
    void AddDrawing(const std::wstring& name, double size)
    {
        CAcDbFixture::Drawing d;
        // The line ends at (size, size/2), so each size gives different bytes. m_bytes keeps the
        // originals to compare after the rename.
        d.model = CAcDbFixture::Line(0, 0, size, size / 2);
        m_bytes[name] = CAcDbFixture::R2000(d);
        Write(name, m_bytes[name]);
        m_files.emplace_back(m_strFolder, name);
    }

    std::string Bytes(const std::wstring& name) const { return CTestEnv::ReadFile(CFilePath::Native(Path(name))); }
    // The folder's names in byte order, one a line.
    std::string Listing() const
    {
        std::vector<std::string> names;
        // Sorted as bytes: "B.dxf" comes before "[01]A.dxf" since 'B' is 0x42 and '[' is 0x5B, and
        // UTF-8 Chinese names come after both.
        for (const auto& item : std::filesystem::directory_iterator(CFilePath::Native(m_strFolder)))
            names.push_back(item.path().filename().string());
        std::sort(names.begin(), names.end());
        std::string listing;
        for (const std::string& name : names)
            listing += name + "\n";
        return listing;
    }

    std::vector<std::wstring> Names() const
    {
        std::vector<std::wstring> names;
        for (const CFileEntry& entry : m_files)
            names.push_back(entry.m_strName);
        return names;
    }

    // The profile's value, "(none)" when it was never written.
    static std::wstring Stored(const std::wstring& name)
    {
        CAppParam profile;
        // Reads under the operation's command name. "(none)" and -99 tell a value never written
        // apart from one written empty or 0, as NVal is written "".
        profile.SetCommandName(L"QUT_ZJWJXH");
        std::wstring text = L"(none)";
        profile.ReadString(name, text, L"(none)");
        return text;
    }
    static int StoredInt(const std::wstring& name)
    {
        CAppParam profile;
        profile.SetCommandName(L"QUT_ZJWJXH");
        int value = -99;
        profile.ReadInt(name, value, -99);
        return value;
    }

    // The user's "[*]", "1" and two digits, with the preview checked and
    // the dialog's picture kept, then the button pressed.
    CFileNumberSheet::Driver PickAndPress(int button)
    {
        return [this, button](CFileNumberDlg& dialog) {
            // Runs inside the dialog. The first file A.dxf previews as "0A.dxf"; picking item 2, 1
            // and 1 of template, start and width gives "[01]A.dxf". The screenshot is kept for the
            // Probe at the end.
            Settle();
            EXPECT_EQ(dialog.GetTitle(), wxS("增加文件序号"));
            auto* preview = dynamic_cast<wxStaticText*>(dialog.FindWindow(CFileNumberDlg::IDC_PREVIEW));
            ASSERT_NE(preview, nullptr);
            EXPECT_EQ(preview->GetLabel(), wxS("0A.dxf"));
            Choose(dialog.FindWindow(CFileNumberDlg::IDC_TEMPLATE), 2);
            Choose(dialog.FindWindow(CFileNumberDlg::IDC_START), 1);
            Choose(dialog.FindWindow(CFileNumberDlg::IDC_WIDTH), 1);
            EXPECT_EQ(preview->GetLabel(), wxS("[01]A.dxf"));
            m_strShot = CScreenShot::Save(dialog, "CFileNumberDlg-launched");
            Click(dialog.FindWindow(button));
        };
    }

    // Launch(32813), or the row given.
    BOOL Launch(int button, int answer, const CJobCatalog::Entry* entry = nullptr)
    {
        m_sheet.SetDriver(PickAndPress(button));
        m_questions.clear();
        BOOL launched = FALSE;
        // Only OK leads to the question, so only then is one box expected and answered. On Cancel
        // the hook expects nothing, so any box raised fails.
        if (button == wxID_OK)
        {
            wxTEST_DIALOG(launched = Start(entry), ExpectQuestion(answer, m_questions));
        }
        else
        {
            wxTestingModalHook hook(__FILE__, __LINE__, "Launch");
            launched = Start(entry);
            hook.CheckUnmetExpectations();
        }
        return launched;
    }

    // Without a row given, launches by the id the catalogue finds the operation under.
    BOOL Start(const CJobCatalog::Entry* entry) { return entry ? m_launcher.Launch(*entry) : m_launcher.Launch(32813); }

    CUnaskedLaunchView m_view;
    CDialogPrompter m_prompter{nullptr};
    CFileNumberSheet m_sheet;
    CJobLauncher m_launcher;
    std::map<std::wstring, std::string> m_bytes;
    std::vector<wxString> m_questions;
    std::string m_strShot;
};

// Caption, text and the flag suffix, in the form ExpectQuestion notes them.
const wxString kQuestion =
    wxS("确认继续: 确实需要批量修改文件名称，在文件名称中增加序号吗（强烈建议修改前备份）？ (?, 否)");
}

TEST_F(FileNumberHostTest, YesRenamesWhatItMayAndLeavesTheRestWhole)
{
    AddDrawing(L"A.dxf", 10);
    AddDrawing(L"图纸A-01.dxf", 20);
    // A list entry with no file on disk gives 找不到文件.
    m_files.emplace_back(m_strFolder, L"缺少.dxf");
    AddDrawing(L"打开.dxf", 30);
    AddDrawing(L"只读.dxf", 40);
    ASSERT_EQ(::chmod(CFilePath::Native(Path(L"只读.dxf")).c_str(), 0444), 0);
    AddDrawing(L"占用.dxf", 50);
    Write(L"[06]占用.dxf", "already there");
    AddDrawing(L"后来.dxf", 60);
    AddDrawing(L"B.dxf", 70);
    // The host holds the drawing it has open.
    AcadDocument open = m_app.GetDocuments().Open(Path(L"打开.dxf"), CAutoValue(0));
    ASSERT_FALSE(open.IsNull());
    // Makes the target only for 后来's rename, after the job's check, so its row is 目标文件存在 and the
    // stranger's file survives.
    CRacedNumberJob::s_onRename = [this](const std::wstring& to) {
        if (to == Path(L"[07]后来.dxf"))
            Write(L"[07]后来.dxf", "made after the check");
    };
    const std::string before = Listing();

    // The catalogue's row, with only the job's seam added.
    ASSERT_NE(CJobCatalog::Find(32813), nullptr);
    // A copy of the catalogue's row with only make replaced.
    CJobCatalog::Entry raced = *CJobCatalog::Find(32813);
    raced.make = &CRacedNumberJob::Make;
    ASSERT_TRUE(Launch(wxID_OK, wxID_YES, &raced));

    EXPECT_EQ(m_view.m_nAsked, 0);
    EXPECT_EQ(m_questions, std::vector<wxString>{kQuestion});
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{3, L"文件改名成功"},
                                                      {3, L"文件改名成功"},
                                                      {2, L"找不到文件"},
                                                      {2, L"文件正在使用"},
                                                      {2, L"文件正在使用"},
                                                      {2, L"目标文件存在"},
                                                      {2, L"目标文件存在"},
                                                      {3, L"文件改名成功"}}));
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"[01]A.dxf", L"[02]图纸A-01.dxf", L"缺少.dxf", L"打开.dxf",
                                                  L"只读.dxf", L"占用.dxf", L"后来.dxf", L"[08]B.dxf"}));
    EXPECT_TRUE(Bytes(L"[01]A.dxf") == m_bytes[L"A.dxf"]) << "changed";
    EXPECT_TRUE(Bytes(L"[02]图纸A-01.dxf") == m_bytes[L"图纸A-01.dxf"]) << "changed";
    EXPECT_TRUE(Bytes(L"[08]B.dxf") == m_bytes[L"B.dxf"]) << "changed";
    for (const wchar_t* kept : {L"打开.dxf", L"只读.dxf", L"占用.dxf", L"后来.dxf"})
        EXPECT_TRUE(Bytes(kept) == m_bytes[kept]) << CCodePage::Utf8(kept);
    EXPECT_EQ(Bytes(L"[06]占用.dxf"), "already there");
    EXPECT_EQ(Bytes(L"[07]后来.dxf"), "made after the check");
    // The full listing shows that no stray or half-renamed file was left.
    EXPECT_EQ(Listing(), "[01]A.dxf\n[02]图纸A-01.dxf\n[06]占用.dxf\n[07]后来.dxf\n[08]B.dxf\n占用.dxf\n"
                         "只读.dxf\n后来.dxf\n打开.dxf\n")
        << before;
    EXPECT_EQ(Audit({L"[01]A.dxf", L"[02]图纸A-01.dxf", L"[08]B.dxf"}),
              (std::vector<std::string>{"[01]A.dxf OK 0 ", "[02]图纸A-01.dxf OK 0 ", "[08]B.dxf OK 0 "}));

    EXPECT_EQ(StoredInt(L"Type"), 0);
    EXPECT_EQ(Stored(L"Temp"), L"[*]");
    // Width item 1 is stored as Len 1, and start item 1 as "1"; Sample is never written.
    EXPECT_EQ(StoredInt(L"Len"), 1);
    EXPECT_EQ(Stored(L"Start"), L"1");
    EXPECT_EQ(StoredInt(L"PDType"), 0);
    EXPECT_EQ(Stored(L"NVal"), L"");
    EXPECT_EQ(Stored(L"Sample"), L"(none)");

    // The host still has its drawing, and was sent nothing.
    EXPECT_EQ(m_app.GetDocuments().GetCount(), 1);
    // More than ten colours means the dialog was really drawn, not a blank window.
    EXPECT_EQ(CScreenShot::Probe(m_strShot, "print(len(im.getcolors(1 << 20)) > 10)"), "True\n");
}

// Cancel in the dialog, or No to the question: nothing renamed, nothing
// written, no row touched.
TEST_F(FileNumberHostTest, CancelOrNoChangesNothing)
{
    AddDrawing(L"A.dxf", 10);
    AddDrawing(L"图纸A-01.dxf", 20);
    const std::string before = Listing();
    const struct
    {
        const char* name;
        int button;
        int answer;
        // Cancel raises no question; OK then No raises one.
        size_t questions;
    } cases[] = {
        {"cancel", wxID_CANCEL, wxID_NO, 0},
        {"no", wxID_OK, wxID_NO, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The launch reports TRUE either way; only the files and the store show that nothing ran.
        EXPECT_TRUE(Launch(c.button, c.answer));
        EXPECT_EQ(m_questions.size(), c.questions);
        EXPECT_EQ(Listing(), before);
        EXPECT_TRUE(Bytes(L"A.dxf") == m_bytes[L"A.dxf"]) << "changed";
        EXPECT_EQ(Names(), (std::vector<std::wstring>{L"A.dxf", L"图纸A-01.dxf"}));
        // Nothing is written to the profile.
        for (const wchar_t* name : {L"Type", L"Temp", L"Len", L"Start", L"PDType", L"NVal", L"Sample"})
            EXPECT_EQ(Stored(name), L"(none)") << CCodePage::Utf8(name);
        EXPECT_TRUE(m_fakes.m_sink.m_lines.empty());
        // No rows were written and the progress was never shown.
        EXPECT_FALSE(m_fakes.m_progress.m_bShown);
    }
    EXPECT_EQ(m_view.m_nAsked, 0);
}

// A stop in the progress dialog: the rows not reached stay at 0, their
// files as they were.
TEST_F(FileNumberHostTest, AStopLeavesLaterRowsAtZero)
{
    AddDrawing(L"A.dxf", 10);
    AddDrawing(L"图纸A-01.dxf", 20);
    AddDrawing(L"B.dxf", 30);
    // Stops after the first row: only A.dxf is renamed.
    m_fakes.m_progress.m_nStopAt = 1;
    ASSERT_TRUE(Launch(wxID_OK, wxID_YES));
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{3, L"文件改名成功"}}));
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"[01]A.dxf", L"图纸A-01.dxf", L"B.dxf"}));
    // In byte order "B.dxf" sorts first; the unreached files keep their names and bytes.
    EXPECT_EQ(Listing(), "B.dxf\n[01]A.dxf\n图纸A-01.dxf\n");
    EXPECT_TRUE(Bytes(L"图纸A-01.dxf") == m_bytes[L"图纸A-01.dxf"]) << "changed";
    EXPECT_TRUE(Bytes(L"B.dxf") == m_bytes[L"B.dxf"]) << "changed";
}

// An empty list: the launcher's own message, no dialog, no question.
TEST_F(FileNumberHostTest, AnEmptyListIsRefusedBeforeAnyDialog)
{
    std::vector<wxString> notes;
    BOOL launched = TRUE;
    // No files were added, so the launcher refuses with its own box, answered OK. Its note has no
    // " (?, 否)" since it is not a Yes/No question.
    wxTEST_DIALOG(launched = m_launcher.Launch(32813), ExpectQuestion(wxID_OK, notes));
    EXPECT_FALSE(launched);
    EXPECT_EQ(notes, std::vector<wxString>{wxS("无法继续: 当前文件列表为空，不能继续执行操作。")});
    EXPECT_EQ(m_view.m_nAsked, 0);
}
