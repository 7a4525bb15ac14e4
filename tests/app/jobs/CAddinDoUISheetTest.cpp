// The add-in command's sheet step: the add-in's QEXA_GetCommandPrep and
// QEXA_GetCommandDoUI with the frame page, and the frame profile written
// only when the add-in showed that page.
#include <jobsui/CAddinCmdJob.h>
#include <jobsui/CAddinDoUISheet.h>
#include <kit/CAddinInfo.h>
#include <kit/CQEXPropertyPage.h>
#include <shared/AddinProfile.h>
#include <shared/CProductKey.h>
#include <shared/FrameProfile.h>

#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <registry/RegApi.h>

#include <string>
#include <vector>

namespace
{
// A frame page with no windows: only its data exchange of Layer and TKWidth is used.
class CFakeFramePage : public CQEXPropertyPage
{
public:
    // Two of the frame page's fields are enough to see them go both ways.
    CFakeFramePage() : CQEXPropertyPage(wxS("图框信息"))
    {
        Exchange().AddText(1001, kFrameBlock.Field(L"Layer"));
        Exchange().AddText(1002, kFrameBlock.Field(L"TKWidth"));
    }
    void BuildPage(wxWindow*) override {}
    // Handed by reference to the sheet; FakeDoUI sets it to mark the page as shown.
    BOOL m_bInitialized = FALSE;
};

// What the add-in's dialog does with the page, set per case.
CFakeFramePage* g_page = nullptr;
bool g_show = false;
BOOL g_answer = TRUE;
int g_prep = 0;

// The add-in's dialog checks that it got the fake page with the stored Layer already loaded. When
// the case shows the page, it marks the page shown and sets TKWidth to 500 before answering.
BOOL FakeDoUI(int, wxWindow*, CQEXPropertyPage* page)
{
    EXPECT_EQ(page, g_page);
    EXPECT_EQ(page->Exchange().TextValue(kFrameBlock.Field(L"Layer")), L"图框层") << "the stored value went in";
    if (g_show)
    {
        g_page->m_bInitialized = TRUE;
        page->Exchange().SetValue(kFrameBlock.Field(L"TKWidth"), std::wstring(L"500"));
    }
    return g_answer;
}

// Counts calls; each case expects exactly one per DoUI.
BOOL FakePrep(int)
{
    ++g_prep;
    return TRUE;
}

// Names of the values under key, or none when the key cannot be opened.
std::vector<std::wstring> ValueNames(const std::wstring& key)
{
    std::vector<std::wstring> names;
    HKEY handle = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return names;
    std::vector<RegValueItem> values;
    RegEnumAllValues(handle, values);
    RegCloseKey(handle);
    for (const auto& value : values)
        names.push_back(value.name);
    return names;
}

TEST(CAddinDoUISheetTest, TheFrameProfileIsWrittenOnlyWhenTheAddinShowedThePage)
{
    struct Case
    {
        const char* name;
        bool show;
        BOOL answer;
        BOOL result;
        size_t frameValues;   // besides the stored Layer
    };
    // The frame key holds 24 values only when the page was shown and OK pressed; otherwise only
    // the one Layer value written beforehand is there.
    const Case cases[] = {
        {"page shown, OK", true, TRUE, TRUE, 24},
        {"page not shown, OK", false, TRUE, TRUE, 1},
        {"Cancel", true, FALSE, FALSE, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh registry per case, so no case sees another's values.
        CTestEnv::NewRegistry();
        // The frame key hangs on the add-in's path and command index 2, the same ones the job is
        // given below.
        const std::wstring frameKey = CProductKey::ProfileKey(AddinCommandKey(L"/opt/tools/Tool.so", 2));
        std::wstring layer = L"图框层";
        CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, frameKey, L"Layer", CQEXRegeditBase::TypeString, &layer, TRUE);

        CAddinInfo addin;
        addin.m_strPath = L"/opt/tools/Tool.so";
        addin.m_pGetCommandDoUI = &FakeDoUI;
        addin.m_pGetCommandPrep = &FakePrep;
        CFakeFramePage page;
        g_page = &page;
        g_show = c.show;
        g_answer = c.answer;
        g_prep = 0;
        CAddinDoUISheet sheet(addin, 2, nullptr, page, page.m_bInitialized);
        CAddinCmdJob job;
        job.m_pAddin = &addin;
        job.m_nCmdIndex = 2;
        job.m_strMenuText = L"工具(&T)";
        job.m_pAddinSheet = &sheet;
        // Loads the stored Layer that FakeDoUI expects on the page.
        ASSERT_TRUE(job.LoadFrameParams());
        EXPECT_EQ(job.DoUI(), c.result);
        EXPECT_EQ(g_prep, 1);
        // Frame info is kept only when OK follows a shown page.
        EXPECT_EQ(job.m_bHasFrameInfo, c.result && c.show ? TRUE : FALSE);
        EXPECT_EQ(ValueNames(frameKey).size(), c.frameValues);
        const std::wstring handOver = CProductKey::ProfileKey(kAddinProfile.Key());
        std::wstring fileName;
        CQEXRegeditBase::ReadKeyVal(HKEY_LOCAL_MACHINE, handOver, L"FileName", CQEXRegeditBase::TypeString, &fileName);
        // The add-in's path is handed over under FileName only on OK; a cancel leaves it empty.
        EXPECT_EQ(fileName, c.result ? L"/opt/tools/Tool.so" : L"");
        if (c.frameValues == 24)
        {
            std::wstring width;
            CQEXRegeditBase::ReadKeyVal(HKEY_LOCAL_MACHINE, frameKey, L"TKWidth", CQEXRegeditBase::TypeString, &width);
            EXPECT_EQ(width, L"500");
        }
    }
}
}
