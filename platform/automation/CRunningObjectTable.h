#pragma once
#include <base/BaseTypes.h>

#include <string>

// Which server of a class runs, and where it listens: the key
// HKEY_CURRENT_USER\Software\Runvale\RunningObjects\<class id> with the values
// Pid and Socket. A server registers itself once it listens and revokes its
// entry when it ends; an entry left by a process that is gone is removed by
// whoever finds it. The latest registration of a class is the one found.
class CRunningObjectTable
{
public:
    virtual ~CRunningObjectTable() = default;

    static std::wstring KeyPath(const std::wstring& classId);

    // Enters this process with its socket for classId.
    static bool Register(const std::wstring& classId, const std::wstring& socketPath, std::wstring& error);
    // Removes the entry when it is this process's.
    static void Revoke(const std::wstring& classId);
    // Whether the entry of classId is this process's.
    static bool IsRegistered(const std::wstring& classId);
    // The running server of classId; false when there is none or its process
    // is gone (the entry is then removed).
    static bool Lookup(const std::wstring& classId, DWORD& pid, std::wstring& socketPath);
    // Removes the entries of every class whose process is gone.
    static void RemoveDead();

private:
    static bool Read(const std::wstring& classId, DWORD& pid, std::wstring& socketPath);
    static void RemoveIfPid(const std::wstring& classId, DWORD pid);
};
