#pragma once
#include <text/CQEXFunctionEntry.h>

#include <span>
#include <string>

// The clipboard functions of the expression language: the clipboard text
// and its lines. A text's line list is the text cut at every line feed; the
// piece behind the last one is always a line, so an empty text is one empty
// line.
class CQEXClipFunctions
{
public:
    virtual ~CQEXClipFunctions() = default;

    static std::span<const CQEXFunctionEntry> GetTable();

    static int Base_GetStringCount(const std::wstring& text);
    // For n of 1 or more, line ((n - 1) mod count) + 1, trimmed; else empty.
    static std::wstring Base_GetStringIndex(const std::wstring& text, int n);
};
