// "运行指定命令" as the user runs it: the run-command dialog of real widgets,
// clicked and typed, then the run over a real cadhost with the real
// plug-in. Every refusal says why and leaves the profile and the drawings
// as they were.
#include "CJobHostTest.h"

#include <jobs/CAppParam.h>
#include <jobs/CJobRowSink.h>
#include <jobs/CRunCmdJob.h>
#include <jobsui/CRunCommandSheet.h>
#include <pages/CRunCommandDlg.h>
#include <kit/CQEXIconFileDlg.h>

#include <wx/clipbrd.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cstdlib>
#include <map>

namespace
{
// Twenty rounds of yielding with 10 ms sleeps, so shown windows and simulated input have been
// handled before the next step.
void Settle(int rounds = 20)
{
    for (int i = 0; i < rounds; ++i)
    {
        wxYield();
        wxMilliSleep(10);
    }
}

void Click(wxWindow& dialog, int id)
{
    wxWindow* control = dialog.FindWindow(id);
    ASSERT_NE(control, nullptr);
    // A real mouse click lands only on a visible control, so a hidden one fails here rather than
    // clicking whatever lies beneath it.
    ASSERT_TRUE(control->IsShownOnScreen());
    wxUIActionSimulator sim;
    const wxRect rect = control->GetScreenRect();
    // Aims 8 pixels in from the left edge at mid height. Settling between the move and the click
    // lets the pointer position register first.
    sim.MouseMove(rect.GetLeft() + 8, rect.GetTop() + rect.GetHeight() / 2);
    Settle(5);
    sim.MouseClick();
    Settle();
}

// Clicks the edit, then waits until the keys go to it.
void Focus(wxWindow& dialog, int id)
{
    Click(dialog, id);
    wxWindow* edit = dialog.FindWindow(id);
    edit->SetFocus();
    // Waits at most 50 single rounds, roughly half a second or more, for the edit to receive the
    // focus.
    for (int i = 0; i < 50 && !edit->HasFocus(); ++i)
        Settle(1);
    ASSERT_TRUE(edit->HasFocus());
}

void Type(wxWindow& dialog, const char* text)
{
    // Text always goes into the command edit, typed as real key presses after the focus wait.
    Focus(dialog, CRunCommandDlg::IDC_COMMAND);
    wxUIActionSimulator sim;
    sim.Text(text);
    Settle();
}

// What the user pastes into the command edit with Ctrl+V.
void Paste(wxWindow& dialog, const wxString& text)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
    Focus(dialog, CRunCommandDlg::IDC_COMMAND);
    wxUIActionSimulator sim;
    // Ctrl+V puts the clipboard text, line feed included, into the edit as a user's paste would;
    // the pasted-line-feed case checks the edit then holds it.
    sim.Char('v', wxMOD_CONTROL);
    Settle();
}

wxString Shown(wxWindow& dialog, int id)
{
    return dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id))->GetValue();
}

// The message box a refusal shows, answered OK; its text noted.
class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage>
{
public:
    // Keeps a pointer to the caller's string, which must outlive the expectation.
    explicit ExpectMessage(std::wstring& seen) : m_seen(&seen) {}

protected:
    int OnInvoked(wxMessageDialog* box) const override
    {
        *m_seen = box->GetMessage().ToStdWstring();
        return wxID_OK;
    }

private:
    std::wstring* m_seen;
};

class RunCommandHostTest : public CJobHostTest
{
protected:
    void SetUp() override
    {
        CJobHostTest::SetUp();
        ::setenv("XDG_DATA_HOME", CTestEnv::NewFolder("data").c_str(), 1);
        for (const auto& [name, bytes] : Drawings())
        {
            Write(name, bytes);
            m_files.emplace_back(m_strFolder, name);
        }
        // The lisp file defines RVZ as a zoom to extents, after which the saved drawings carry the
        // extents the first test checks.
        Write(L"rvz.lsp", "(defun c:RVZ () (command \"ZOOM\" \"E\"))\n");
    }

