/*
 * Wraps single registry value calls. ReadValue grows its buffer until the data fits, WriteValue
 * sets a value from its bytes, and Text, TextBytes and Stored convert text data between wide
 * strings, stored bytes and UTF-8.
 */
#include <registry/CRegKeyData.h>

#include <base/CCodePage.h>

#include <cstring>

namespace
{
// Another process may grow a value between the size query and the read;
// a few rounds settle that, and a value that keeps growing is reported.
const int kReadRounds = 8;
}

LONG CRegKeyData::ReadValue(HKEY key, const std::wstring& name, Value& value)
{
    value.name = name;
    DWORD size = 0;
    LONG status = RegQueryValueEx(key, name.c_str(), nullptr, &value.type, nullptr, &size);
    // Each round resizes to the size the last call reported, and ERROR_MORE_DATA means the value
    // grew, so the loop tries again. A failing size query returns its status without reading.
    for (int round = 0; status == ERROR_SUCCESS && round < kReadRounds; ++round)
    {
        value.bytes.assign(size, '\0');
        status = RegQueryValueEx(key, name.c_str(), nullptr, &value.type,
                                 reinterpret_cast<BYTE*>(value.bytes.data()), &size);
        if (status == ERROR_SUCCESS)
        {
            value.bytes.resize(size);
            return status;
        }
        if (status == ERROR_MORE_DATA)
            status = ERROR_SUCCESS;
    }
    // Data still growing after eight rounds gives ERROR_MORE_DATA.
    return status == ERROR_SUCCESS ? ERROR_MORE_DATA : status;
}

LONG CRegKeyData::ReadValues(HKEY key, std::vector<Value>& values)
{
    return RegEnumAllValues(key, values);
}

LONG CRegKeyData::ReadSubKeys(HKEY key, std::vector<std::wstring>& names)
{
    return RegEnumAllKeys(key, names);
}

LONG CRegKeyData::WriteValue(HKEY key, const Value& value)
{
    return RegSetValueEx(key, value.name.c_str(), 0, value.type,
                         reinterpret_cast<const BYTE*>(value.bytes.data()),
                         static_cast<DWORD>(value.bytes.size()));
}

std::wstring CRegKeyData::Text(const Value& value)
{
    // A trailing partial wchar_t is dropped, and the text ends at its first null.
    std::wstring text(value.bytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), value.bytes.data(), text.size() * sizeof(wchar_t));
    return text.substr(0, text.find(L'\0'));
}

std::string CRegKeyData::TextBytes(const std::wstring& text)
{
    // The size counts the terminating null; e.g. "ab" gives three wchar_t of bytes.
    return std::string(reinterpret_cast<const char*>(text.c_str()),
                       (text.size() + 1) * sizeof(wchar_t));
}

bool CRegKeyData::IsText(DWORD type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ;
}

RegStoredValue CRegKeyData::Stored(const Value& value)
{
    return {CCodePage::Utf8(value.name), value.type,
            IsText(value.type) ? CCodePage::Utf8(Text(value)) : value.bytes};
}
