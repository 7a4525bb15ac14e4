#pragma once
#include <string>

class wxWindow;

// The expression help file calhelp.chm of the installation folder, opened
// with the desktop's default application as one argument, never through a
// shell. A missing file or a failed open is said over parent.
class CExpressionHelp
{
public:
    // The help file of the installation folder location; empty when the
    // folder is empty or relative, which names no place to open.
    static std::wstring PathIn(const std::wstring& location);
    // Opens the file of the registered installation folder.
    static void Open(wxWindow* parent);
};
