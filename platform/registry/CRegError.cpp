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
    case ERROR_SUCCESS: return L"The operation completed successfully.";
    case ERROR_FILE_NOT_FOUND: return L"The registry key or value does not exist.";
    case ERROR_ACCESS_DENIED: return L"Access to the registry key is denied.";
    case ERROR_INVALID_HANDLE: return L"The registry key handle is not valid.";
    case ERROR_OUTOFMEMORY: return L"There is not enough memory for the registry call.";
    case ERROR_INVALID_PARAMETER: return L"A parameter of the registry call is not valid.";
    case ERROR_MORE_DATA: return L"The buffer is too small for the data.";
    case ERROR_NO_MORE_ITEMS: return L"There are no more items.";
    case ERROR_BADDB: return L"The registry store is not a registry database.";
    case ERROR_CANTOPEN: return L"The registry store cannot be opened.";
    case ERROR_CANTREAD: return L"The registry store cannot be read.";
    case ERROR_CANTWRITE: return L"The registry store cannot be written.";
    case ERROR_KEY_DELETED: return L"The registry key has been deleted.";
    case ERROR_KEY_HAS_CHILDREN: return L"The registry key has subkeys.";
    case ERROR_LOCK_VIOLATION: return L"The registry store stayed busy too long.";
    default: return L"The registry call failed with status " + std::to_wstring(status) + L".";
    }
}
