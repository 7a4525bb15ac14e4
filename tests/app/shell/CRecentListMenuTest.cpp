// The main window's recent-list operations through their seams: what the
// sub-menu is given after each step, a chosen item opening its list or
// telling that it is gone, the settings dialog's Cancel and OK, and the
// store read at the start and written at the end.
#include <shell/CRecentListMenu.h>

#include "COwnState.h"
#include "CTestEnv.h"

#include <base/CFilePath.h>
#include <shared/CProductKey.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
// What the operations asked of the window, in order.
struct Window
{
    CRecentListMenu::Seams Seams()
    {
        CRecentListMenu::Seams seams;
        seams.showItems = [this](const std::vector<CRecentListMenu::MenuItem>& items) {
            std::wstring shown;
            for (const CRecentListMenu::MenuItem& item : items)
                shown += (shown.empty() ? L"" : L"|") + item.text + L"=" + std::to_wstring(item.id);
            steps.push_back(L"menu " + shown);
        };
        seams.openList = [this](const std::wstring& path) { steps.push_back(L"open " + path); };
        seams.notice = [this](const std::wstring& text, const std::wstring& caption) {
            steps.push_back(caption + L": " + text);
        };
        seams.editSettings = [this](CRecentListMenu::Settings& settings) {
            steps.push_back(L"settings " + std::to_wstring(settings.nRecentShown));
            if (!answer)
                return false;
            settings = *answer;
            return true;
        };
        seams.registerShell = [this](const CRecentListMenu::Settings& settings) {
            steps.push_back(L"register " + std::to_wstring(settings.bShellRegister) +
                            std::to_wstring(settings.bShellPathVerbs));
        };
        return seams;
    }
    std::vector<std::wstring> Take()
    {
        std::vector<std::wstring> taken;
        taken.swap(steps);
        return taken;
    }

    std::vector<std::wstring> steps;
    const CRecentListMenu::Settings* answer = nullptr;
};

class CRecentListMenuTest : public ::testing::Test
{
protected:
    std::wstring RealList(const std::string& name) const
    {
        const std::string path = m_folder + "/" + name;
        CTestEnv::WriteFile(path, "");
        return CFilePath::FromNative(path);
    }
    static void PutCount(std::int32_t count)
    {
        ASSERT_TRUE(CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, CProductKey::ProductKey() + L"\\OpenFileList",
                                                 L"FileCount", CQEXRegeditBase::TypeDword, &count, TRUE));
    }

    COwnState m_state;
    const std::string m_folder = CTestEnv::NewFolder("lists");
    Window m_window;
};
}

// Ten lists with four shown: the newest four, newest first; item 0 reopens
// the newest; a list that is gone is told and stays.
TEST_F(CRecentListMenuTest, AddingShowsTheNewestAndAnItemReopensItsList)
{
    CRecentListMenu menu(m_window.Seams());
    menu.ReadRecentList();
    std::vector<std::wstring> lists;
    for (int i = 0; i < 10; ++i)
    {
        lists.push_back(RealList("l" + std::to_string(i) + ".mop"));
        menu.AddRecentFile(lists.back(), TRUE);
    }
    std::vector<std::wstring> steps = m_window.Take();
    ASSERT_EQ(steps.size(), 10u);
    EXPECT_EQ(steps.back(), L"menu &0 " + lists[9] + L"=1203|&1 " + lists[8] + L"=1202|&2 " + lists[7] +
                                L"=1201|&3 " + lists[6] + L"=1200");
    EXPECT_TRUE(menu.OnRecentFile(1203));
    EXPECT_TRUE(menu.OnRecentFile(1200));
    ASSERT_EQ(::unlink(CFilePath::Native(lists[8]).c_str()), 0);
    EXPECT_TRUE(menu.OnRecentFile(1202));
    EXPECT_FALSE(menu.OnRecentFile(1204));
    EXPECT_EQ(m_window.Take(), (std::vector<std::wstring>{
                                   L"open " + lists[9], L"open " + lists[6],
                                   L"文件不存在: 指定文件不存在，请通过资源管理器确认该文件是否存在！"}));
    EXPECT_EQ(menu.GetStore().GetRecentFiles().size(), 10u);
}