    void TearDown() override
    {
        CQEXIconFileDlg::SetTestAnswer(nullptr);
        CJobHostTest::TearDown();
    }

    // Three drawings, none with stored extents.
    static std::map<std::wstring, std::string> Drawings()
    {
        CAcDbFixture::Drawing line, circle, both;
        // The expected extents follow from the geometry. The circle at (100, 50) with radius 25
        // spans (75, 25) to (125, 75). In 丙, the line gives x from -40 to 60, and the circle at
        // (0, 100) with radius 10 raises the top to y = 110.
        line.model = CAcDbFixture::Line(10, 20, 310, 220);
        circle.model = CAcDbFixture::Circle(100, 50, 25);
        both.model = CAcDbFixture::Join({CAcDbFixture::Line(-40, 5, 60, 15), CAcDbFixture::Circle(0, 100, 10)});
        return {{L"甲.dxf", CAcDbFixture::R2000(line)},
                {L"乙.dxf", CAcDbFixture::R2000(circle)},
                {L"丙.dxf", CAcDbFixture::R2000(both)}};
    }

    static void Chooses(const std::wstring& path)
    {
        // The path is captured by value because the answer is used after Chooses returns.
        CQEXIconFileDlg::SetTestAnswer([path](CQEXIconFileDlg&, wxArrayString& paths) {
            paths.Add(wxString(path));
            return wxID_OK;
        });
    }

    // The job run as the menu runs it, its dialog driven by driver.
    BOOL RunThroughDialog(CRunCommandSheet::Driver driver)
    {
        CRunCommandSheet sheet;
        sheet.SetDriver(std::move(driver));
        CRunCmdJob job;
        Lend(job);
        job.m_pSheet = &sheet;
        const BOOL ran = job.Run();
        // The summary is copied out because the job is destroyed on return.
        m_strSummary = job.m_strSummary;
        return ran;
    }

    // The profile's four values as text, "-" for a value not there.
    static std::wstring Profile()
    {
        CAppParam profile;
        profile.SetCommandName(kRunCmdProfile.Key());
        std::wstring shown;
        for (const CProfileField* field : {&kRunCmdProfile.Field(L"LoadFile"), &kRunCmdProfile.Field(L"SaveFile")})
        {
            int value = -1;
            profile.ReadInt(field->Name(), value, -1);
            // An int missing from the profile reads back as -1 and shows "-". After the first
            // test, for example, the row reads "1|1|<lisp path>|RVZ|".
            shown += value < 0 ? L"-|" : std::to_wstring(value) + L"|";
        }
        for (const CProfileField* field : {&kRunCmdProfile.Field(L"FileName"), &kRunCmdProfile.Field(L"Command")})
        {
            std::wstring value;
            // Strings default to "-", so a profile with nothing stored reads "-|-|-|-|".
            profile.ReadString(field->Name(), value, L"-");
            shown += value + L"|";
        }
        return shown;
    }

    std::string Extents(const std::wstring& name) const
    {
        // Prints EXTMIN and EXTMAX rounded to six places, or None where the header lacks them.
        return Query(name, "print(*[tuple(round(c, 6) for c in d.header[n]) if n in d.header else None "
                           "for n in (\"$EXTMIN\", \"$EXTMAX\")])");
    }

    std::string Read(const std::wstring& name) const { return CTestEnv::ReadFile(CFilePath::Native(Path(name))); }

    std::wstring m_strSummary;
};
}

