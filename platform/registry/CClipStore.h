#pragma once
// The system's clipboard text. The host has no display, so the clipboard
// that the host, its plug-in and the program share is a table in the user's
// registry database: one row with the text and the time it was set. Each
// call is one transaction on a connection of its own; nothing is cached, so
// a text set by one process is what the next call of any other reads.
#include <base/BaseTypes.h>

#include <string>

class CRegConnection;

class CClipStore
{
public:
    virtual ~CClipStore() = default;

    // Replaces the text; the registry's status codes.
    static LONG SetText(const std::wstring& text);
    // The text and when it was set (microseconds since 1970-01-01 UTC);
    // ERROR_FILE_NOT_FOUND when no text has been set. text and setTime are
    // changed only on success.
    static LONG GetText(std::wstring& text, long long& setTime);
    // The store's clock, on which a desktop clipboard change is timed
    // against the store's text.
    static long long Now();

private:
    static LONG Store(CRegConnection& connection, const std::string& utf8);
    static LONG Load(CRegConnection& connection, std::string& utf8, long long& setTime);
    static LONG HasTable(CRegConnection& connection, bool& exists);
};
