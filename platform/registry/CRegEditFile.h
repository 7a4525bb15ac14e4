#pragma once
// The registry editor's text format ("Windows Registry Editor Version 5.00"),
// kept here as UTF-8 text: writing a key with everything below it, and
// reading such a file into entries that are checked whole before any of
// them touches the registry.
#include <registry/CRegKeyData.h>
#include <registry/RegApi.h>

#include <string>
#include <string_view>
#include <vector>

class CRegEditFile
{
public:
    virtual ~CRegEditFile() = default;

    struct Entry
    {
        enum Kind { Key, DeleteKey, Value, DeleteValue };
        Kind kind = Key;
        HKEY root = nullptr;
        std::wstring path;       // below the root
        std::wstring fullName;   // as the file names the key
        CRegKeyData::Value value;
        int line = 0;
    };

    // The text of the key named fullName and all its subkeys, in UTF-8.
    static LONG Export(HKEY key, const std::wstring& fullName, std::string& bytes);
    // False with "line N: ..." in error when the text is not in the format.
    static bool Parse(const std::wstring& text, std::vector<Entry>& entries, std::wstring& error);
    // Applies parsed entries in order, in one transaction: the first failure
    // stops and undoes them all.
    static bool Apply(const std::vector<Entry>& entries, std::wstring& error);

    static const wchar_t* const Header;

private:
    // Appends one key's section, its name and its value lines (UTF-8); top:
    // the name of the tree's top key.
    static void AppendKey(const std::string& top, const RegTreeKey& key, std::string& bytes);
    static void AppendValue(const RegStoredValue& value, std::string& bytes);
    static void AppendHexData(const std::string& prefix, std::string_view data, size_t column,
                              std::string& bytes);
    // section: the index of the last [key] entry (npos before the first).
    static bool ParseLine(const std::vector<std::wstring>& lines, size_t& index,
                          std::vector<Entry>& entries, size_t& section, std::wstring& error);
    static bool ParseKeyLine(const std::wstring& line, Entry& entry, std::wstring& error);
    static bool ParseValueLine(const std::vector<std::wstring>& lines, size_t& index,
                               Entry& entry, std::wstring& error);
    static bool ParseQuoted(const std::wstring& line, size_t& pos, std::wstring& text,
                            std::wstring& error);
    static bool ParseData(const std::wstring& data, Entry& entry, std::wstring& error);
    static bool ParseHex(const std::wstring& list, std::string& bytes, std::wstring& error);
    static bool ApplyEntry(const Entry& entry, HKEY& current, std::wstring& error);
};
