// The one clipboard: the host's store and the desktop's, the later one
// winning, on the display's real clipboard.
#include <kit/CClipboardText.h>

#include "CTestEnv.h"
#include <registry/CClipStore.h>
#include <registry/RegApi.h>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/utils.h>

namespace
{
void Settle(int rounds = 20)
{
    for (int i = 0; i < rounds; ++i)
    {
        wxYield();
        wxMilliSleep(10);
    }
}

// Another program's copy, as GTK reports it.
void CopyOnDesktop(const char* utf8)
{
    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), utf8, -1);
    Settle();
}
}

TEST(ClipboardTextTest, TheLaterOfStoreAndDesktopWins)
{
    CTestEnv::NewRegistry();
    CClipboardText::DesktopChangedAt();
    CopyOnDesktop("desktop first");
    std::wstring text = L"untouched";

    // A record the host copied after the desktop's copy.
    ASSERT_EQ(CClipStore::SetText(L"图框\t1\t2"), ERROR_SUCCESS);
    ASSERT_TRUE(CClipboardText::GetClipboardText(text));
    EXPECT_EQ(text, L"图框\t1\t2");

    // Text copied on the desktop later wins.
    CopyOnDesktop("桌面文字");
    EXPECT_GT(CClipboardText::DesktopChangedAt(), 0);
    ASSERT_TRUE(CClipboardText::GetClipboardText(text));
    EXPECT_EQ(text, L"桌面文字");

    // And the host's next copy after it.
    ASSERT_EQ(CClipStore::SetText(L"再记录"), ERROR_SUCCESS);
    ASSERT_TRUE(CClipboardText::GetClipboardText(text));
    EXPECT_EQ(text, L"再记录");
}

TEST(ClipboardTextTest, TheProgramsCopyGoesToBoth)
{
    CTestEnv::NewRegistry();
    ASSERT_TRUE(CClipboardText::SetClipboardText(L"程序复制"));
    Settle();
    std::wstring stored;
    long long setTime = 0;
    ASSERT_EQ(CClipStore::GetText(stored, setTime), ERROR_SUCCESS);
    EXPECT_EQ(stored, L"程序复制");
    std::wstring text;
    ASSERT_TRUE(CClipboardText::GetClipboardText(text));
    EXPECT_EQ(text, L"程序复制");
}

TEST(ClipboardTextTest, NoTextAnywhereLeavesTheTextAlone)
{
    CTestEnv::NewRegistry();
    gtk_clipboard_clear(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
    CopyOnDesktop("");
    gtk_clipboard_clear(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
    Settle();
    std::wstring text = L"untouched";
    EXPECT_FALSE(CClipboardText::GetClipboardText(text));
    EXPECT_EQ(text, L"untouched");
}
