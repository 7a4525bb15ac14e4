/*
 * Tests the icon dialog: its icon with the default id and with id 0, the expansion of item-tip
 * shorthand into the kit's mark-up, and the binding of members through Exchange, ExchangeIn and
 * ExchangeOut. Each test creates a dialog with no parent, adds child controls under fixed ids and
 * destroys the dialog itself. A subclass overrides ShowMessage to record each message instead of
 * showing it, so a range error can be counted without a modal box.
 */
#include <kit/CIconDialog.h>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

namespace
{
// The text each "$1" in a tip becomes.
const wxString kTitleMark = wxS("<ct=0xFF00FF><al_c>");
// The text each "$2" in a tip becomes, standing between the title and the note.
const wxString kRuleMark = wxS("<br><ct=0xFF0000><hr=100%><br><ct=0x008000>注：");
}

// Without an id the dialog carries the program icon and a tooltip; id 0 leaves it with no icon.
TEST(IconDialogTest, ShowsTheProgramIconAndNoneForIdZero)
{
    CIconDialog dialog;
    ASSERT_TRUE(dialog.CreateIconDialog(nullptr, wxS("测试")));
    EXPECT_TRUE(dialog.GetIcon().IsOk());
    EXPECT_TRUE(dialog.GetToolTip().IsCreated());
    dialog.Destroy();

    CIconDialog plain;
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
    // The cases cover both marks, "$1" alone, no mark at all, and "$1" twice, which shows that
    // every mark is expanded and not only the first.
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
        // The button puts a control with id 1204 inside the dialog; id 999 has none, so its tip is
        // dropped and GetItemTip gives an empty text.
        new wxButton(&dialog, 1204, wxS("按钮"));
        dialog.AddItemTip(1204, c.tip);
        EXPECT_EQ(dialog.GetItemTip(1204), c.markup);
        dialog.AddItemTip(999, c.tip);
        EXPECT_EQ(dialog.GetItemTip(999), wxS(""));
        dialog.Destroy();
    }
}

namespace
{
// Keeps each message in a list so the test can check that the range error is reported exactly
// once.
class CMemberDialog : public CIconDialog
{
public:
    std::vector<std::wstring> messages;

protected:
    void ShowMessage(const wxString& message) override { messages.push_back(message.ToStdWstring()); }
};
}

// A dialog without a profile binds its members; a number outside its range
// is reported once, on OK, and leaves every member as it was.
TEST(IconDialogTest, MembersGoInAndComeBackOnlyWhenAllHold)
{
    CMemberDialog dialog;
    ASSERT_TRUE(dialog.CreateIconDialog(nullptr, wxS("测试")));
    new wxCheckBox(&dialog, 1001, wxS("勾选"));
    new wxTextCtrl(&dialog, 1002);
    int ticked = 1;
    int copies = 3;
    dialog.Exchange().AddCheck(1001, &ticked);
    // The range is 1 to 99 inclusive, so 100 is one past its top.
    dialog.Exchange().AddInteger(1002, &copies, 1, 99);
    dialog.ExchangeIn();
    auto* tick = dynamic_cast<wxCheckBox*>(dialog.FindWindow(1001));
    auto* edit = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(1002));
    EXPECT_TRUE(tick->GetValue());
    EXPECT_EQ(edit->GetValue(), wxS("3"));

    tick->SetValue(false);
    edit->ChangeValue(wxS("100"));
    // The check box was also cleared, yet ticked stays 1: when any value fails, ExchangeOut writes
    // no member at all.
    EXPECT_FALSE(dialog.ExchangeOut());
    EXPECT_EQ(dialog.messages, std::vector<std::wstring>{L"请输入一个介于 1 和 99 之间的整数。"});
    EXPECT_EQ(ticked, 1);
    EXPECT_EQ(copies, 3);

    edit->ChangeValue(wxS("12"));
    // With 12 inside the range every value holds, so both members are written and no second
    // message is added.
    EXPECT_TRUE(dialog.ExchangeOut());
    EXPECT_EQ(ticked, 0);
    EXPECT_EQ(copies, 12);
    EXPECT_EQ(dialog.messages.size(), 1u);
    dialog.Destroy();
}
