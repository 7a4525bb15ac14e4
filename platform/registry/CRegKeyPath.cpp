/*
 * Maps the three root names to their HKEY and back, accepting short or long names in any case, and
 * splits typed key names into a root and a path.
 */
#include <registry/CRegKeyPath.h>

#include <base/CStrUtil.h>

namespace
{
struct RootEntry
{
    const wchar_t* shortName;
    const wchar_t* longName;
    HKEY root;
};

const RootEntry kRoots[] = {
    {L"HKLM", L"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
    {L"HKCU", L"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
    {L"HKCR", L"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
};
}

bool CRegKeyPath::Parse(const std::wstring& text, HKEY& root, std::wstring& path,
                        std::wstring& fullName)
{
    const size_t slash = text.find(L'\\');
    const std::wstring rootText = text.substr(0, slash);
    const std::wstring rest = slash == std::wstring::npos ? std::wstring() : text.substr(slash + 1);
    path = rest;
    // Only one trailing backslash is dropped. HKLM followed by one backslash names the root
    // itself, while HKLM followed by two leaves an empty path with text after it, and fails.
    if (!path.empty() && path.back() == L'\\')
        path.pop_back();
    // Typed as HKLM\\ or HKLM\\a or HKLM\a\\b: a part with no name.
    if ((!rest.empty() && path.empty()) || (!path.empty() && path.front() == L'\\') ||
        path.find(L"\\\\") != std::wstring::npos)
        return false;
    for (const RootEntry& entry : kRoots)
    {
        if (!CStrUtil::EqualNoCase(rootText, entry.shortName) &&
            !CStrUtil::EqualNoCase(rootText, entry.longName))
            continue;
        root = entry.root;
        // The full name always uses the long root name, while the path keeps its typed case; e.g.
        // "hkcu\x" gives "HKEY_CURRENT_USER\x".
        fullName = path.empty() ? entry.longName : std::wstring(entry.longName) + L"\\" + path;
        return true;
    }
    return false;
}

std::wstring CRegKeyPath::RootName(HKEY root)
{
    for (const RootEntry& entry : kRoots)
        if (entry.root == root)
            return entry.longName;
    return {};
}
