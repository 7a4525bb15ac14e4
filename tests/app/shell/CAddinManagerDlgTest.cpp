// The add-in dialog and the extension menu on a display: the lines and
// their marks, the information text, adding, deleting, closing by Enter,
// and the menu's items, separator, enabling and tips.
#include <shell/CAddinManager.h>
#include <shell/CAddinManagerDlg.h>
#include "COwnState.h"
#include "CScreenShot.h"

#include <base/CFilePath.h>
#include <shared/CProductKey.h>
#include <shared/CQEXRegeditBase.h>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/menu.h>
#include <wx/stattext.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// The folder of built test add-ins, fixed at build time; each variant lies there as
// "<variant>.so".
const std::string kAddinDir = RUNVALE_ADDIN_DIR;

// Copies a built variant into a fresh folder under the given file name and returns its path in the
// program's wide form. Folder and file both get 0755, because the loader refuses group- or
// others-writable places. copy_file is called without overwrite, so the target name must not
// already exist in the folder.
std::wstring Place(const std::string& variant = "TestAddin", const std::string& name = "TestAddin.so")
{
    const std::string folder = CTestEnv::NewFolder("addins");
    chmod(folder.c_str(), 0755);
    const std::string path = folder + "/" + name;
    std::filesystem::copy_file(kAddinDir + "/" + variant + ".so", path);
    chmod(path.c_str(), 0755);
    return CFilePath::FromNative(path);
}

// Writes an integer order under the test add-in's profile key, where the add-in reads it. The
// value is first narrowed to a 32-bit local because the store takes a pointer and is told TypeInt,
// so the pointee must have that width.
void Order(const std::wstring& name, int value)
{
    const std::int32_t stored = value;
    CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, CProductKey::ProfileKey(L"TestAddin"), name,
                                 CQEXRegeditBase::TypeInt, &stored, TRUE);
}

// Replaces the dialog's two contacts with a person. The file picker returns m_pick. Each message
// box appends "caption|message" to m_asked and answers m_answer. This lets OnAdd and OnDelete run
// with no modal window.
class CTestDlg : public CAddinManagerDlg
{
public:
    using CAddinManagerDlg::CAddinManagerDlg;
    wxString AskLibrary() override { return m_pick; }
    int Ask(const wxString& message, const wxString& caption, long) override
    {
        m_asked.push_back(caption + wxS("|") + message);
        return m_answer;
    }
    wxString m_pick;
    // Defaults to wxYES, so confirmations such as the delete question go ahead.
    int m_answer = wxYES;
    std::vector<wxString> m_asked;
};

class AddinManagerDlgTest : public testing::Test
{
protected:
    COwnState m_state;
    CAddinManager m_manager;

    // Creates the list key before each test; at the end of the first test, EnableLoad values are
    // read from below it.
    void SetUp() override { CQEXRegeditBase::CreateKey(HKEY_LOCAL_MACHINE, CAddinManager::ListKey()); }

    // Loads path straight into a record, with enable deciding whether its code runs, and appends
    // it to the manager's list without touching the stored list. A failing ASSERT here ends only
    // this helper, not the test.
    void Add(const std::wstring& path, BOOL enable)
    {
        CAddinInfo record;
        ASSERT_TRUE(CAddinManager::LoadAddin(path, record, enable));
        m_manager.m_arrAddins.push_back(record);
    }
};

