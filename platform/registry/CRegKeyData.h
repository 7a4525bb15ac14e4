#pragma once
// Reading a key's values and subkeys whole, for the registry tool: the
// enumeration and buffer-growing loops of the registry calls, written once.
#include <registry/RegApi.h>

#include <string>
#include <vector>

class CRegKeyData
{
public:
    virtual ~CRegKeyData() = default;

    using Value = RegValueItem;

    // ERROR_FILE_NOT_FOUND when there is no such value.
    static LONG ReadValue(HKEY key, const std::wstring& name, Value& value);
    static LONG ReadValues(HKEY key, std::vector<Value>& values);
    static LONG ReadSubKeys(HKEY key, std::vector<std::wstring>& names);
    static LONG WriteValue(HKEY key, const Value& value);

    // REG_SZ and REG_EXPAND_SZ: data that is a text.
    static bool IsText(DWORD type);
    // The text of a REG_SZ or REG_EXPAND_SZ value (up to its first null).
    static std::wstring Text(const Value& value);
    static std::string TextBytes(const std::wstring& text);
    // The value as the store keeps it (UTF-8), which is what listings and
    // files are written from.
    static RegStoredValue Stored(const Value& value);
};
