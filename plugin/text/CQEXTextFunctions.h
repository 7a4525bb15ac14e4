#pragma once
#include <text/CQEXFunctionEntry.h>

#include <span>
#include <string>

class CQEXFunctionCall;

// The text functions of the expression language: lengths and conversions,
// index texts, parts of a text by position or between two marks, searching,
// case and white space, comparisons, replacement, numbers as text,
// repetition, and strcal and calreplace, which evaluate a nested formula.
// Positions count from 1; a search that finds nothing gives 0.
class CQEXTextFunctions
{
public:
    // Longest text that rept, substitute and strindex make: beyond it a
    // formula would only exhaust the host's memory.
    static constexpr int MaxTextLength = 1 << 20;

    virtual ~CQEXTextFunctions() = default;

    static std::span<const CQEXFunctionEntry> GetTable();

    // 0, or the refusal code after reporting that name's result would be
    // longer than MaxTextLength.
    static int CheckLength(CQEXFunctionCall& call, long long length);
};
