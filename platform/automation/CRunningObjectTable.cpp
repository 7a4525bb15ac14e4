#include <automation/CRunningObjectTable.h>

#include <automation/CAutoProcess.h>
#include <automation/CAutoRegKey.h>
#include <registry/CRegReadBatch.h>
#include <registry/CRegWriteBatch.h>

#include <unistd.h>

std::wstring CRunningObjectTable::KeyPath(const std::wstring& classId)
{
    return L"Software\\Runvale\\RunningObjects\\" + classId;
}

void CRunningObjectTable::RemoveDead()
{
    CAutoRegKey table;
    table.Open(HKEY_CURRENT_USER, KeyPath(L""), KEY_READ);
    std::vector<std::wstring> classIds = table.SubKeys();
    table.Close();
    DWORD pid = 0;
    std::wstring socketPath;
    for (const std::wstring& classId : classIds)
        Lookup(classId, pid, socketPath);
}

bool CRunningObjectTable::Register(const std::wstring& classId, const std::wstring& socketPath,
                                   std::wstring& error)
{
    // Written whole: a starter that removes an ended server's entry meanwhile
    // removes all of it or none, never a part of this one.
    CRegWriteBatch batch;
    CAutoRegKey key;
    const bool written = key.Create(HKEY_CURRENT_USER, KeyPath(classId)) && key.WriteText(L"Socket", socketPath) &&
                         key.WriteDword(L"Pid", static_cast<DWORD>(::getpid()));
    key.Close();
    if (!written || !batch.Commit())
    {
        error = L"无法写入运行对象表：" + RegLastErrorText();
        return false;
    }
    return true;
}

void CRunningObjectTable::Revoke(const std::wstring& classId)
{
    RemoveIfPid(classId, static_cast<DWORD>(::getpid()));
}

bool CRunningObjectTable::IsRegistered(const std::wstring& classId)
{
    DWORD pid = 0;
    std::wstring socketPath;
    return Read(classId, pid, socketPath) && pid == static_cast<DWORD>(::getpid());
}

bool CRunningObjectTable::Lookup(const std::wstring& classId, DWORD& pid, std::wstring& socketPath)
{
    DWORD found = 0;
    std::wstring socket;
    if (!Read(classId, found, socket))
        return false;
    if (!CAutoProcess::IsAlive(static_cast<pid_t>(found)))
    {
        RemoveIfPid(classId, found);
        return false;
    }
    pid = found;
    socketPath = socket;
    return true;
}

// One view of the store: the socket is the one registered with the pid.
bool CRunningObjectTable::Read(const std::wstring& classId, DWORD& pid, std::wstring& socketPath)
{
    CRegReadBatch batch;
    CAutoRegKey key;
    return key.Open(HKEY_CURRENT_USER, KeyPath(classId), KEY_READ) && key.ReadDword(L"Pid", pid) &&
           key.ReadText(L"Socket", socketPath);
}

// Another server may have registered since the entry was read; its entry
// stays. The check and the removal are one transaction: a server that
// registered between them would lose its entry, and whoever started it would
// wait in vain for a server that is serving.
void CRunningObjectTable::RemoveIfPid(const std::wstring& classId, DWORD pid)
{
    CRegWriteBatch batch;
    DWORD current = 0;
    CAutoRegKey key;
    if (!key.Open(HKEY_CURRENT_USER, KeyPath(classId), KEY_READ) || !key.ReadDword(L"Pid", current) ||
        current != pid)
        return;
    key.Close();
    if (RegDeleteTree(HKEY_CURRENT_USER, KeyPath(classId).c_str()) == ERROR_SUCCESS)
        batch.Commit();
}
