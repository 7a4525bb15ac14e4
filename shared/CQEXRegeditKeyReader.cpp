#include <shared/CQEXRegeditKeyReader.h>

#include <base/CNumText.h>
#include <shared/CQEXRegeditBase.h>

#include <cstring>

CQEXRegeditKeyReader::CQEXRegeditKeyReader(HKEY root, const std::wstring& keyPath) : m_strKeyPath(keyPath)
{
    // A key that may be read but not written counts as missing: the system
    // has always tested its keys this way, and callers then use defaults.
    HKEY key = nullptr;
    if (RegOpenKeyEx(root, keyPath.c_str(), 0, KEY_WRITE, &key) != ERROR_SUCCESS)
        return;
    RegCloseKey(key);
    m_open = RegOpenKeyEx(root, keyPath.c_str(), 0, KEY_READ, &m_key) == ERROR_SUCCESS ? OpenResult::Opened
                                                                                         : OpenResult::NotReadable;
    if (m_open != OpenResult::Opened)
        m_key = nullptr;
}

CQEXRegeditKeyReader::~CQEXRegeditKeyReader()
{
    if (m_key)
        RegCloseKey(m_key);
}

BOOL CQEXRegeditKeyReader::Read(const std::wstring& valueName, int type, void* dest) const
{
    if (m_open == OpenResult::Missing)
        return CQEXRegeditBase::Fail(L"1040100301", L"ReadKeyVal", L"注册表主键不存在，位置为%s，名称为%s",
                                     m_strKeyPath, valueName);
    if (m_open == OpenResult::NotReadable)
        return CQEXRegeditBase::Fail(L"1040100302", L"ReadKeyVal",
                                     L"以读的方式打开注册表主键失败，位置为%s，名称为%s", m_strKeyPath, valueName);

    // One query gives the type with the data: a value too large for the
    // buffer still gives its type, which decides as a query of the size alone
    // would.
    union
    {
        wchar_t text[CQEXRegeditBase::MaxReadChars + 1];
        DWORD number;
    } buffer;
    DWORD storedType = REG_NONE;
    DWORD size = sizeof(buffer);
    const LONG status =
        RegQueryValueEx(m_key, valueName.c_str(), nullptr, &storedType, reinterpret_cast<BYTE*>(&buffer), &size);
    if (status != ERROR_SUCCESS && status != ERROR_MORE_DATA)
        return CQEXRegeditBase::Fail(L"1040100303", L"ReadKeyVal", L"查询注册表主键失败，位置为%s，名称为%s",
                                     m_strKeyPath, valueName);
    if (!TakeValue(storedType, status, &buffer, size, type, dest))
        return CQEXRegeditBase::Fail(L"1040100304", L"ReadKeyVal", L"查询注册表值失败，位置为%s，名称为%s",
                                     m_strKeyPath, valueName);
    return TRUE;
}

BOOL CQEXRegeditKeyReader::TakeValue(DWORD storedType, LONG status, const void* data, DWORD size, int type,
                                     void* dest) const
{
    // A value stored with another type than the one asked for counts as
    // read and leaves the destination as it was.
    if (storedType == REG_SZ)
    {
        if (status != ERROR_SUCCESS)
            return FALSE;   // longer than a text read back may be
        wchar_t text[CQEXRegeditBase::MaxReadChars + 1];
        size_t length = size / sizeof(wchar_t);
        if (length > CQEXRegeditBase::MaxReadChars)
            length = CQEXRegeditBase::MaxReadChars;
        std::memcpy(text, data, length * sizeof(wchar_t));
        text[length] = L'\0';
        if (type == CQEXRegeditBase::TypeString)
            *static_cast<std::wstring*>(dest) = text;
        else if (type == CQEXRegeditBase::TypeReal)
            *static_cast<double*>(dest) = CNumText::ParseDouble(text);
        return TRUE;
    }
    if (storedType == REG_DWORD && CQEXRegeditBase::IsIntType(type))
    {
        if (status != ERROR_SUCCESS || size != sizeof(DWORD))
            return FALSE;
        std::memcpy(dest, data, sizeof(DWORD));
    }
    return TRUE;
}
