#pragma once
#include <string>
#include <vector>

// The class registration that activation reads, as COM keeps it under
// HKEY_CLASSES_ROOT: <ProgID>\CLSID holds the class id, and
// CLSID\<class id>\LocalServer32 the command line that starts its server.
class CAutoRegistration
{
public:
    virtual ~CAutoRegistration() = default;

    // The CAD application class and every ProgID that names it: the
    // version-independent one and one per release.
    static const std::wstring& AcadClassId();
    static const std::vector<std::wstring>& AcadProgIds();

    // What `cadhost --register` writes: every ProgID of the application class
    // and the class's server command line.
    static bool RegisterAcadServer(const std::wstring& commandLine, std::wstring& error);
    static bool RegisterServer(const std::wstring& classId, const std::vector<std::wstring>& progIds,
                               const std::wstring& commandLine, std::wstring& error);

    static bool ClassIdFromProgId(const std::wstring& progId, std::wstring& classId);
    static bool GetLocalServer(const std::wstring& classId, std::wstring& commandLine);
    static std::wstring LocalServerKey(const std::wstring& classId);
};
