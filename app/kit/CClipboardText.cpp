/*
 * Joins the program's clip store and the GTK desktop clipboard into one. Writes go to both, and
 * reads take the store's text only when it was set after the last owner change GTK reported. Watch
 * connects the owner-change handler once and reports whether a display exists. DesktopChangedAt
 * and GetClipboardText call it first, so watching has begun before any comparison.
 */
#include <kit/CClipboardText.h>

#include <base/CCodePage.h>
#include <registry/CClipStore.h>
#include <registry/RegApi.h>

#include <gtk/gtk.h>

namespace
{
// The time of the last change GTK reported; the clipboard's owner-change
// signal is the only word of another program's copy.
long long s_desktopChanged = 0;

void OnOwnerChange(GtkClipboard*, GdkEvent*, gpointer)
{
    // Stamped on the store's clock, so it compares directly with the store's set time.
    s_desktopChanged = CClipStore::Now();
}

GtkClipboard* DesktopClipboard()
{
    // Without a default display there is no clipboard, and callers take that as no desktop.
    return gdk_display_get_default() ? gtk_clipboard_get(GDK_SELECTION_CLIPBOARD) : nullptr;
}
}

bool CClipboardText::Watch()
{
    // The handler is connected once per process; later calls only report whether a display exists.
    static bool watching = false;
    GtkClipboard* clipboard = DesktopClipboard();
    if (!clipboard)
        return false;
    if (!watching)
    {
        g_signal_connect(clipboard, "owner-change", G_CALLBACK(OnOwnerChange), nullptr);
        watching = true;
    }
    return true;
}

long long CClipboardText::DesktopChangedAt()
{
    Watch();
    return s_desktopChanged;
}

bool CClipboardText::DesktopText(std::wstring& text)
{
    // Waits, running a nested main loop, for the owner's text; null when it holds none.
    gchar* utf8 = gtk_clipboard_wait_for_text(DesktopClipboard());
    if (!utf8)
        return false;
    std::wstring wide;
    const bool converted = CCodePage::FromUtf8(utf8, wide);
    g_free(utf8);
    // A failed conversion leaves text as it was.
    if (converted)
        text = wide;
    return converted;
}

BOOL CClipboardText::GetClipboardText(std::wstring& text)
{
    const bool desktop = Watch();
    std::wstring stored;
    long long setTime = 0;
    const bool inStore = CClipStore::GetText(stored, setTime) == ERROR_SUCCESS;
    // Without a display any stored text wins; with one it wins only when set strictly later, e.g.
    // stored at 50 over a change at 40, while equal times go to the desktop.
    if (inStore && (!desktop || setTime > s_desktopChanged))
    {
        text = stored;
        return TRUE;
    }
    return desktop && DesktopText(text) ? TRUE : FALSE;
}

BOOL CClipboardText::SetClipboardText(const std::wstring& text)
{
    std::string utf8;
    // A text that will not convert to UTF-8 is written nowhere.
    if (!CCodePage::ToUtf8(text, utf8))
        return FALSE;
    // The desktop is written before the store, so the store's time is the later of the two writes.
    if (Watch())
        gtk_clipboard_set_text(DesktopClipboard(), utf8.c_str(), static_cast<gint>(utf8.size()));
    return CClipStore::SetText(text) == ERROR_SUCCESS ? TRUE : FALSE;
}
