// The file dialog's filters and answers, the folder chooser and the
// resource switch.
#include <kit/CFolderBrowser.h>
#include <kit/CQEXIconFileDlg.h>
#include <kit/CResourceSwitch.h>

#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <vector>

// GTK matches a filter's case: every pattern gets its twin, second, so the
// first stays the one wxGTK appends to a typed name.
TEST(QEXIconFileDlgTest, EachPatternGetsItsCaseTwinAndDrawingsTheDxf)
{
    // Each case pairs a filter as callers write it with the wildcard the dialog shows. Trailing
    // "|" or "||" is dropped, and each pattern is followed by its bracketed case twin, but "*.*"
    // gets none. *.dwg also brings *.dxf and its twin, unless *.dxf is already listed, as in the
    // third case.
    struct Case
    {
        const wchar_t* filter;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {L"参数文件(*.mop)|*.mop||", L"参数文件(*.mop)|*.mop;*.[mM][oO][pP]"},
        {L"图形文件(*.dwg)|*.dwg|", L"图形文件(*.dwg)|*.dwg;*.[dD][wW][gG];*.dxf;*.[dD][xX][fF]"},
        {L"图形(*.dwg;*.dxf)|*.DWG;*.dxf", L"图形(*.dwg;*.dxf)|*.DWG;*.[dD][wW][gG];*.dxf;*.[dD][xX][fF]"},
        {L"Excel|*.xls|所有文件|*.*", L"Excel|*.xls;*.[xX][lL][sS]|所有文件|*.*"},
        {L"文本|*.txt;*.csv", L"文本|*.txt;*.[tT][xX][tT];*.csv;*.[cC][sS][vV]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(CQEXIconFileDlg::CaseTwinFilter(c.filter), c.shown);
    }
}

TEST(QEXIconFileDlgTest, TheTestAnswerStandsInForTheUser)
{
    // The static test answer runs instead of showing the GTK dialog. It sees the converted
    // wildcard and fills paths itself. It is reset to nullptr at the end so it does not carry into
    // later tests.
    CQEXIconFileDlg::SetTestAnswer([](CQEXIconFileDlg& dialog, wxArrayString& paths) {
        EXPECT_EQ(dialog.GetWildcard(), wxS("参数文件(*.mop)|*.mop;*.[mM][oO][pP]"));
        paths.Add(wxS("/tmp/参数.mop"));
        return wxID_OK;
    });
    {
        // With 135 as the first argument the dialog has an icon, while with 0 below it has none.
        // The answer's path becomes GetPath.
        CQEXIconFileDlg dialog(135, TRUE, wxS("mop"), wxEmptyString, 0, wxS("参数文件(*.mop)|*.mop||"), nullptr);
        EXPECT_TRUE(dialog.GetIcon().IsOk());
        EXPECT_EQ(dialog.ShowModal(), wxID_OK);
        EXPECT_EQ(dialog.GetPath(), wxS("/tmp/参数.mop"));
    }
    CQEXIconFileDlg::SetTestAnswer([](CQEXIconFileDlg&, wxArrayString&) { return wxID_CANCEL; });
    CQEXIconFileDlg cancelled(0, FALSE, wxEmptyString, wxEmptyString, 0, wxS("所有文件|*.*"), nullptr);
    EXPECT_FALSE(cancelled.GetIcon().IsOk());
    EXPECT_EQ(cancelled.ShowModal(), wxID_CANCEL);
    // A cancelled chooser reports an empty path.
    EXPECT_EQ(cancelled.GetPath(), wxS(""));
    CQEXIconFileDlg::SetTestAnswer(nullptr);
}

// A chooser the caller gives no title says what it does in the program's
// language, never the toolkit's "Select a file".
TEST(QEXIconFileDlgTest, AnUntitledChooserIsTitledInChinese)
{
    // TRUE as the second argument gives an open chooser titled 打开, and FALSE gives a save chooser
    // titled 另存为.
    CQEXIconFileDlg open(0, TRUE, wxS("lsp"), wxEmptyString, 0, wxS("所有文件|*.*"), nullptr);
    EXPECT_EQ(open.GetMessage(), wxS("打开"));
    CQEXIconFileDlg save(0, FALSE, wxS("txt"), wxEmptyString, 0, wxS("所有文件|*.*"), nullptr);
    EXPECT_EQ(save.GetMessage(), wxS("另存为"));
}

// A save chooser that asks before overwriting leaves GTK's own question
// off, which sees only the name typed, and asks itself once about the name
// the file gets: typed with its extension or without, the same question.
TEST(QEXIconFileDlgTest, ASaveChooserAsksItselfAboutTheNameTheFileGets)
{
    // Overrides AskReplace to record each path asked about and answer with m_bReplace, so no real
    // question is shown.
    class CAskingChooser : public CQEXIconFileDlg
    {
    public:
        CAskingChooser() : CQEXIconFileDlg(0, FALSE, wxS("mop"), wxEmptyString, wxFD_OVERWRITE_PROMPT,
                                           wxS("列表(*.mop)|*.mop||"), nullptr) {}
        std::vector<wxString> m_asked;
        bool m_bReplace = false;

    protected:
        bool AskReplace(const wxString& path) override
        {
            m_asked.push_back(path);
            return m_bReplace;
        }
    };
    const wxString folder = wxString::FromUTF8(CTestEnv::NewFolder("replace"));
    CTestEnv::WriteFile((folder + wxS("/kept.mop")).utf8_string(), "mine\r\n");
    struct Case
    {
        const wchar_t* typed;
        bool replace;
        std::vector<wxString> asked;
        int shown;
        wxString path;
    };
    const wxString kept = folder + wxS("/kept.mop");
    // Each typed name is added to the folder. With or without ".mop", kept.mop is asked about
    // once. Agreeing ends with OK after one showing; refusing shows the chooser again, and the
    // hook's second round cancels, so the result is cancel with no path. "/new" exists nowhere,
    // asks nothing and gains ".mop".
    const Case cases[] = {
        {L"/kept.mop", true, {kept}, 1, kept},
        {L"/kept", true, {kept}, 1, kept},
        {L"/kept.mop", false, {kept}, 2, wxString()},
        {L"/kept", false, {kept}, 2, wxString()},
        {L"/new", false, {}, 1, folder + wxS("/new.mop")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        int shown = 0;
        // shown counts how many times the chooser is put up within one ShowModal.
        CQEXIconFileDlg::SetTestAnswer([&](CQEXIconFileDlg&, wxArrayString& paths) {
            if (++shown > 1)
                return wxID_CANCEL;
            paths.Add(folder + c.typed);
            return wxID_OK;
        });
        CAskingChooser chooser;
        chooser.m_bReplace = c.replace;
        // The chooser drops wxFD_OVERWRITE_PROMPT from its wx flags but still reports the request
        // through AsksBeforeReplacing.
        EXPECT_FALSE(chooser.HasFlag(wxFD_OVERWRITE_PROMPT));
        EXPECT_TRUE(chooser.AsksBeforeReplacing());
        EXPECT_EQ(chooser.ShowModal(), c.path.empty() ? wxID_CANCEL : wxID_OK);
        EXPECT_EQ(chooser.m_asked, c.asked);
        EXPECT_EQ(shown, c.shown);
        if (!c.path.empty())
            EXPECT_EQ(chooser.GetPath(), c.path);
    }
    CQEXIconFileDlg::SetTestAnswer(nullptr);
}

TEST(FolderBrowserTest, OnlyAFolderOnDiskIsChosen)
{
    CFolderBrowser browser;
    // With no title set, the browser shows 选择文件夹; once the title is set to empty, it shows "Open",
    // which is the title the test answer then receives.
    EXPECT_EQ(browser.GetFlags(), 0x50u);
    EXPECT_EQ(browser.ShownTitle(), wxS("选择文件夹"));
    browser.SetTitle(wxEmptyString);
    EXPECT_EQ(browser.ShownTitle(), wxS("Open"));

    const wxString real = wxString::FromUTF8(CTestEnv::NewFolder("chosen"));
    struct Case
    {
        bool ok;
        wxString chosen;
        BOOL result;
    };
    // Browse returns TRUE and writes the folder only when the answer is OK and names a folder that
    // exists. A refused answer, a missing path or an empty path leaves "before" in place.
    const Case cases[] = {
        {true, real, TRUE},
        {false, real, FALSE},
        {true, real + wxS("/missing"), FALSE},
        {true, wxEmptyString, FALSE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.chosen.utf8_string());
        CFolderBrowser::SetTestAnswer([&](const wxString& title, wxString& folder) {
            EXPECT_EQ(title, wxS("Open"));
            folder = c.chosen;
            return c.ok;
        });
        wxString folder = wxS("before");
        EXPECT_EQ(browser.Browse(folder), c.result);
        EXPECT_EQ(folder, c.result ? c.chosen : wxString(wxS("before")));
    }
    CFolderBrowser::SetTestAnswer(nullptr);
}

TEST(ResourceSwitchTest, TheFormerModuleIsCurrentAgainOnLeaving)
{
    // The addresses of two statics serve as two distinct module values.
    static const int addIn = 0;
    static const int other = 0;
    const CResourceSwitch::Module program = CResourceSwitch::Current();
    {
        CResourceSwitch outer(&addIn);
        EXPECT_EQ(CResourceSwitch::Current(), &addIn);
        {
            // Switching to nullptr leaves the current module as it was. Each switch restores its
            // former module when destroyed, innermost first, so addIn and then the program's own
            // module are current again.
            CResourceSwitch none(nullptr);
            EXPECT_EQ(CResourceSwitch::Current(), &addIn);
            CResourceSwitch inner(&other);
            EXPECT_EQ(CResourceSwitch::Current(), &other);
        }
        EXPECT_EQ(CResourceSwitch::Current(), &addIn);
    }
    EXPECT_EQ(CResourceSwitch::Current(), program);
}
