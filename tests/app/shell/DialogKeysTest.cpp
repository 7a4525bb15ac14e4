// Enter and Esc pressed as a dialog or sheet opens, before anything is
// touched: Enter is OK, Esc is Cancel, and Cancel stands left of OK as on
// the rest of the GTK desktop.
#include <shell/CListSettingsDlg.h>
#include <shell/CSystemOptionSheet.h>
#include <kit/CSystemParam.h>
#include <shell/CTipDlg.h>
#include "CKeysAtOpening.h"
#include "COwnState.h"

#include <gtest/gtest.h>
#include <wx/defs.h>

#include <functional>

namespace
{
struct DialogCase
{
    const char* name;
    std::function<int()> show;
    bool hasCancel;   // the tip of the day has 关闭 alone
};

int ShowOptions()
{
    CSystemParam param;
    return CSystemOptionSheet::Show(nullptr, param) ? wxID_OK : wxID_CANCEL;
}

int ShowListSettings()
{
    CListSettingsDlg dialog(nullptr);
    if (!dialog.Create())
        return -1;
    return dialog.ShowModal();
}

int ShowTip()
{
    CTipDlg dialog;
    if (!dialog.Create(nullptr))
        return -1;
    return dialog.ShowModal();
}

const DialogCase kDialogs[] = {
    {"options", &ShowOptions, true},
    {"list_settings", &ShowListSettings, true},
    {"tip", &ShowTip, false},
};
}

TEST(DialogKeysTest, EnterIsOKAndEscIsCancelAtOnce)
{
    const struct
    {
        int key;
        const char* name;
        int expected;
    } keys[] = {{WXK_RETURN, "enter", wxID_OK}, {WXK_ESCAPE, "esc", wxID_CANCEL}};
    for (const DialogCase& dialog : kDialogs)
        for (const auto& key : keys)
        {
            SCOPED_TRACE(std::string(dialog.name) + " " + key.name);
            COwnState state;
            const CKeysAtOpening::Seen seen =
                CKeysAtOpening::Press(dialog.show, key.key, std::string("keys_") + dialog.name);
            EXPECT_TRUE(seen.closed);
            EXPECT_EQ(seen.result, key.expected);
            EXPECT_EQ(seen.cancelFirst, dialog.hasCancel);
        }
}
