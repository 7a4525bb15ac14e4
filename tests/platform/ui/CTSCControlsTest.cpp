// The main window's controls: menus with command icons and accelerator
// texts by their switches, the context menu, the tool bar and the colour
// button, on real widgets.
#include <ui/CCommandIds.h>
#include <ui/CTSCColorPicker.h>
#include <ui/CTSCFrameWnd.h>
#include <ui/CTSCPopupMenu.h>
#include <ui/CTSCToolBar.h>
#include <ui/CToolBarStrip.h>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <tuple>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace
{
// Command numbers as the frame's tables take them; Wx turns each into the id the wx widgets get.
constexpr int kNewList = 32785;
constexpr int kOpenList = 32784;
constexpr int kSaveList = 32782;
constexpr int kRelativePath = 32840;
constexpr int kListSettings = 32827;

// Three images, red, green and blue, for new, open and save; a separator
// between the first two buttons.
CToolBarStrip Strip()
{
    // One image ImageSize square per button, laid side by side. The memory DC is scoped so it
    // releases the bitmap before the strip is built from it.
    wxBitmap images(3 * CToolBarStrip::ImageSize, CToolBarStrip::ImageSize);
    {
        wxMemoryDC dc(images);
        const wxColour colours[] = {*wxRED, *wxGREEN, *wxBLUE};
        for (int i = 0; i < 3; ++i)
        {
            dc.SetBrush(wxBrush(colours[i]));
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.DrawRectangle(i * CToolBarStrip::ImageSize, 0, CToolBarStrip::ImageSize, CToolBarStrip::ImageSize);
        }
    }
    // The 0 marks a separator, which takes no image, so kOpenList gets the second, green image and
    // kSaveList the third.
    return CToolBarStrip(images, {kNewList, 0, kOpenList, kSaveList});
}

// Reads the pixel at (8, 8): a full red channel means red, otherwise a full green channel means
// green. Anything else reads as blue, so a blank image would also come back blue.
wxColour CentreOf(const wxBitmap& bitmap)
{
    return bitmap.ConvertToImage().GetRed(8, 8) == 255 ? *wxRED
        : bitmap.ConvertToImage().GetGreen(8, 8) == 255 ? *wxGREEN : *wxBLUE;
}

int Wx(int command)
{
    return CCommandIds::ToWx(command);
}

TEST(CToolBarStripTest, ImagesFollowTheButtonsSkippingSeparators)
{
    const CToolBarStrip strip = Strip();
    EXPECT_EQ(CentreOf(strip.ImageOf(kNewList)), *wxRED);
    EXPECT_EQ(CentreOf(strip.ImageOf(kOpenList)), *wxGREEN);
    EXPECT_EQ(CentreOf(strip.ImageOf(kSaveList)), *wxBLUE);
    EXPECT_FALSE(strip.ImageOf(0).IsOk());
    EXPECT_FALSE(strip.ImageOf(kListSettings).IsOk());
    // A button list longer than the picture has no image for the rest.
    const CToolBarStrip short_(wxBitmap(16, 16), {kNewList, kOpenList});
    EXPECT_TRUE(short_.ImageOf(kNewList).IsOk());
    EXPECT_FALSE(short_.ImageOf(kOpenList).IsOk());
}

class CTSCFrameWndTest : public testing::Test
{
protected:
    // Builds a File menu of six items: one with a key and help text, a disabled one, a separator,
    // a checked item, a submenu and a second keyed item. Check and disable run after SetMenuBar,
    // and the tests expect them to survive rebuilds.
    void SetUp() override
    {
        m_frame = new CTSCFrameWnd(nullptr, wxID_ANY, "frame");
        auto* file = new wxMenu;
        file->Append(Wx(kNewList), L"新建列表文件(&N)\tCtrl+N", L"new");
        file->Append(Wx(kOpenList), L"打开列表文件(&O)");
        file->AppendSeparator();
        file->AppendCheckItem(Wx(kRelativePath), L"相对路径(&R)");
        auto* recent = new wxMenu;
        recent->Append(Wx(kListSettings), L"文件列表设置(&S)");
        file->AppendSubMenu(recent, L"最近打开文件(&L)");
        file->Append(Wx(kSaveList), L"保存列表文件(&S)\tCtrl+S");
        auto* bar = new wxMenuBar;
        bar->Append(file, L"文件(&F)");
        m_frame->SetMenuBar(bar);
        m_file = file;
        m_file->Check(Wx(kRelativePath), true);
        m_file->Enable(Wx(kOpenList), false);
    }

    // The frame owns the menu bar and its menus, so m_file needs no delete of its own.
    void TearDown() override { m_frame->Destroy(); }

    wxMenuItem* Item(int command) const { return m_file->FindItem(Wx(command)); }
    bool HasIcon(int command) const { return Item(command)->GetBitmap().IsOk(); }

    CTSCFrameWnd* m_frame = nullptr;
    wxMenu* m_file = nullptr;
};

TEST_F(CTSCFrameWndTest, CoolMenusShowTheStripsIcons)
{
    EXPECT_FALSE(HasIcon(kNewList));
    // kOpenList gets its icon even though it is disabled.
    ASSERT_TRUE(m_frame->InstallCoolMenus({Strip()}));
    EXPECT_EQ(CentreOf(Item(kNewList)->GetBitmap()), *wxRED);
    EXPECT_EQ(CentreOf(Item(kSaveList)->GetBitmap()), *wxBLUE);
    EXPECT_TRUE(HasIcon(kOpenList));
    // A check item keeps its check mark instead; a command with no image has none.
    EXPECT_FALSE(HasIcon(kRelativePath));
    EXPECT_FALSE(HasIcon(kListSettings));
}

// Every item is put back in its place with its text, help, check and state.
TEST_F(CTSCFrameWndTest, TheIconSwitchRebuildsTheMenus)
{
    m_frame->InstallCoolMenus({Strip()});
    m_frame->SetMenuIconSwitch(FALSE);
    EXPECT_FALSE(HasIcon(kNewList));
    EXPECT_FALSE(HasIcon(kSaveList));
    m_frame->SetMenuIconSwitch(TRUE);
    EXPECT_TRUE(HasIcon(kNewList));
    // The six positions are new, open, separator, relative path, the submenu at 4, and save.
    ASSERT_EQ(m_file->GetMenuItemCount(), 6u);
    EXPECT_EQ(m_file->FindItemByPosition(0)->GetId(), Wx(kNewList));
    EXPECT_EQ(m_file->FindItemByPosition(0)->GetHelp(), L"new");
    EXPECT_TRUE(m_file->FindItemByPosition(2)->IsSeparator());
    EXPECT_TRUE(m_file->IsChecked(Wx(kRelativePath)));
    EXPECT_FALSE(m_file->IsEnabled(Wx(kOpenList)));
    EXPECT_EQ(m_file->FindItemByPosition(4)->GetSubMenu()->FindItemByPosition(0)->GetId(), Wx(kListSettings));
}

// Hidden accelerator texts leave the keys to the frame's own table.
TEST_F(CTSCFrameWndTest, TheAccelSwitchHidesTheKeysTextsButNotTheKeys)
{
    m_frame->InstallCoolMenus({Strip()});
    EXPECT_EQ(Item(kNewList)->GetItemLabel(), L"新建列表文件(&N)\tCtrl+N");
    // Turning texts off strips "\tCtrl+N" from the label and gives the frame an accelerator table.
    // Turning them on restores the texts and leaves no valid table, so the keys come back from the
    // labels. Icons stay either way.
    m_frame->SetMenuAccelSwitch(FALSE);
    EXPECT_EQ(Item(kNewList)->GetItemLabel(), L"新建列表文件(&N)");
    EXPECT_EQ(Item(kSaveList)->GetItemLabel(), L"保存列表文件(&S)");
    EXPECT_TRUE(m_frame->GetAcceleratorTable()->IsOk());
    EXPECT_TRUE(HasIcon(kNewList));
    m_frame->SetMenuAccelSwitch(TRUE);
    EXPECT_EQ(Item(kNewList)->GetItemLabel(), L"新建列表文件(&N)\tCtrl+N");
    EXPECT_EQ(Item(kSaveList)->GetItemLabel(), L"保存列表文件(&S)\tCtrl+S");
    EXPECT_FALSE(m_frame->GetAcceleratorTable()->IsOk());
}

// The key itself runs the command once, its text shown (the menu's key) or
// hidden (the frame's table).
TEST_F(CTSCFrameWndTest, AnAcceleratorRunsItsCommandOnceShownOrHidden)
{
    int runs = 0;
    // Counts the menu commands for kNewList; bound before the menus are installed.
    m_frame->Bind(wxEVT_MENU, [&runs](wxCommandEvent&) { ++runs; }, Wx(kNewList));
    auto* panel = new wxPanel(m_frame);
    m_frame->InstallCoolMenus({Strip()});
    m_frame->Show();
    m_frame->Raise();
    panel->SetFocus();
    // Waits up to 30 rounds of 10 ms for the panel to take focus, since the simulated keys go to
    // the focused window.
    for (int i = 0; i < 30 && !panel->HasFocus(); ++i)
    {
        wxYield();
        wxMilliSleep(10);
    }
    ASSERT_TRUE(panel->HasFocus());
    // Both ways are tried, with runs reset each time. Expecting exactly 1 shows the key is handled
    // by the menu label or the table, never both.
    for (BOOL shown : {FALSE, TRUE})
    {
        m_frame->SetMenuAccelSwitch(shown);
        runs = 0;
        wxUIActionSimulator keys;
        keys.Char('N', wxMOD_CONTROL);
        // Pumps events for a fixed 300 ms so the simulated key arrives and is handled before the
        // count is checked.
        for (int i = 0; i < 30; ++i)
        {
            wxYield();
            wxMilliSleep(10);
        }
        EXPECT_EQ(runs, 1) << "texts shown: " << shown;
    }
}

TEST_F(CTSCFrameWndTest, WithoutAMenuBarThereIsNothingToInstall)
{
    CTSCFrameWnd* bare = new CTSCFrameWnd(nullptr, wxID_ANY, "bare");
    // With no menu bar, installing returns false, and the icon switch is still called with no
    // menus to rebuild.
    EXPECT_FALSE(bare->InstallCoolMenus({Strip()}));
    bare->SetMenuIconSwitch(FALSE);
    bare->Destroy();
}

TEST(CTSCPopupMenuTest, TheCopyGetsIconsOnlyWhenGivenAStrip)
{
    wxMenu source;
    source.Append(Wx(kNewList), L"新建列表文件(&N)");
    source.AppendSeparator();
    source.AppendCheckItem(Wx(kRelativePath), L"相对路径(&R)");
    source.Check(Wx(kRelativePath), true);
    // The plain copy has all three items, labels and the check. RemapMenu succeeds, but no strip
    // was given, so no icon is added.
    CTSCPopupMenu plain(source);
    ASSERT_EQ(plain.GetMenuItemCount(), 3u);
    EXPECT_EQ(plain.FindItem(Wx(kNewList))->GetItemLabel(), L"新建列表文件(&N)");
    EXPECT_TRUE(plain.IsChecked(Wx(kRelativePath)));
    EXPECT_TRUE(plain.RemapMenu());
    EXPECT_FALSE(plain.FindItem(Wx(kNewList))->GetBitmap().IsOk());

    CTSCPopupMenu icons(source);
    // An empty strip is refused; only a real strip is loaded.
    EXPECT_FALSE(icons.LoadToolBarResource(CToolBarStrip()));
    ASSERT_TRUE(icons.LoadToolBarResource(Strip()));
    icons.RemapMenu();
    EXPECT_EQ(CentreOf(icons.FindItem(Wx(kNewList))->GetBitmap()), *wxRED);
    EXPECT_TRUE(icons.IsChecked(Wx(kRelativePath)));
    // The source is not touched.
    EXPECT_FALSE(source.FindItem(Wx(kNewList))->GetBitmap().IsOk());
}

// Chosen with the keys while the menu is up: the command comes back and is
// not sent, Esc gives none; or the choice goes to the owner as a command.
TEST(CTSCPopupMenuTest, TrackingCanGiveTheChoiceBack)
{
    wxFrame* owner = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(50, 50), wxSize(300, 200));
    owner->Show();
    // Waits up to 50 rounds for the owner to be on screen before any menu is tracked over it.
    for (int i = 0; i < 50 && !owner->IsShownOnScreen(); ++i)
    {
        wxYield();
        wxMilliSleep(10);
    }
    int sent = 0;
    // Counts only kNewList commands reaching the owner.
    owner->Bind(wxEVT_MENU, [&sent](wxCommandEvent& event) { sent += event.GetId() == Wx(kNewList); });
    wxMenu source;
    source.Append(Wx(kNewList), L"新建列表文件(&N)");
    source.Append(Wx(kOpenList), L"打开列表文件(&O)");
    CTSCPopupMenu menu(source);
    struct Keys
    {
        std::vector<int> codes;
    };
    // Each case gives the keys, the expected return and the flag. One DOWN selects kNewList and
    // two select kOpenList. With TRUE the choice or wxID_NONE on Escape is returned and nothing is
    // sent; with FALSE the call returns 0 and the owner gets kNewList.
    for (const auto& [keys, expected, returned] : std::vector<std::tuple<Keys, int, BOOL>>{
             {{{WXK_DOWN, WXK_DOWN, WXK_RETURN}}, Wx(kOpenList), TRUE}, {{{WXK_ESCAPE}}, wxID_NONE, TRUE},
             {{{WXK_DOWN, WXK_RETURN}}, 0, FALSE}})
    {
        wxTimer timer;
        // TrackPopupMenu blocks while the menu is up, so the keys are sent from a timer that fires
        // 300 ms in, 50 ms apart, with the codes copied into the lambda.
        timer.Bind(wxEVT_TIMER, [codes = keys.codes](wxTimerEvent&) {
            wxUIActionSimulator sim;
            for (int code : codes)
            {
                sim.Char(code);
                wxMilliSleep(50);
            }
        });
        timer.StartOnce(300);
        EXPECT_EQ(menu.TrackPopupMenu(owner, wxPoint(20, 20), returned), expected);
        // Pumps events so a sent command reaches the owner before sent is checked. sent is never
        // reset; it stays 0 through the first two cases and becomes 1 in the third.
        for (int i = 0; i < 20; ++i)
        {
            wxYield();
            wxMilliSleep(10);
        }
        EXPECT_EQ(sent, returned ? 0 : 1);
    }
    owner->Destroy();
}

class CTSCToolBarTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "bar");
        m_bar = new CTSCToolBar(m_frame, 128);
    }
    void TearDown() override { m_frame->Destroy(); }

    wxFrame* m_frame = nullptr;
    CTSCToolBar* m_bar = nullptr;
};

TEST_F(CTSCToolBarTest, TheStripGivesTheButtonsInOrder)
{
    // Four tools, the separator included, at positions 0 to 3. An empty strip is refused and
    // leaves the tools as they were.
    ASSERT_TRUE(m_bar->LoadToolBar(Strip()));
    ASSERT_EQ(m_bar->GetToolsCount(), 4u);
    EXPECT_EQ(m_bar->GetToolPos(Wx(kNewList)), 0);
    EXPECT_TRUE(m_bar->GetToolByPos(1)->IsSeparator());
    EXPECT_EQ(m_bar->GetToolPos(Wx(kSaveList)), 3);
    EXPECT_FALSE(m_bar->LoadToolBar(CToolBarStrip()));
    EXPECT_EQ(m_bar->GetToolsCount(), 4u);
}

TEST_F(CTSCToolBarTest, ADropDownButtonKeepsItsPlace)
{
    m_bar->LoadToolBar(Strip());
    m_bar->SetToolShortHelp(Wx(kOpenList), L"打开");
    // Takes the command number, not the wx id. The button becomes a drop-down in its place and
    // keeps its short help. Repeating this adds no tool, and a command with no button returns
    // false.
    ASSERT_TRUE(m_bar->SetButtonDropDown(kOpenList));
    EXPECT_EQ(m_bar->GetToolPos(Wx(kOpenList)), 2);
    EXPECT_EQ(m_bar->FindById(Wx(kOpenList))->GetKind(), wxITEM_DROPDOWN);
    EXPECT_EQ(m_bar->GetToolShortHelp(Wx(kOpenList)), L"打开");
    EXPECT_TRUE(m_bar->SetButtonDropDown(kOpenList));
    EXPECT_EQ(m_bar->GetToolsCount(), 4u);
    EXPECT_FALSE(m_bar->SetButtonDropDown(kListSettings));
}

TEST(CTSCColorPickerTest, ColoursGoInAndOutAsColorref)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "picker");
    // The colour is read as a COLORREF with red in the low byte: 0x0000FF is pure red, and
    // 0x123456 gives red 0x56, green 0x34 and blue 0x12.
    CTSCColorPicker* picker = new CTSCColorPicker(frame, 1250, 0x0000FF);
    EXPECT_EQ(picker->GetColour(), wxColour(255, 0, 0));
    EXPECT_EQ(picker->GetColor(), 0x0000FFu);
    picker->SetColor(0x123456);
    EXPECT_EQ(picker->GetColour(), wxColour(0x56, 0x34, 0x12));
    EXPECT_EQ(picker->GetColor(), 0x123456u);
    frame->Destroy();
}
}
