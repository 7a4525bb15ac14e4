#pragma once
// Key names as people type them to the registry tool and as the registry
// editor's files write them: a root ("HKLM" or "HKEY_LOCAL_MACHINE", ...),
// then the path below it.
#include <registry/RegApi.h>

#include <string>

class CRegKeyPath
{
public:
    virtual ~CRegKeyPath() = default;

    // Splits "HKLM\SOFTWARE\x" into its root, the path below it ("SOFTWARE\x",
    // one trailing '\' dropped) and the full name with the long root name
    // ("HKEY_LOCAL_MACHINE\SOFTWARE\x"). False for an unknown root or an
    // empty component.
    static bool Parse(const std::wstring& text, HKEY& root, std::wstring& path,
                      std::wstring& fullName);
    // "HKEY_LOCAL_MACHINE" and so on; empty for anything else.
    static std::wstring RootName(HKEY root);
};
