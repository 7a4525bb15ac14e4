// The test add-in, built from the installed header as anyone's add-in is.
// It does what the test stores under QEXSoftProf\TestAddin and appends one
// line per call to the file named by its value Log. Variants are built from
// this file: TESTADDIN_VERSION (the interface it reports),
// TESTADDIN_NO_DOUI (a required entry missing), TESTADDIN_NEGATIVE (count
// -1), TESTADDIN_ABORT (dies while loading) and TESTADDIN_UNRESOLVED (needs
// a function no library gives, so the loader refuses it). Told Long, its menu texts
// and tips are that many letters. Told ShowPage, its dialog
// shows the program's frame page, for which it needs the page's header.
#include <RunvaleAddin.h>
#include <jobs/CParamReadAndSave.h>

#include <kit/CQEXPropertyPage.h>

#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/string.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

QEXA_VERSION_INFO("ProductName=测试扩展\nProductVersion=1.0\nCompanyName=Runvale tests\n"
                  "LegalTrademarks=none\nLegalCopyright=(C) tests\nComments=the host's test add-in\n")

namespace
{
CParamReadAndSave& Values()
{
    static CParamReadAndSave values = [] {
        CParamReadAndSave v;
        v.m_strKey += L"TestAddin";
        return v;
    }();
    return values;
}

int Int(const std::wstring& name, int fallback)
{
    int value = fallback;
    Values().ReadIValue(name, value, fallback);
    return value;
}

std::wstring Text(const std::wstring& name)
{
    std::wstring value;
    Values().ReadSValue(name, value, L"");
    return value;
}

std::string Utf8(const std::wstring& text)
{
    return std::string(wxString(text).utf8_str());
}

char* NewText(const std::string& text)
{
    char* out = new char[text.size() + 1];
    std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

void Log(const std::string& line)
{
    const std::string path = Utf8(Text(L"Log"));
    if (path.empty())
        return;
    if (FILE* file = std::fopen(path.c_str(), "a"))
    {
        std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    }
}

#ifndef TESTADDIN_NO_DOUI
// The add-in's own sheet with the program's frame page as its one tab, as
// an add-in shows it: the page makes its window in the tab and takes its
// values back at OK.
BOOL ShowFramePage(int index, wxWindow* parent, CQEXPropertyPage& page)
{
    wxDialog dialog(parent, wxID_ANY, wxString::FromUTF8(("命令" + std::to_string(index)).c_str()));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* tabs = new wxNotebook(&dialog, wxID_ANY);
    auto* tab = new wxPanel(tabs);
    tabs->AddPage(tab, page.GetTitle());
    sizer->Add(tabs, 1, wxEXPAND | wxALL, 6);
    sizer->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 6);
    dialog.SetSizer(sizer);
    page.SetContainer(tab);
    page.CreatePage();
    page.OnSetActive();
    dialog.Fit();
    const bool ok = dialog.ShowModal() == wxID_OK && page.OnKillActive() && page.OnApply();
    page.DestroyPage();
    Log(std::string("FramePage ") + (ok ? "ok" : "cancel"));
    return ok ? TRUE : FALSE;
}
#endif

void MaybeThrow(const std::wstring& entry)
{
    if (Text(L"Throw") == entry)
        throw std::runtime_error("asked to throw");
}
}

extern "C" {
#ifdef TESTADDIN_UNRESOLVED
void rv_test_addin_given_by_nobody();
#endif

__attribute__((visibility("default"))) BOOL QEXA_GetAddSoftName(char** name, int* version)
{
    Log("GetAddSoftName");
#ifdef TESTADDIN_ABORT
    std::abort();
#endif
#ifdef TESTADDIN_UNRESOLVED
    rv_test_addin_given_by_nobody();
#endif
    MaybeThrow(L"name");
#ifdef TESTADDIN_VERSION
    *version = TESTADDIN_VERSION;
#else
    (void)version;
#endif
    *name = NewText("测试扩展");
    return TRUE;
}

__attribute__((visibility("default"))) int QEXA_GetCommandCount(void)
{
    Log("GetCommandCount");
    MaybeThrow(L"count");
#ifdef TESTADDIN_NEGATIVE
    return -1;
#else
    return Int(L"Count", 3);
#endif
}

__attribute__((visibility("default"))) BOOL QEXA_GetCommandMenuInfo(int index, char** menuText, char** tipText)
{
    Log("GetCommandMenuInfo " + std::to_string(index));
    if (Int(L"Skip", -1) == index)
        return FALSE;
    if (const int length = Int(L"Long", 0); length > 0)
    {
        *menuText = NewText(std::string(length, 'm'));
        *tipText = NewText(std::string(length, 't'));
        return TRUE;
    }
    *menuText = NewText("命令" + std::to_string(index) + "(&" + std::to_string(index % 10) + ")");
    *tipText = NewText("提示" + std::to_string(index));
    return TRUE;
}

__attribute__((visibility("default"))) BOOL QEXA_GetCommandMenuEnable(int index)
{
    return Int(L"Disable", -1) == index ? FALSE : TRUE;
}

__attribute__((visibility("default"))) BOOL QEXA_GetCommandMenuTip(int index, char** tip)
{
    Log("GetCommandMenuTip " + std::to_string(index));
    if (!Int(L"AskTip", 0))
        return FALSE;
    if (const int length = Int(L"Long", 0); length > 0)
    {
        *tip = NewText(std::string(length, 'a'));
        return TRUE;
    }
    *tip = NewText("问到的提示" + std::to_string(index));
    return TRUE;
}

__attribute__((visibility("default"))) BOOL QEXA_GetCommandPrep(int index)
{
    Log("GetCommandPrep " + std::to_string(index));
    return Int(L"Prep", 1);
}

#ifndef TESTADDIN_NO_DOUI
__attribute__((visibility("default"))) BOOL QEXA_GetCommandDoUI(int index, wxWindow* parent, CQEXPropertyPage* framePage)
{
    Log("GetCommandDoUI " + std::to_string(index) + (framePage ? " page" : " nopage"));
    if (framePage && Int(L"ShowPage", 0))
        return ShowFramePage(index, parent, *framePage);
    return Int(L"DoUI", 1);
}
#endif

// Stage s of row r: the result Result<s>_<r> (1 when unset), the message
// Message<s>_<r> (none when unset) and, when set, the mark Mark<s>_<r>.
__attribute__((visibility("default"))) BOOL QEXA_OnCommandMessage(int stage, int row, wxString* path, int* mark,
                                                                  char** message)
{
    const std::wstring suffix = std::to_wstring(stage) + L"_" + std::to_wstring(row);
    Log("OnCommandMessage " + std::to_string(stage) + " " + std::to_string(row) + " " +
        std::string(path->utf8_str()) + " " + std::to_string(*mark));
    const std::wstring text = Text(L"Message" + suffix);
    if (!text.empty())
        *message = NewText(Utf8(text));
    *mark = Int(L"Mark" + suffix, *mark);
    return Int(L"Result" + suffix, 1);
}
}