TEST_F(RunCommandHostTest, TheChosenFileDefinesTheCommandRunAndSavedInEveryDrawing)
{
    for (const auto& [name, bytes] : Drawings())
        ASSERT_EQ(Extents(name), "None None\n");
    const std::wstring lisp = Path(L"rvz.lsp");
    const BOOL ran = RunThroughDialog([&](CRunCommandDlg& dialog) {
        Settle();
        EXPECT_EQ(dialog.GetTitle(), wxS("批量运行命令"));
        // The choose button stays disabled until the load-file box is checked.
        EXPECT_FALSE(dialog.FindWindow(CRunCommandDlg::IDC_CHOOSE)->IsEnabled());
        Click(dialog, CRunCommandDlg::IDC_LOADFILE);
        Chooses(lisp);
        Click(dialog, CRunCommandDlg::IDC_CHOOSE);
        // The command is typed with surrounding spaces. The profile keeps it as RVZ, so it is
        // trimmed before storing.
        Type(dialog, "  RVZ  ");
        Click(dialog, CRunCommandDlg::IDC_SAVEFILE);
        // Anything else would be refused with a message no one answers.
        ASSERT_EQ(Shown(dialog, CRunCommandDlg::IDC_FILENAME), wxString(lisp));
        ASSERT_EQ(Shown(dialog, CRunCommandDlg::IDC_COMMAND), wxS("  RVZ  "));
        Click(dialog, wxID_OK);
    });
    ASSERT_TRUE(ran);
    EXPECT_EQ(Profile(), L"1|1|" + lisp + L"|RVZ|");
    // Every drawing reports done with an effect the job cannot know, as does the summary.
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{JOB_ROW_DONE, L"运行效果未知"},
                                                       {JOB_ROW_DONE, L"运行效果未知"},
                                                       {JOB_ROW_DONE, L"运行效果未知"}}));
    EXPECT_EQ(m_strSummary, L"批量运行结果未知");
    EXPECT_EQ(Extents(L"甲.dxf"), "(10.0, 20.0, 0.0) (310.0, 220.0, 0.0)\n");
    EXPECT_EQ(Extents(L"乙.dxf"), "(75.0, 25.0, 0.0) (125.0, 75.0, 0.0)\n");
    EXPECT_EQ(Extents(L"丙.dxf"), "(-40.0, 5.0, 0.0) (60.0, 110.0, 0.0)\n");
    // Each saved drawing passes an audit with zero errors.
    EXPECT_EQ(Audit({L"甲.dxf", L"乙.dxf", L"丙.dxf"}),
              (std::vector<std::string>{"甲.dxf OK 0 ", "乙.dxf OK 0 ", "丙.dxf OK 0 "}));
    // Every drawing the run opened has been closed again.
    EXPECT_EQ(m_app.GetDocuments().GetCount(), 0);
}

