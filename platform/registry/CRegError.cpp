#include <registry/CRegError.h>

#include <registry/RegApi.h>

namespace
{
// Per thread, as the status of one call belongs to the thread that made it.
thread_local std::wstring t_noted;
thread_local std::wstring t_last;

// Statuses that are answers rather than failures: a short buffer and the end
// of an enumeration must not hide the reason of an earlier real failure.
bool IsAnswer(LONG status)
{
    return status == ERROR_SUCCESS || status == ERROR_MORE_DATA || status == ERROR_NO_MORE_ITEMS;
}
}

void CRegError::BeginCall()
{
    t_noted.clear();
}

void CRegError::Note(const std::wstring& text)
{
    t_noted = text;
}

LONG CRegError::EndCall(LONG status)
{
    if (!IsAnswer(status))
        t_last = t_noted.empty() ? Describe(status) : t_noted;
    t_noted.clear();
    return status;
}

std::wstring CRegError::LastText()
{
    return t_last;
}

std::wstring CRegError::Describe(LONG status)
{
    switch (status)
    {
    case ERROR_SUCCESS: return L"操作成功完成。";
    case ERROR_FILE_NOT_FOUND: return L"注册表项或值不存在。";
    case ERROR_ACCESS_DENIED: return L"拒绝访问注册表项。";
    case ERROR_INVALID_HANDLE: return L"注册表项的句柄无效。";
    case ERROR_OUTOFMEMORY: return L"内存不足，无法完成注册表调用。";
    case ERROR_INVALID_PARAMETER: return L"注册表调用的参数无效。";
    case ERROR_MORE_DATA: return L"缓冲区太小，容纳不下数据。";
    case ERROR_NO_MORE_ITEMS: return L"没有更多的项。";
    case ERROR_BADDB: return L"注册表存储不是注册表数据库。";
    case ERROR_CANTOPEN: return L"无法打开注册表存储。";
    case ERROR_CANTREAD: return L"无法读取注册表存储。";
    case ERROR_CANTWRITE: return L"无法写入注册表存储。";
    case ERROR_KEY_DELETED: return L"注册表项已被删除。";
    case ERROR_KEY_HAS_CHILDREN: return L"注册表项含有子项。";
    case ERROR_LOCK_VIOLATION: return L"注册表存储忙碌的时间过长。";
    default: return L"注册表调用失败，状态码为" + std::to_wstring(status) + L"。";
    }
}
