/*
 * Writes and reads the registry entries COM uses to find a class's server, as a two-step lookup:
 * ProgID to class id, then class id to command line. RegisterServer writes the class id under each
 * ProgID and then the command line; ClassIdFromProgId and GetLocalServer read them back. The
 * application's class id and ProgIDs are function-local statics built on first use.
 */
#include <automation/CAutoRegistration.h>

#include <automation/CAutoRegKey.h>

const std::wstring& CAutoRegistration::AcadClassId()
{
    static const std::wstring classId = L"{1365A45F-0C8F-4806-A26A-6B22AD37EC66}";
    return classId;
}

const std::vector<std::wstring>& CAutoRegistration::AcadProgIds()
{
    static const std::vector<std::wstring> progIds = {
        L"AutoCAD.Application",      L"AutoCAD.Application.15",   L"AutoCAD.Application.16",
        L"AutoCAD.Application.16.1", L"AutoCAD.Application.16.2", L"AutoCAD.Application.17.0",
        L"AutoCAD.Application.17.1", L"AutoCAD.Application.17.2"};
    return progIds;
}

std::wstring CAutoRegistration::LocalServerKey(const std::wstring& classId)
{
    return L"CLSID\\" + classId + L"\\LocalServer32";
}

bool CAutoRegistration::RegisterAcadServer(const std::wstring& commandLine, std::wstring& error)
{
    return RegisterServer(AcadClassId(), AcadProgIds(), commandLine, error);
}

bool CAutoRegistration::RegisterServer(const std::wstring& classId, const std::vector<std::wstring>& progIds,
                                       const std::wstring& commandLine, std::wstring& error)
{
    // The first ProgID that fails ends registration with its name in error; keys written before it
    // stay.
    for (const auto& progId : progIds)
    {
        CAutoRegKey key;
        if (!key.Create(HKEY_CLASSES_ROOT, progId + L"\\CLSID") || !key.WriteText(L"", classId))
        {
            error = L"无法登记类名“" + progId + L"”：" + RegLastErrorText();
            return false;
        }
    }
    CAutoRegKey server;
    // Create also makes the CLSID and class-id keys when they are missing.
    if (!server.Create(HKEY_CLASSES_ROOT, LocalServerKey(classId)) || !server.WriteText(L"", commandLine))
    {
        error = L"无法登记“" + classId + L"”的服务程序：" + RegLastErrorText();
        return false;
    }
    return true;
}

bool CAutoRegistration::ClassIdFromProgId(const std::wstring& progId, std::wstring& classId)
{
    CAutoRegKey key;
    // A backslash would lead into another key path, so such a ProgID is refused; an empty class id
    // counts as not registered.
    return !progId.empty() && progId.find(L'\\') == std::wstring::npos &&
           key.Open(HKEY_CLASSES_ROOT, progId + L"\\CLSID", KEY_READ) &&
           key.ReadText(L"", classId) && !classId.empty();
}

bool CAutoRegistration::GetLocalServer(const std::wstring& classId, std::wstring& commandLine)
{
    CAutoRegKey key;
    return key.Open(HKEY_CLASSES_ROOT, LocalServerKey(classId), KEY_READ) && key.ReadText(L"", commandLine);
}
