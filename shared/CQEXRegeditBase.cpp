/*
 * Implements the registry calls on the platform API. Each call opens the key it needs, does one
 * operation and closes the key, with CKeyCloser closing it on every return after the open.
 * Failures go through Fail, which formats the message with the key path and value name and reports
 * a code before returning FALSE. Reads go through CQEXRegeditKeyReader. Writes make sure the key
 * exists, open it for writing, and then WriteValue stores integers as REG_DWORD and reals and text
 * as REG_SZ.
 */
#include <shared/CQEXRegeditBase.h>

#include <base/CNumText.h>
#include <shared/CQEXDSDebuging.h>
#include <shared/CQEXRegeditKeyReader.h>
#include <base/CStrUtil.h>

namespace
{
const wchar_t* const kClassName = L"CQEXRegeditBase";

// Closes the handle on every path out of a call.
class CKeyCloser
{
public:
    explicit CKeyCloser(HKEY key) : m_key(key) {}
    ~CKeyCloser()
    {
        if (m_key)
            RegCloseKey(m_key);
    }
    CKeyCloser(const CKeyCloser&) = delete;
    CKeyCloser& operator=(const CKeyCloser&) = delete;

private:
    HKEY m_key;
};

// The handle is cleared first, so a failed open leaves it null.
bool OpenKey(HKEY root, const std::wstring& keyPath, REGSAM access, HKEY& key)
{
    key = nullptr;
    return RegOpenKeyEx(root, keyPath.c_str(), 0, access, &key) == ERROR_SUCCESS;
}
}

// Every message has two %s slots, filled with the key path and then the value name; the fixed
// FALSE lets callers return the result directly.
BOOL CQEXRegeditBase::Fail(const wchar_t* code, const wchar_t* operation, const wchar_t* message,
                           const std::wstring& keyPath, const std::wstring& name)
{
    CQEXDSDebuging::ReportError(CStrUtil::Format(message, keyPath, name), kClassName, operation,
                                code);
    return FALSE;
}

BOOL CQEXRegeditBase::ReadKeyVal(HKEY root, const std::wstring& keyPath,
                                 const std::wstring& valueName, int type, void* dest)
{
    return CQEXRegeditKeyReader(root, keyPath).Read(valueName, type, dest);
}

BOOL CQEXRegeditBase::WriteKeyVal(HKEY root, const std::wstring& keyPath,
                                  const std::wstring& valueName, int type, const void* source,
                                  BOOL create)
{
    HKEY key = nullptr;
    // This open only tests whether the key exists and is writable; the handle is closed at once
    // and the key is reopened below. Codes 401 to 403 therefore tell apart a missing key that was
    // not to be created, a failed creation and a failed reopen.
    if (OpenKey(root, keyPath, KEY_WRITE, key))
        RegCloseKey(key);
    else if (!create)
        return Fail(L"1040100401", L"WriteKeyVal", L"没有注册表主键，同时放弃创建，位置为%s，名称为%s",
                    keyPath, valueName);
    else if (!CreateKey(root, keyPath))
        return Fail(L"1040100402", L"WriteKeyVal", L"创建注册表主键失败，位置为%s，名称为%s", keyPath,
                    valueName);

    if (!OpenKey(root, keyPath, KEY_WRITE, key))
        return Fail(L"1040100403", L"WriteKeyVal", L"打开注册表主键失败，位置为%s，名称为%s", keyPath,
                    valueName);
    CKeyCloser closer(key);

    // A failure from WriteValue, including a text that is too long, is reported with code
    // 1040100404.
    if (!WriteValue(key, valueName, type, source))
        return Fail(L"1040100404", L"WriteKeyVal", L"写入注册表数据失败，位置为%s，名称为%s", keyPath,
                    valueName);
    return TRUE;
}

BOOL CQEXRegeditBase::WriteValue(HKEY key, const std::wstring& valueName, int type,
                                 const void* source)
{
    // The integer types read exactly 4 bytes from the source, so the source must be a 32-bit
    // integer.
    if (IsIntType(type))
        return RegSetValueEx(key, valueName.c_str(), 0, REG_DWORD,
                             static_cast<const BYTE*>(source), sizeof(DWORD)) == ERROR_SUCCESS;
    std::wstring text;
    if (type == TypeReal)
        text = CNumText::FormatReal(*static_cast<const double*>(source));
    else if (type == TypeString)
        text = *static_cast<const std::wstring*>(source);
    else
        return TRUE;
    // 999 characters are accepted and 1000 fail; nothing is shortened.
    if (text.size() > MaxWriteChars)
        return FALSE;
    // The size counts the terminating null, so a 10-character text takes 22 bytes.
    const DWORD size = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    return RegSetValueEx(key, valueName.c_str(), 0, REG_SZ,
                         reinterpret_cast<const BYTE*>(text.c_str()), size) == ERROR_SUCCESS;
}

BOOL CQEXRegeditBase::DeleteNormKey(HKEY root, const std::wstring& keyPath,
                                    const std::wstring& subKey)
{
    HKEY key = nullptr;
    if (!OpenKey(root, keyPath, KEY_WRITE, key))
    {
        // A missing parent key is reported but returns TRUE, since there is nothing to delete.
        Fail(L"1040100501", L"DeleteNormKey", L"不存在需要删除的主键，位置为%s，名称为%s", keyPath,
             subKey);
        return TRUE;   // nothing to delete
    }
    RegCloseKey(key);

    // A missing subkey returns TRUE without a report.
    if (!OpenKey(root, keyPath + L"\\" + subKey, KEY_WRITE, key))
        return TRUE;   // the subkey is not there
    RegCloseKey(key);

    if (!OpenKey(root, keyPath, KEY_READ, key))
        return FALSE;
    CKeyCloser closer(key);
    return RegDeleteKey(key, subKey.c_str()) == ERROR_SUCCESS ? TRUE : FALSE;
}

BOOL CQEXRegeditBase::KeyExists(HKEY root, const std::wstring& keyPath)
{
    HKEY key = nullptr;
    // The key is tested with write access, so a key that can be read but not written counts as
    // absent, as it does for the reader.
    if (!OpenKey(root, keyPath, KEY_WRITE, key))
        return FALSE;
    RegCloseKey(key);
    return TRUE;
}

BOOL CQEXRegeditBase::ValueExists(HKEY root, const std::wstring& keyPath, const std::wstring& valueName)
{
    HKEY key = nullptr;
    // Only query access is needed, and only the size is asked for, so a value of any type or
    // length counts as present.
    if (RegOpenKeyEx(root, keyPath.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return FALSE;
    DWORD type = 0, size = 0;
    LONG status = RegQueryValueEx(key, valueName.c_str(), nullptr, &type, nullptr, &size);
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

BOOL CQEXRegeditBase::CreateKey(HKEY root, const std::wstring& keyPath)
{
    HKEY key = nullptr;
    DWORD disposition = 0;
    // RegCreateKeyEx also opens a key that already exists, so an existing key gives TRUE as well.
    if (RegCreateKeyEx(root, keyPath.c_str(), 0, L"", REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                       nullptr, &key, &disposition) != ERROR_SUCCESS)
        return FALSE;
    RegCloseKey(key);
    return TRUE;
}
