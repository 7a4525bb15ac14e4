#pragma once
#include <base/BaseTypes.h>

#include <string>

// The one clipboard the user sees. The host has no display and keeps its
// text in the registry's clip store; the desktop has its own. The program
// writes both, and reads the store's text when it was set after the desktop
// clipboard last changed while the program watched, else the desktop's
// text; without a display it has the store alone.
class CClipboardText
{
public:
    // The clipboard's text; FALSE (text left alone) when neither holds any.
    static BOOL GetClipboardText(std::wstring& text);
    // Puts text on the desktop clipboard and in the store.
    static BOOL SetClipboardText(const std::wstring& text);
    // When the desktop clipboard last changed, on the store's clock; 0
    // before any change was seen. Watching starts with the first call.
    static long long DesktopChangedAt();

private:
    static bool Watch();
    static bool DesktopText(std::wstring& text);
};
