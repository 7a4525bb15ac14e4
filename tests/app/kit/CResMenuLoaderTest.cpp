// The list's menus as wx builds them, and the list's pictures as the image
// lists take them: the status dots in their colours and the header arrows
// pointing their ways.
#include <kit/CResImage.h>
#include <kit/CResMenuLoader.h>
#include <res/CResMenu.h>
#include <res/CResPicture.h>
#include <ui/CCommandIds.h>
#include <ui/CTSCPopupMenu.h>

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/menu.h>

#include <memory>
#include <string>

namespace
{
// A menu's items as "label" (with the "&" key), " ✓" for a check item, "|"
// for a separator, "> label [n]" for a sub-menu of n items; each command's
// system id first.
std::vector<std::wstring> Rows(const wxMenu& menu)
{
    std::vector<std::wstring> rows;
    for (const wxMenuItem* item : menu.GetMenuItems())
    {
        if (item->IsSeparator())
            rows.push_back(L"|");
        else if (const wxMenu* sub = item->GetSubMenu())
            rows.push_back(L"> " + item->GetItemLabel().ToStdWstring() + L" [" +
                           std::to_wstring(sub->GetMenuItemCount()) + L"]");
        else
            rows.push_back(std::to_wstring(CCommandIds::FromWx(item->GetId())) + L" " +
                           item->GetItemLabel().ToStdWstring() + (item->IsCheckable() ? L" ✓" : L""));
    }
    return rows;
}
}

TEST(ResMenuLoaderTest, PopupsCarryTheirCommandsUnderWxIds)
{
    std::unique_ptr<wxMenu> open(CResMenuLoader::LoadPopup(CResMenu::IDR_LISTMENU, CResMenu::LIST_VIEW_OPEN));
    ASSERT_TRUE(open);
    const std::vector<std::wstring> rows = Rows(*open);
    ASSERT_EQ(rows.size(), 19u);
    EXPECT_EQ(rows[0], L"32801 打开选定文件(&O)");
    EXPECT_EQ(rows[1], L"32802 打开所在目录(&O)");
    EXPECT_EQ(rows[2], L"|");
    EXPECT_EQ(rows[17], L"32821 输出结果信息(&F)");
    EXPECT_EQ(rows[18], L"> 排序 [10]");
    // Every command has a wx id wx accepts, and the prompt's first line as
    // its help text.
    for (const wxMenuItem* item : open->GetMenuItems())
        if (!item->IsSeparator() && !item->GetSubMenu())
        {
            EXPECT_GT(item->GetId(), 0);
            EXPECT_LT(item->GetId(), 32767);
        }
    EXPECT_EQ(open->FindItem(CCommandIds::ToWx(32801))->GetHelp(), wxS("[紫檀木]在AutoCAD中打开列表中选定的图形文件"));
    // The sort orders are reached inside the sub-menu too.
    EXPECT_NE(open->FindItem(CCommandIds::ToWx(32858)), nullptr);

    // The path modes and the clock's two items take the check mark.
    for (size_t index : {size_t(CResMenu::LIST_PATH_MODE), size_t(CResMenu::LIST_TIME)})
    {
        std::unique_ptr<wxMenu> menu(CResMenuLoader::LoadPopup(CResMenu::IDR_LISTMENU, index));
        ASSERT_TRUE(menu);
        const wxMenuItem* first = menu->FindItemByPosition(0);
        ASSERT_TRUE(first->IsCheckable());
        menu->Check(first->GetId(), true);
        EXPECT_TRUE(menu->IsChecked(first->GetId()));
    }
    std::unique_ptr<wxMenu> time(CResMenuLoader::LoadPopup(CResMenu::IDR_LISTMENU, CResMenu::LIST_TIME));
    EXPECT_EQ(Rows(*time), (std::vector<std::wstring>{L"32861 当前时间(&C) ✓", L"32862 启动时间(&T) ✓",
                                                      L"32848 参数设置(&O)"}));

    // The context menu is built on a copy, which keeps every item.
    std::unique_ptr<wxMenu> view(CResMenuLoader::LoadPopup(CResMenu::IDR_LISTMENU, CResMenu::LIST_VIEW));
    ASSERT_TRUE(view);
    CTSCPopupMenu popup(*view);
    EXPECT_EQ(Rows(popup), Rows(*view));
    EXPECT_EQ(Rows(popup).size(), 16u);

    EXPECT_EQ(CResMenuLoader::LoadPopup(CResMenu::IDR_LISTMENU, 8), nullptr);
    EXPECT_EQ(CResMenuLoader::LoadPopup(142, 0), nullptr);
}

namespace
{
// The dominant colour of a pixel: 'r', 'g', 'b', 'p' (red and blue), 'w'
// (near white), '?' otherwise.
char Hue(const wxImage& image, int x, int y)
{
    const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
    if (r > 240 && g > 240 && b > 240)
        return 'w';
    if (r > g + 60 && b > g + 60)
        return 'p';
    if (r > g + 60 && r > b + 60)
        return 'r';
    if (g > r + 60 && g > b + 40)
        return 'g';
    if (b > r + 60 && b > g + 40)
        return 'b';
    return '?';
}

// The number of dark pixels of a row of one 16 x 16 image.
int DarkIn(const wxImage& image, int cell, int y)
{
    int dark = 0;
    for (int x = 16 * cell; x < 16 * cell + 16; ++x)
        dark += image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 500;
    return dark;
}
}

// Bitmap 139: green processed, red failed, purple working, blue not
// processed, each on white, which the image list takes as transparent.
// IDB_HEADIMAGE: image 0 points down (wide at its top), image 1 up.
TEST(ResImageTest, ListPicturesShowTheirDotsAndArrows)
{
    const wxImage status = CResImage::LoadBitmap(139).ConvertToImage();
    ASSERT_TRUE(status.IsOk());
    ASSERT_EQ(status.GetSize(), wxSize(64, 16));
    std::string dots, corners;
    for (int i = 0; i < 4; ++i)
    {
        dots += Hue(status, 16 * i + 9, 10);
        corners += Hue(status, 16 * i, 0);
        corners += Hue(status, 16 * i + 15, 15);
    }
    EXPECT_EQ(dots, "grpb");
    EXPECT_EQ(corners, "wwwwwwww");

    const wxImage arrows = CResImage::LoadBitmap(CResPicture::IDB_HEADIMAGE).ConvertToImage();
    ASSERT_TRUE(arrows.IsOk());
    ASSERT_EQ(arrows.GetSize(), wxSize(32, 16));
    EXPECT_GT(DarkIn(arrows, 0, 6), DarkIn(arrows, 0, 10));
    EXPECT_LT(DarkIn(arrows, 1, 6), DarkIn(arrows, 1, 10));
    EXPECT_EQ(Hue(arrows, 0, 0), 'w');
    EXPECT_EQ(Hue(arrows, 31, 15), 'w');
}
