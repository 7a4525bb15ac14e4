// A menu item's picture as a person sees it: a command that cannot be
// chosen shows its picture dimmed beside its grey text, as GTK dims its own.
#include <kit/CResImage.h>
#include <kit/CResMenuLoader.h>
#include <res/CResMenu.h>
#include <res/CResToolBar.h>
#include <ui/CCommandIds.h>
#include <ui/CTSCMenuIcons.h>
#include "CScreenShot.h"
#include "COwnState.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <map>
#include <vector>

namespace
{
wxRect RowOnScreen(GtkWidget* widget)
{
    int x = 0, y = 0;
    gdk_window_get_origin(gtk_widget_get_window(widget), &x, &y);
    GtkAllocation box;
    gtk_widget_get_allocation(widget, &box);
    return wxRect(x + box.x, y + box.y, box.width, box.height);
}

// The most colourful pixel of the picture at the row's left: how far its
// strongest channel stands from its weakest.
int Colourfulness(const wxRect& row)
{
    std::vector<wxPoint> points;
    for (int x = row.GetLeft(); x < row.GetLeft() + 32; ++x)
        for (int y = row.GetTop(); y <= row.GetBottom(); ++y)
            points.emplace_back(x, y);
    int most = 0;
    for (unsigned rgb : CScreenShot::Pixels(points))
    {
        const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
        most = std::max(most, std::max({r, g, b}) - std::min({r, g, b}));
    }
    return most;
}
}

TEST(MenuIconsTest, ADisabledCommandsPictureIsDimmed)
{
    COwnState state;
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("主窗口"), wxPoint(20, 20), wxSize(500, 400));
    wxMenu* menu = CResMenuLoader::LoadPopup(CResMenu::IDR_MAINFRAME, CResMenu::MAIN_EDIT);
    auto* bar = new wxMenuBar();
    bar->Append(menu, wxS("编辑(&E)"));
    frame->SetMenuBar(bar);
    // The main window's menus take the pictures of its tool bar.
    const auto buttons = CResToolBar::Buttons(129);
    std::map<int, wxString> accels;
    CTSCMenuIcons::Rebuild(*menu, {CToolBarStrip(CResImage::LoadToolBar(129), std::vector<int>(buttons.begin(), buttons.end()))},
                           true, true, accels);
    frame->Show();
    CScreenShot::SettlePlaced(*frame);
    const int remove = CCommandIds::ToWx(32778);   // 删除图形文件

    wxUIActionSimulator mouse;
    const auto seen = [&](bool enabled) {
        menu->Enable(remove, enabled);
        const wxRect title = RowOnScreen(menu->m_owner);
        mouse.MouseMove(title.GetLeft() + title.width / 2, title.GetTop() + title.height / 2);
        CScreenShot::Settle(3);
        mouse.MouseClick();
        EXPECT_TRUE(CScreenShot::WaitFor([&] { return gtk_widget_get_mapped(menu->m_menu); }));
        CScreenShot::Settle(5);
        const int colour = Colourfulness(RowOnScreen(menu->FindItem(remove)->GetMenuItem()));
        CScreenShot::Save(wxRect(RowOnScreen(gtk_widget_get_toplevel(menu->m_menu))),
                          enabled ? "menu-icons-enabled" : "menu-icons-disabled");
        mouse.Char(WXK_ESCAPE);
        CScreenShot::WaitFor([&] { return !gtk_widget_get_mapped(menu->m_menu); });
        return colour;
    };
    const int enabled = seen(true);
    const int disabled = seen(false);
    ASSERT_GT(enabled, 60) << "the command shows no picture";
    EXPECT_LE(disabled * 10, enabled * 6) << enabled << " " << disabled;
    frame->Destroy();
    CScreenShot::Settle();
}