TEST_F(AddinManagerDlgTest, TheDialogListsAddsDeletesAndAppliesItsMarksWhenItCloses)
{
    const std::wstring first = Place();
    // Two copies of the same variant, so both records carry the same note and differ only in file
    // name and mark: the first is enabled, Second.so is not.
    Add(first, TRUE);
    Add(Place("TestAddin", "Second.so"), FALSE);
    // Allocated with new and freed by Destroy at the end, as wx top-level windows are.
    auto* dialog = new CTestDlg(nullptr, m_manager);
    ASSERT_TRUE(dialog->Create());
    ASSERT_EQ(dialog->m_lstAddins->GetCount(), 2u);
    EXPECT_TRUE(dialog->m_lstAddins->IsChecked(0));
    EXPECT_FALSE(dialog->m_lstAddins->IsChecked(1));
    // The first line is selected on creation, so the information text below describes
    // TestAddin.so.
    EXPECT_EQ(dialog->m_lstAddins->GetSelection(), 0);
    const wxString info = dialog->m_strInfo->GetLabel();
    EXPECT_TRUE(info.StartsWith(wxS("文件名称：TestAddin.so\n\n文件路径：/"))) << info;
    EXPECT_NE(info.Find(wxS("软件名称：测试扩展\n\n软件版本：1.0\n\n公司名称：Runvale tests\n\n")), wxNOT_FOUND) << info;
    // Each line, the rules of "=" too, fits the box it is shown in.
    EXPECT_TRUE(info.EndsWith(wxS("=\n\n命令个数：3\n\n"))) << info;
    // Splitting on '\n' also yields the empty lines between sections; their extent is zero, so
    // only the text lines can fail the width check.
    for (const wxString& shown : wxSplit(info, '\n'))
        EXPECT_LE(dialog->m_strInfo->GetTextExtent(shown).x, dialog->m_strInfo->GetClientSize().x) << shown;
    // With no record, every label stands with nothing after it: two rule lines of "=" split the
    // file, note and command sections, and a blank line follows each line.
    EXPECT_EQ(CAddinManagerDlg::InfoText(nullptr),
              wxS("文件名称：\n\n文件路径：\n\n===========================\n\n软件名称：\n\n软件版本：\n\n公司名称：\n\n"
                  "合法商标：\n\n版权声明：\n\n软件说明：\n\n===========================\n\n命令个数：\n\n"));
    dialog->Show();
    // Settling before the screenshot lets layout and painting finish, so the saved image shows the
    // final dialog.
    CScreenShot::Settle();
    CScreenShot::Save(*dialog, "addin-dialog");

    // Enter acts as 关闭: the default button is the one that closes.
    auto* close = wxDynamicCast(dialog->GetDefaultItem(), wxButton);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->GetId(), wxID_CANCEL);
    EXPECT_EQ(close->GetLabel(), wxS("关闭"));

    // Picking the file already listed is answered with one "已经加载" message, and nothing is added.
    dialog->m_pick = wxString(first);
    dialog->OnAdd();
    ASSERT_EQ(dialog->m_asked.size(), 1u);
    EXPECT_EQ(dialog->m_asked[0], wxS("已经加载|选定的动态链接库TestAddin.so已经存在于列表中（测试扩展）"));
    // The V2 variant gives two messages, a version mismatch and then a refusal to load. The count
    // of 3 after the next add shows it added no line.
    dialog->m_pick = wxString(Place("TestAddinV2"));
    dialog->OnAdd();
    ASSERT_EQ(dialog->m_asked.size(), 3u);
    EXPECT_TRUE(dialog->m_asked[1].StartsWith(wxS("版本不匹配|")));
    EXPECT_TRUE(dialog->m_asked[2].StartsWith(wxS("无法加载|选定的动态链接库TestAddin.so不是标准的紫檀木批量处理系统二次开发文件")));
    // The Negative variant, under the name Third.so, loads; it becomes the third line, checked and
    // selected.
    dialog->m_pick = wxString(Place("TestAddinNegative", "Third.so"));
    dialog->OnAdd();
    ASSERT_EQ(dialog->m_lstAddins->GetCount(), 3u);
    EXPECT_TRUE(dialog->m_lstAddins->IsChecked(2));
    EXPECT_EQ(dialog->m_lstAddins->GetSelection(), 2);

    // Deleting the last line selects the one above.
    dialog->OnDelete();
    // The confirmation names the add-in by its note's product name. m_answer wxYES lets it go on,
    // and the manager's own list shrinks with the dialog's, so deleting acts on m_manager
    // directly.
    EXPECT_EQ(dialog->m_asked.back(), wxS("确认删除|确实需要删除“测试扩展”吗？"));
    ASSERT_EQ(dialog->m_lstAddins->GetCount(), 2u);
    EXPECT_EQ(dialog->m_lstAddins->GetSelection(), 1);
    EXPECT_EQ(m_manager.m_arrAddins.size(), 2u);

    // Swap the marks and close: the first unloaded, the second loaded, the
    // list written at once.
    dialog->m_lstAddins->Check(0, false);
    dialog->m_lstAddins->Check(1, true);
    // Closing through cancel is what applies the marks. Checking a box only changes the list
    // control.
    dialog->OnCancel();
    EXPECT_FALSE(m_manager.m_arrAddins[0].m_bLoaded);
    EXPECT_TRUE(m_manager.m_arrAddins[1].m_bLoaded);
    EXPECT_NE(m_manager.m_arrAddins[1].m_hModule, nullptr);
    // Starts at -1, so a value that was never written cannot pass as 0.
    std::int32_t enable = -1;
    CQEXRegeditBase::ReadKeyVal(HKEY_LOCAL_MACHINE, CAddinManager::ListKey() + L"\\TestAddin.so", L"EnableLoad",
                                CQEXRegeditBase::TypeDword, &enable);
    EXPECT_EQ(enable, 0);
    CQEXRegeditBase::ReadKeyVal(HKEY_LOCAL_MACHINE, CAddinManager::ListKey() + L"\\Second.so", L"EnableLoad",
                                CQEXRegeditBase::TypeDword, &enable);
    EXPECT_EQ(enable, 1);
    dialog->Destroy();
    // Destroy on a top-level window is deferred; settling lets it finish before the fixture's
    // manager goes away.
    CScreenShot::Settle(3);
}

