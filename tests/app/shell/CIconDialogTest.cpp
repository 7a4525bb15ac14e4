/*
 * Checks CIconDialog: whether the dialog carries an icon by default and carries none for id zero,
 * and how AddItemTip turns the "$1…$2…" shorthand into tooltip mark-up that GetItemTip returns,
 * for a control that exists and for an id with no control.
 */
#include <shell/CIconDialog.h>

#include <gtest/gtest.h>
#include <wx/button.h>

namespace
{
// The mark-up that every "$1" is expected to become.
const wxString kTitleMark = wxS("<ct=0xFF00FF><al_c>");
// The mark-up that "$2" is expected to become: a rule line followed by a note prefix.
const wxString kRuleMark = wxS("<br><ct=0xFF0000><hr=100%><br><ct=0x008000>注：");
}

TEST(IconDialogTest, ShowsTheProgramIconAndNoneForIdZero)
{
    CIconDialog dialog;
    ASSERT_TRUE(dialog.CreateIconDialog(nullptr, wxS("测试")));
    EXPECT_TRUE(dialog.GetIcon().IsOk());
    EXPECT_TRUE(dialog.GetToolTip().IsCreated());
    dialog.Destroy();

    CIconDialog plain;
    // Passing 0 as the icon id must leave the dialog with no icon.
    ASSERT_TRUE(plain.CreateIconDialog(nullptr, wxS("测试"), 0));
    EXPECT_FALSE(plain.GetIcon().IsOk());
    plain.Destroy();
}

// The shorthand becomes the kit's mark-up at every mark; a text without the
// marks is kept; an id with no control inside the dialog gets nothing.
TEST(IconDialogTest, ItemTipsExpandTheShorthand)
{
    struct Case
    {
        const wchar_t* tip;
        wxString markup;
    };
    const Case cases[] = {
        {L"$1新块名称$2文件中新块的名称，必须在指定文件中存在",
         kTitleMark + wxS("新块名称") + kRuleMark + wxS("文件中新块的名称，必须在指定文件中存在")},
        {L"$1只有标题", kTitleMark + wxS("只有标题")},
        {L"普通文字", wxS("普通文字")},
        {L"$1甲$1乙", kTitleMark + wxS("甲") + kTitleMark + wxS("乙")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tip);
        CIconDialog dialog;
        ASSERT_TRUE(dialog.CreateIconDialog(nullptr, wxS("测试")));
        // The button gives id 1204 a child control inside the dialog; id 999 has none, so its tip
        // must come back empty.
        new wxButton(&dialog, 1204, wxS("按钮"));
        dialog.AddItemTip(1204, c.tip);
        EXPECT_EQ(dialog.GetItemTip(1204), c.markup);
        dialog.AddItemTip(999, c.tip);
        EXPECT_EQ(dialog.GetItemTip(999), wxS(""));
        dialog.Destroy();
    }
}