// An imported list is not remembered without HasReadFile, and the menu is
// left alone; with it, it is.
TEST_F(CRecentListMenuTest, ImportedListsAskForHasReadFile)
{
    CRecentListMenu menu(m_window.Seams());
    menu.ReadRecentList();
    menu.AddRecentFile(L"/lists/imported.mop", FALSE);
    EXPECT_TRUE(m_window.Take().empty());
    const CRecentListMenu::Settings imported{4, TRUE, TRUE, TRUE, FALSE};
    m_window.answer = &imported;
    menu.OnListSettings();
    m_window.Take();
    menu.AddRecentFile(L"/lists/imported.mop", FALSE);
    EXPECT_EQ(m_window.Take(), std::vector<std::wstring>{L"menu &0 /lists/imported.mop=1200"});
}

// Cancel changes nothing and asks nothing more; OK takes the settings, tells
// the file manager and rebuilds the menu: count 0 shows no item.
TEST_F(CRecentListMenuTest, TheSettingsDialogsOKRegistersAndRebuilds)
{
    CRecentListMenu menu(m_window.Seams());
    menu.ReadRecentList();
    menu.AddRecentFile(L"/lists/a.mop", TRUE);
    m_window.Take();
    menu.OnListSettings();
    EXPECT_EQ(m_window.Take(), std::vector<std::wstring>{L"settings 4"});
    const CRecentListMenu::Settings none{0, FALSE, FALSE, FALSE, TRUE};
    m_window.answer = &none;
    menu.OnListSettings();
    EXPECT_EQ(m_window.Take(), (std::vector<std::wstring>{L"settings 4", L"register 01", L"menu "}));
    EXPECT_EQ(menu.GetStore().GetSettings().nRecentShown, 0);
}

// A count written by hand outside 0 to 16 is clamped when read, so the menu
// never shows more items than there are or a negative count.
TEST_F(CRecentListMenuTest, AStoredCountOutsideTheMenuIsClamped)
{
    struct Case
    {
        std::int32_t stored;
        int shown;
        size_t items;
    };
    for (const Case& c : {Case{-3, 0, 0}, Case{17, 16, 16}, Case{1000, 16, 16}, Case{2, 2, 2}})
    {
        SCOPED_TRACE(c.stored);
        PutCount(c.stored);
        CRecentListMenu menu(m_window.Seams());
        menu.ReadRecentList();
        EXPECT_EQ(menu.GetStore().GetSettings().nRecentShown, c.shown);
        for (int i = 0; i < 17; ++i)
            menu.AddRecentFile(L"/lists/list" + std::to_wstring(i) + L".mop", TRUE);
        m_window.Take();
        menu.BuildRecentMenu();
        const std::wstring shown = m_window.Take().at(0);
        const size_t items = shown == L"menu " ? 0 : std::count(shown.begin(), shown.end(), L'|') + 1;
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(menu.GetStore().GetRecentFiles().size(), 16u);
    }
}

// What one frame wrote the next one reads: the sixteen newest, oldest in "00".
TEST_F(CRecentListMenuTest, TheStoreOutlivesTheWindow)
{
    {
        CRecentListMenu menu(m_window.Seams());
        menu.ReadRecentList();
        for (int i = 0; i < 17; ++i)
            menu.AddRecentFile(L"/lists/list" + std::to_wstring(i) + L".mop", TRUE);
        menu.WriteRecentList();
    }
    CRecentListMenu menu(m_window.Seams());
    menu.ReadRecentList();
    ASSERT_EQ(menu.GetStore().GetRecentFiles().size(), 16u);
    EXPECT_EQ(menu.GetStore().GetRecentFiles().front(), L"/lists/list1.mop");
    EXPECT_EQ(menu.GetStore().GetRecentFiles().back(), L"/lists/list16.mop");
}
