#pragma once
#include <base/BaseTypes.h>

#include <string>

// The program's string table: the prompt string of each command of its menus
// and tool bars, "[紫檀木]" and the hint, optionally followed by a line break
// and the short text of the command's tool-bar button.
class CResString
{
public:
    // The string id; empty when the table has none.
    static std::wstring Load(UINT id);
};