// Each refusal shows why; the user then cancels, and neither the profile
// nor any drawing is written, nor a command sent.
TEST_F(RunCommandHostTest, RefusedInputSaysWhyAndNothingIsWritten)
{
    const std::wstring quoted = Path(L"a\"b.lsp");
    const std::wstring backslashed = Path(L"a\\b.lsp");
    Write(L"a\"b.lsp", "(defun c:RVZ () (command \"QSAVE\"))\n");
    Write(L"a\\b.lsp", "(defun c:RVZ () (command \"QSAVE\"))\n");
    const std::wstring unsafe =
        L"加载文件的路径中不能含有双引号（\"）、反斜杠（\\）或控制字符，AutoCAD无法按此路径加载，请选择其他文件。";
    const struct
    {
        const char* what;
        std::function<void(CRunCommandDlg&)> act;   // ends in the refusal
        std::wstring message;
    } cases[] = {
        {"blank",
         [](CRunCommandDlg& dialog) {
             Type(dialog, "    ");
             Click(dialog, wxID_OK);
         },
         L"请输入要运行的命令。"},
        {"pasted line feed",
         [](CRunCommandDlg& dialog) {
             Paste(dialog, wxS("ZOOM\nE"));
             EXPECT_EQ(Shown(dialog, CRunCommandDlg::IDC_COMMAND), wxS("ZOOM\nE"));
             Click(dialog, wxID_OK);
         },
         L"命令中不能含有换行符等控制字符，请在一行中输入命令。"},
        {"double quote",
         [&](CRunCommandDlg& dialog) {
             Click(dialog, CRunCommandDlg::IDC_LOADFILE);
             Chooses(quoted);
             Click(dialog, CRunCommandDlg::IDC_CHOOSE);
         },
         unsafe},
        {"backslash",
         [&](CRunCommandDlg& dialog) {
             Click(dialog, CRunCommandDlg::IDC_LOADFILE);
             Chooses(backslashed);
             Click(dialog, CRunCommandDlg::IDC_CHOOSE);
         },
         unsafe},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Rows from the previous case are cleared so each case checks only its own.
        m_fakes.m_sink.m_lines.clear();
        std::wstring seen;
        const BOOL ran = RunThroughDialog([&](CRunCommandDlg& dialog) {
            Settle();
            // Save is checked so a run would have written the drawings, which makes the unchanged
            // bytes checked below meaningful.
            Click(dialog, CRunCommandDlg::IDC_SAVEFILE);
            // The refusal's message box appears during the case's own action and is answered OK,
            // with its text noted in seen.
            wxTEST_DIALOG(c.act(dialog), ExpectMessage(seen));
            // A refusal leaves the dialog open for correction rather than ending it.
            EXPECT_TRUE(dialog.IsShown());
            // A refused path is not shown in the file name edit.
            EXPECT_EQ(Shown(dialog, CRunCommandDlg::IDC_FILENAME), wxS(""));
            Click(dialog, wxID_CANCEL);
        });
        EXPECT_FALSE(ran);
        EXPECT_EQ(seen, c.message);
        EXPECT_EQ(Profile(), L"-|-|-|-|");
        // Nothing reached the sink.
        EXPECT_TRUE(m_fakes.m_sink.m_lines.empty());
        for (const auto& [name, bytes] : Drawings())
            EXPECT_EQ(Read(name), bytes) << CCodePage::Utf8(name);
    }
}

// A path the profile kept from before, which the load cannot name, is
// refused on OK while it is to be loaded; the profile stays as it was.
TEST_F(RunCommandHostTest, AnUnloadableFileKeptInTheProfileIsRefusedOnOk)
{
    CAppParam profile;
    profile.SetCommandName(kRunCmdProfile.Key());
    const std::wstring kept = Path(L"a\\b.lsp");
    ASSERT_TRUE(profile.WriteInt(kRunCmdProfile.Field(L"LoadFile").Name(), 1));
    ASSERT_TRUE(profile.WriteString(kRunCmdProfile.Field(L"FileName").Name(), kept));
    ASSERT_TRUE(profile.WriteString(kRunCmdProfile.Field(L"Command").Name(), L"RVZ"));
    std::wstring seen;
    const BOOL ran = RunThroughDialog([&](CRunCommandDlg& dialog) {
        Settle();
        EXPECT_EQ(Shown(dialog, CRunCommandDlg::IDC_FILENAME), wxString(kept));
        // The kept path with a backslash is refused only now, on OK, because loading is still
        // checked from the profile.
        wxTEST_DIALOG(Click(dialog, wxID_OK), ExpectMessage(seen));
        EXPECT_TRUE(dialog.IsShown());
        Click(dialog, wxID_CANCEL);
    });
    EXPECT_FALSE(ran);
    EXPECT_NE(seen.find(L"反斜杠"), std::wstring::npos);
    // SaveFile stays absent and the other values stay as written, so the refused OK stored
    // nothing.
    EXPECT_EQ(Profile(), L"1|-|" + kept + L"|RVZ|");
    EXPECT_TRUE(m_fakes.m_sink.m_lines.empty());
    for (const auto& [name, bytes] : Drawings())
        EXPECT_EQ(Read(name), bytes) << CCodePage::Utf8(name);
}