// The dialog grows under a person's hand, and its list with it.
TEST_F(AddinManagerDlgTest, TheListGrowsWithTheDialog)
{
    Add(Place(), TRUE);
    auto* dialog = new CTestDlg(nullptr, m_manager);
    ASSERT_TRUE(dialog->Create());
    dialog->Show();
    // The dialog must be placed on screen before its sizes are measured, or the later comparison
    // could measure an unplaced window.
    CScreenShot::SettlePlaced(*dialog);
    EXPECT_TRUE(dialog->HasFlag(wxRESIZE_BORDER));
    const wxSize list = dialog->m_lstAddins->GetSize();
    dialog->SetSize(dialog->GetSize() + wxSize(200, 120));
    // The new size reaches the list through events rather than at once, so the test polls until
    // the list's size differs from before.
    CScreenShot::WaitFor([&] { return dialog->m_lstAddins->GetSize() != list; });
    EXPECT_GT(dialog->m_lstAddins->GetSize().x, list.x);
    EXPECT_GT(dialog->m_lstAddins->GetSize().y, list.y);
    dialog->Destroy();
    CScreenShot::Settle();
}

// An add-in the start could not load is listed unchecked, its reason last.
TEST_F(AddinManagerDlgTest, AnAddinRefusedAtStartIsListedWithItsReason)
{
    const std::wstring path = Place("TestAddinNoDoUI");
    // The record is built as the start builds one for an entry it did not load, from key, path and
    // enabled flag. Its refusal text is then set by hand; the dialog shows it after the command
    // count.
    CAddinInfo refused = CAddinManager::DisabledRecord({L"TestAddin.so", path, TRUE});
    refused.m_strRefused = path + L": 缺少必需的入口函数";
    m_manager.m_arrAddins.push_back(refused);
    auto* dialog = new CTestDlg(nullptr, m_manager);
    ASSERT_TRUE(dialog->Create());
    ASSERT_EQ(dialog->m_lstAddins->GetCount(), 1u);
    EXPECT_FALSE(dialog->m_lstAddins->IsChecked(0));
    const wxString info = dialog->m_strInfo->GetLabel();
    EXPECT_TRUE(info.EndsWith(wxS("命令个数：0\n\n无法加载：") + wxString(refused.m_strRefused) + wxS("\n\n"))) << info;
    dialog->Show();
    CScreenShot::Settle();
    CScreenShot::Save(*dialog, "addin-dialog-refused");
    dialog->Destroy();
    CScreenShot::Settle(3);
}

