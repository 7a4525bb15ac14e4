#pragma once
#include <base/BaseTypes.h>

#include <string>

// Opens a file the run made (the catalog) with the desktop's default
// application for its type, the path one argument and never a shell.
class CJobOpener
{
public:
    virtual ~CJobOpener() = default;

    // FALSE, with the reason, when no application could be started.
    virtual BOOL Open(const std::wstring& path, std::wstring& error) = 0;
};
