/*
 * Splits a command line into arguments without a shell. Split skips blanks between arguments and
 * collects each argument character by character, toggling a quoted state on each grouping quote.
 * It hands each run of backslashes to Backslashes, which decides how many survive and whether a
 * quote after them is literal. argv is replaced only when the whole line splits.
 */
#include <automation/CAutoCommandLine.h>

namespace
{
bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t';
}

// Backslashes starting at pos: appended as the rules say; returns the
// position after them and whether a quote after them is literal.
std::size_t Backslashes(const std::wstring& line, std::size_t pos, std::wstring& arg, bool& literalQuote)
{
    std::size_t count = 0;
    while (pos < line.size() && line[pos] == L'\\')
        ++count, ++pos;
    bool beforeQuote = pos < line.size() && line[pos] == L'"';
    // Example: three backslashes before a quote give count 3, so one backslash is appended and
    // literalQuote is set; four give two backslashes and a grouping quote; two not before a quote
    // are both kept.
    arg.append(beforeQuote ? count / 2 : count, L'\\');
    literalQuote = beforeQuote && count % 2 == 1;
    return pos;
}
}

bool CAutoCommandLine::Split(const std::wstring& line, std::vector<std::wstring>& argv, std::wstring& error)
{
    std::vector<std::wstring> result;
    std::size_t pos = 0;
    for (;;)
    {
        while (pos < line.size() && IsBlank(line[pos]))
            ++pos;
        if (pos == line.size())
            break;
        std::wstring arg;
        bool quoted = false;
        while (pos < line.size() && (quoted || !IsBlank(line[pos])))
        {
            if (line[pos] == L'\\')
            {
                bool literalQuote = false;
                pos = Backslashes(line, pos, arg, literalQuote);
                // literalQuote implies beforeQuote, so pos is at the quote here and reading it is
                // in range.
                if (literalQuote)
                    arg += line[pos++];
            }
            else if (line[pos] == L'"')
                quoted = !quoted, ++pos;
            else
                arg += line[pos++];
        }
        if (quoted)
        {
            error = L"命令行“" + line + L"”中的引号没有配对";
            return false;
        }
        // A quoted empty pair such as "" still reaches here and adds an empty argument.
        result.push_back(arg);
    }
    if (result.empty())
    {
        error = L"命令行为空";
        return false;
    }
    // On either failure above, argv keeps what it held.
    argv = std::move(result);
    return true;
}
