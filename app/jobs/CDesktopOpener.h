#pragma once
#include <jobs/CJobOpener.h>

// The desktop's opener: the file handed to its default application by
// wxWidgets, which starts it with the path as one argument, no shell between.
class CDesktopOpener : public CJobOpener
{
public:
    BOOL Open(const std::wstring& path, std::wstring& error) override;
};
