#pragma once
#include <string>

class wxWindow;

// A help file of the installation folder, opened with the desktop's default
// application. One that no absolute path names, that is missing or that
// cannot be opened is said in a box over parent, never left silent.
class CHelpFile
{
public:
    static void Open(const std::wstring& path, wxWindow* parent);
};
