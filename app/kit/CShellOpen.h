#pragma once
#include <string>

// Opens a file or an address with the desktop's default application:
// xdg-open started with the target as its one argument, never through a
// shell. Results as the shell's open gives them: above 32 when the opener
// was started.
class CShellOpen
{
public:
    static constexpr int OPENED = 42;
    static constexpr int OUT_OF_RESOURCES = 0;
    static constexpr int FILE_NOT_FOUND = 2;
    static constexpr int NO_ASSOCIATION = 31;

    // target: an address ("scheme:...") or the path of an existing file or
    // folder, taken as absolute so that it never reads as an option.
    static int Open(const std::wstring& target);

    // Why Open gave result: the words a message names after the target
    // (empty when it opened).
    static std::wstring ReasonText(int result);

    // Whether target is an address: a scheme of two or more letters, digits,
    // "+", "-" or "." starting with a letter, then ":".
    static bool IsAddress(const std::wstring& target);

    // The path of the regular executable file name along PATH, empty when
    // there is none; the desktop's tools are started by it, never by a shell.
    static std::string FindProgram(const std::string& name);
};
