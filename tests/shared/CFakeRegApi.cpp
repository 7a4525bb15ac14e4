/*
 * Registry functions linked in place of the real store. Opens take their results from a static
 * queue and count their calls, while create, query, set, close and delete succeed at once. Each
 * successful open or create hands out the same fixed handle.
 */
#include "CFakeRegApi.h"

namespace
{
// A fixed non-null handle, which no function here dereferences.
RegKeyHandle* const kHandle = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x1000));
}

std::deque<LONG>& CFakeRegApi::OpenResults()
{
    // Function-local statics shared by every test in the program, so each test must call Reset
    // before queuing results.
    static std::deque<LONG> results;
    return results;
}

int& CFakeRegApi::OpenCalls()
{
    static int calls = 0;
    return calls;
}

void CFakeRegApi::Reset()
{
    OpenResults().clear();
    OpenCalls() = 0;
}

LONG RegOpenKeyEx(HKEY, const wchar_t*, DWORD, REGSAM, PHKEY result)
{
    ++CFakeRegApi::OpenCalls();
    LONG rc = ERROR_SUCCESS;
    if (!CFakeRegApi::OpenResults().empty())
    {
        rc = CFakeRegApi::OpenResults().front();
        CFakeRegApi::OpenResults().pop_front();
    }
    *result = rc == ERROR_SUCCESS ? kHandle : nullptr;
    return rc;
}

LONG RegCreateKeyEx(HKEY, const wchar_t*, DWORD, const wchar_t*, DWORD, REGSAM, void*, PHKEY result,
                    DWORD* disposition)
{
    *result = kHandle;
    if (disposition)
        *disposition = REG_CREATED_NEW_KEY;
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY) { return ERROR_SUCCESS; }

// Reports every value as a 4-byte REG_DWORD and writes no data into the buffer.
LONG RegQueryValueEx(HKEY, const wchar_t*, DWORD*, DWORD* type, BYTE*, DWORD* size)
{
    *type = REG_DWORD;
    *size = 4;
    return ERROR_SUCCESS;
}

LONG RegSetValueEx(HKEY, const wchar_t*, DWORD, DWORD, const BYTE*, DWORD) { return ERROR_SUCCESS; }

LONG RegDeleteKey(HKEY, const wchar_t*) { return ERROR_SUCCESS; }
