#pragma once
#include <base/BaseTypes.h>

#include <string>
#include <vector>

class AcadApplication;
class CAutoRegKey;

// The installed releases as their registry entries list them: HKEY_LOCAL_MACHINE
// "Software\Autodesk\AutoCAD\<release key>\<product key>" with AcadLocation,
// each product whose program exists, ordered by release and product key. A
// snapshot: read once by the constructor.
class CAcadInstallList
{
public:
    static constexpr int kReleaseCount = 7;

    CAcadInstallList();
    virtual ~CAcadInstallList() = default;

    // FALSE when the releases' key cannot be opened (the list stays empty).
    BOOL Load();

    BOOL HasRelease(const std::wstring& releaseKey) const;
    // The first listed product's program path of the release, or empty.
    std::wstring GetReleasePath(const std::wstring& releaseKey) const;

    BOOL HasR150() const { return HasRelease(L"R15.0"); }
    BOOL HasR160() const { return HasRelease(L"R16.0"); }
    BOOL HasR161() const { return HasRelease(L"R16.1"); }
    BOOL HasR162() const { return HasRelease(L"R16.2"); }
    BOOL HasR170() const { return HasRelease(L"R17.0"); }
    BOOL HasR171() const { return HasRelease(L"R17.1"); }
    BOOL HasR172() const { return HasRelease(L"R17.2"); }
    std::wstring GetR150Path() const { return GetReleasePath(L"R15.0"); }
    std::wstring GetR160Path() const { return GetReleasePath(L"R16.0"); }
    std::wstring GetR161Path() const { return GetReleasePath(L"R16.1"); }
    std::wstring GetR162Path() const { return GetReleasePath(L"R16.2"); }
    std::wstring GetR170Path() const { return GetReleasePath(L"R17.0"); }
    std::wstring GetR171Path() const { return GetReleasePath(L"R17.1"); }
    std::wstring GetR172Path() const { return GetReleasePath(L"R17.2"); }

    // The running host's version index + 1, or 0 when none runs or its
    // version is none of the table's. With a driver, it is left attached to
    // the running host.
    static int GetRunningVersion(AcadApplication* driver);

    // The table of version indexes 0 to 6.
    static std::wstring GetProgID(int index);
    static std::wstring GetReleaseKey(int index);   // "R16.2"
    static std::wstring GetYear(int index);         // "2006", "2000/2002" for index 0
    // The program a location names: the location itself when it names the
    // host's program, else the program in that folder.
    static std::wstring ProgramPath(const std::wstring& location);

    std::vector<std::wstring> m_arrRelease;
    std::vector<std::wstring> m_arrProduct;
    std::vector<std::wstring> m_arrPath;

private:
    static std::vector<std::wstring> SubKeys(const CAutoRegKey& key);
    void Sort();
};
