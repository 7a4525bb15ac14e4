#pragma once
#include <array>
#include <string>

// The thirty example formulas "常用表达式" offers to the formula page: their
// names, formulas and descriptions, in the list's order. One table, which
// the dialog shows and the expression language's tests evaluate.
class CCommonExprExamples
{
public:
    struct Example
    {
        const wchar_t* name;
        const wchar_t* expression;
        const wchar_t* description;
    };

    static const std::array<Example, 30> kExamples;

    // The example of that name, null when there is none.
    static const Example* Find(const std::wstring& name);
};
