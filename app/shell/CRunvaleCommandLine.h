#pragma once
#include <base/BaseTypes.h>

#include <string>
#include <vector>

// What the program's arguments ask for. A list file followed by pr or pa is
// a conversion that ends the program; /Embedding and /Automation (also with
// "-", in any case) only keep the splash window away; any other argument
// names the list to open, also when it begins with "/", since that is how a
// path begins here. Options of our own start with "--".
class CRunvaleCommandLine
{
public:
    enum Action
    {
        kStart,             // the window, opening m_strFileName when there is one
        kConvertRelative,   // rewrite m_strFileName's lines relative to its folder
        kConvertAbsolute,   // rewrite them absolute
        kHelp,              // print the usage, exit 0
        kBadOption,         // m_strOption is unknown: the usage, exit 2
    };

    // args without the program's own name.
    static CRunvaleCommandLine Parse(const std::vector<std::wstring>& args);
    // The text --help prints and a bad option follows.
    static std::wstring Usage();
    // What is wrong with a bad option: unknown, or one of the desktop's
    // options with other arguments.
    std::wstring Problem() const;
    // --help's usage on the standard output (0), a bad option's problem and
    // the usage on the error output (2); -1 for a line that asks for more.
    int AnswerOption() const;

    Action m_nAction = kStart;
    BOOL m_bShowSplash = TRUE;
    std::wstring m_strFileName;
    std::wstring m_strOption;
    // The arguments that came with one of the desktop's options.
    std::wstring m_strExtra;

private:
    static bool IsServerSwitch(const std::wstring& arg);
    bool TakeOption(const std::wstring& arg, const std::vector<std::wstring>& args);
    bool TakeConversion(const std::vector<std::wstring>& args);
};
