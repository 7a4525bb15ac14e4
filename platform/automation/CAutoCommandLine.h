#pragma once
#include <string>
#include <vector>

// A server's command line as LocalServer32 holds it, taken apart without a
// shell: blanks and tabs separate arguments, double quotes group an argument
// that holds blanks, and backslashes are literal except before a quote (2n
// backslashes and a quote: n backslashes and a grouping quote; 2n+1: n
// backslashes and a literal quote). Nothing is expanded or substituted.
class CAutoCommandLine
{
public:
    virtual ~CAutoCommandLine() = default;

    // Fails on an empty line and on an unclosed quote rather than guess.
    static bool Split(const std::wstring& line, std::vector<std::wstring>& argv, std::wstring& error);
};
