#pragma once
#include <shared/CQEXRegeditBase.h>

#include <string>

// The progress values that the plot command and the program's plot job share
// under the product's key "MultThread". Reads fall back to the caller's
// default; getters answer 0 for anything that cannot be read as an integer.
class CMultThreadRegedit : public CQEXRegeditBase
{
public:
    ~CMultThreadRegedit() override = default;

    static std::wstring GetKeyPath();

    static BOOL WriteString(const std::wstring& name, const std::wstring& value);
    static BOOL WriteInt(const std::wstring& name, int value);
    static BOOL WriteDouble(const std::wstring& name, double value);
    static BOOL ReadString(const std::wstring& name, std::wstring& value,
                           const std::wstring& defaultValue);
    static BOOL ReadInt(const std::wstring& name, int& value, int defaultValue);
    static BOOL ReadDouble(const std::wstring& name, double& value, double defaultValue);

    static BOOL SetFileIndex(int value) { return WriteInt(L"FileIndex", value); }
    static int GetFileIndex() { return GetInt(L"FileIndex"); }
    static BOOL SetPageCount(int value) { return WriteInt(L"PageCount", value); }
    static int GetPageCount() { return GetInt(L"PageCount"); }
    static BOOL SetPageIndex(int value) { return WriteInt(L"PageIndex", value); }
    static int GetPageIndex() { return GetInt(L"PageIndex"); }
    static BOOL SetDoStatic(int value) { return WriteInt(L"DoStatic", value); }
    static int GetDoStatic() { return GetInt(L"DoStatic"); }

private:
    static int GetInt(const std::wstring& name);
};
