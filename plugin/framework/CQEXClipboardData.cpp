/*
 * Passes clipboard text to and from the shared clipboard store, turning ERROR_SUCCESS into TRUE
 * and ignoring the set time that GetText reports.
 */
#include <framework/CQEXClipboardData.h>

#include <registry/CClipStore.h>
#include <registry/RegApi.h>

BOOL CQEXClipboardData::SetText(const std::wstring& text)
{
    return CClipStore::SetText(text) == ERROR_SUCCESS ? TRUE : FALSE;
}

BOOL CQEXClipboardData::GetText(std::wstring& text)
{
    long long setTime = 0;
    return CClipStore::GetText(text, setTime) == ERROR_SUCCESS ? TRUE : FALSE;
}
