#include <shell/CIconDialog.h>

#include <gtest/gtest.h>
#include <wx/button.h>

TEST(IconDialogTest, TipsAreTitleAndExplanation)
{
    EXPECT_EQ(CIconDialog::TipText(wxS("$1新块名称$2文件中新块的名称")), wxS("新块名称\n文件中新块的名称"));
    EXPECT_EQ(CIconDialog::TipText(wxS("$1只有标题")), wxS("只有标题"));
    EXPECT_EQ(CIconDialog::TipText(wxS("普通文字")), wxS("普通文字"));

    CIconDialog dialog;
    ASSERT_TRUE(dialog.CreateIconDialog(nullptr, wxS("测试")));
    new wxButton(&dialog, 1204, wxS("按钮"));
    dialog.AddItemTip(1204, wxS("$1标题$2说明"));
    EXPECT_EQ(dialog.GetItemTip(1204), wxS("标题\n说明"));
    EXPECT_EQ(dialog.GetItemTip(999), wxS(""));
}
