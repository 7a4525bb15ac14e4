#pragma once
#include <jobs/CJobOpener.h>

// The desktop's opener: the file handed to its default application through
// CShellOpen, as one argument, no shell between.
class CDesktopOpener : public CJobOpener
{
public:
    BOOL Open(const std::wstring& path, std::wstring& error) override;
};