TEST_F(AddinManagerDlgTest, TheMenuHoldsTheLoadedCommandsAboveItsLastItemAndEveryIdRunsAndTips)
{
    // Orders for the plain variant: 250 commands. Under the Disable order, command 0 is enabled
    // and command 1 is not, as checked below.
    Order(L"Count", 250);
    Order(L"Disable", 1);
    Add(Place(), TRUE);
    Add(Place("TestAddin", "Off.so"), FALSE);
    // The disabled Off.so and the Negative variant add no commands, so all 250 items come from the
    // first add-in.
    Add(Place("TestAddinNegative", "None.so"), TRUE);
    wxMenu menu;
    // An item is appended before building. BuildMenu puts the commands above it with a separator
    // between: 250 commands + 1 separator + 1 item = 252.
    menu.Append(32822 - 32775 + 30000, wxS("加载应用程序(&L)"));
    ASSERT_EQ(m_manager.BuildMenu(&menu), 250);
    ASSERT_EQ(menu.GetMenuItemCount(), 252u);
    EXPECT_TRUE(menu.FindItemByPosition(250)->IsSeparator());
    EXPECT_EQ(menu.FindItemByPosition(251)->GetItemLabel(), wxS("加载应用程序(&L)"));
    EXPECT_EQ(menu.FindItemByPosition(0)->GetItemLabel(), wxS("命令0(&0)"));
    EXPECT_EQ(menu.FindItemByPosition(0)->GetId(), CAddinManager::FirstCommandId);
    EXPECT_EQ(m_manager.IsCommandEnabled(CAddinManager::FirstCommandId), TRUE);
    EXPECT_EQ(m_manager.IsCommandEnabled(CAddinManager::FirstCommandId + 1), FALSE);
    // FirstCommandId + 250 is one past the last command (index 249), so no add-in owns it and the
    // answer is -1 rather than FALSE.
    EXPECT_EQ(m_manager.IsCommandEnabled(CAddinManager::FirstCommandId + 250), -1);

    // The 250th command's id is mapped back to its record and to index 249. Its tip gains the
    // fixed bracketed prefix, and under the AskTip order it comes back in its asked form.
    const int last = CAddinManager::FirstCommandId + 249;
    CAddinInfo* record = nullptr;
    int index = -1;
    std::wstring text;
    ASSERT_TRUE(m_manager.GetCommand(last, record, index, &text));
    EXPECT_EQ(index, 249);
    EXPECT_EQ(text, L"命令249(&9)");
    EXPECT_EQ(m_manager.GetCommandTip(last), L"[紫檀木]提示249");
    Order(L"AskTip", 1);
    EXPECT_EQ(m_manager.GetCommandTip(last), L"[紫檀木]问到的提示249");

    // Rebuilt with the add-in disabled: nothing but the last item, no separator.
    m_manager.m_arrAddins[0].Unload();
    // After Unload the rebuild removes the old commands and the separator, leaving only the
    // appended item, and the old ids resolve to nothing.
    EXPECT_EQ(m_manager.BuildMenu(&menu), 0);
    EXPECT_EQ(menu.GetMenuItemCount(), 1u);
    EXPECT_FALSE(m_manager.GetCommand(last, record, index));
}

// An add-in's texts of megabytes would keep the menu and the status bar
// laying them out at each showing: the menu shows a line a person can read,
// the tips (stored or asked) what the bar can hold.
TEST_F(AddinManagerDlgTest, AnAddinsHugeTextsAreCutInTheMenuAndTheTips)
{
    Order(L"Count", 2);
    // 5 << 20 is 5,242,880; the add-in is ordered to give texts of that length for both commands.
    Order(L"Long", 5 << 20);
    Add(Place(), TRUE);
    wxMenu menu;
    menu.Append(32822 - 32775 + 30000, wxS("加载应用程序(&L)"));
    ASSERT_EQ(m_manager.BuildMenu(&menu), 2);
    const wxString label = menu.FindItemByPosition(0)->GetItemLabel();
    // A menu label is cut to MaxMenuText - 1 characters plus "…", so it is MaxMenuText long in
    // all.
    EXPECT_EQ(label, wxString(std::wstring(CAddinInfo::MaxMenuText - 1, L'm') + L"…"));
    const std::wstring prefix = L"[紫檀木]";
    EXPECT_EQ(m_manager.GetCommandTip(CAddinManager::FirstCommandId),
              prefix + std::wstring(CAddinInfo::MaxTipText - 1, L't') + L"…");
    Order(L"AskTip", 1);
    EXPECT_EQ(m_manager.GetCommandTip(CAddinManager::FirstCommandId + 1),
              prefix + std::wstring(CAddinInfo::MaxTipText - 1, L'a') + L"…");
}
}
