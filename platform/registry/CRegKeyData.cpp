#include "CRegKeyData.h"

#include <algorithm>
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
    return status == ERROR_SUCCESS ? ERROR_MORE_DATA : status;
}

LONG CRegKeyData::ReadValues(HKEY key, std::vector<Value>& values)
{
    values.clear();
    std::vector<wchar_t> name(256);
    std::string data(1024, '\0');
    for (DWORD index = 0;;)
    {
        Value value;
        DWORD nameLength = static_cast<DWORD>(name.size());
        DWORD size = static_cast<DWORD>(data.size());
        LONG status = RegEnumValue(key, index, name.data(), &nameLength, nullptr, &value.type,
                                   reinterpret_cast<BYTE*>(data.data()), &size);
        if (status == ERROR_NO_MORE_ITEMS)
            return ERROR_SUCCESS;
        if (status == ERROR_MORE_DATA)
        {
            // The call told the sizes it needs; grow and ask again.
            name.resize(std::max<size_t>(name.size(), nameLength));
            data.resize(std::max<size_t>(data.size(), size));
            continue;
        }
        if (status != ERROR_SUCCESS)
            return status;
        value.name.assign(name.data(), nameLength);
        value.bytes.assign(data.data(), size);
        values.push_back(value);
        ++index;
    }
}

LONG CRegKeyData::ReadSubKeys(HKEY key, std::vector<std::wstring>& names)
{
    names.clear();
    std::vector<wchar_t> name(256);
    for (DWORD index = 0;;)
    {
        DWORD length = static_cast<DWORD>(name.size());
        LONG status = RegEnumKeyEx(key, index, name.data(), &length, nullptr, nullptr, nullptr,
                                   nullptr);
        if (status == ERROR_NO_MORE_ITEMS)
            return ERROR_SUCCESS;
        if (status == ERROR_MORE_DATA)
        {
            name.resize(std::max<size_t>(name.size() * 2, length));
            continue;
        }
        if (status != ERROR_SUCCESS)
            return status;
        names.emplace_back(name.data(), length);
        ++index;
    }
}

LONG CRegKeyData::WriteValue(HKEY key, const Value& value)
{
    return RegSetValueEx(key, value.name.c_str(), 0, value.type,
                         reinterpret_cast<const BYTE*>(value.bytes.data()),
                         static_cast<DWORD>(value.bytes.size()));
}

std::wstring CRegKeyData::Text(const Value& value)
{
    std::wstring text(value.bytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), value.bytes.data(), text.size() * sizeof(wchar_t));
    return text.substr(0, text.find(L'\0'));
}

std::string CRegKeyData::TextBytes(const std::wstring& text)
{
    return std::string(reinterpret_cast<const char*>(text.c_str()),
                       (text.size() + 1) * sizeof(wchar_t));
}
