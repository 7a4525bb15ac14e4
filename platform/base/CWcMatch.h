#pragma once
#include <string>
#include <vector>

// AutoCAD's wildcards for names: '#' a digit, '@' a letter, '.' a character
// that is neither, '*' any run, '?' any character, "[...]" one of the listed
// characters or ranges ("[~...]" none of them), a leading '~' everything the
// rest does not match, ',' between alternatives, and '`' taking the next
// character as it stands. Letters and digits are ASCII's.
class CWcMatch
{
public:
    virtual ~CWcMatch() = default;

    // Whether the text matches one alternative of the pattern.
    static bool Match(const std::wstring& text, const std::wstring& pattern, bool ignoreCase);
    // The alternatives, split at the commas that are neither escaped nor in
    // brackets; their escapes kept.
    static std::vector<std::wstring> Split(const std::wstring& pattern);

private:
    struct Token;
    static bool MatchOne(const std::wstring& text, const std::wstring& pattern, bool ignoreCase);
    static std::vector<Token> Compile(const std::wstring& pattern, bool ignoreCase);
    static size_t ReadClass(const std::wstring& pattern, size_t open, Token& token, bool ignoreCase);
};
