#pragma once
#include <text/CQEXMathVar.h>

#include <string>
#include <vector>

class CQEXMessageWnd;

// The simple calculator of the text templates: numbers, named real
// variables, + - * / ^, brackets, one-argument functions (circular ones in
// degrees) and degree-minute-second triples. Every intermediate value passes
// through a "%f" text, so each operation rounds to six decimals.
class CGetValFromString
{
public:
    // Result codes of GetValue.
    enum
    {
        CalOk = 0,
        ErrorBracket = -1,
        ErrorOperators = -2,
        ErrorNoToken = -3,
        ErrorVariable = -4,
        ErrorConst = -5,
        ErrorInternal = -6,
        ErrorDivide = -7,
        ErrorFunction = -8,
        ErrorFunctionParam = -9,
        ErrorAfterBracket = -10,
        ErrorDegrees = -11,
        ErrorSquareBracket = -12,
        ErrorEmpty = -13,
        ErrorTooLong = -14
    };
    // Longest bracket-free part, counted after the "0" put in front of a
    // leading sign: what the calculator's token buffer was sized for.
    static constexpr int MaxPartLength = 999;
    static constexpr double Pi = 3.1415926535;

    CGetValFromString() = default;
    virtual ~CGetValFromString() = default;

    // 0 when the given list is empty, else 1.
    int SetVariables(const std::vector<CQEXMathVar>& variables);
    int GetValue(std::wstring expression, double& value);
    void ShowError(int code, CQEXMessageWnd* owner, const std::wstring& caption) const;
    // The text of a code; empty for a code without one.
    static std::wstring GetErrorText(int code);

private:
    static int CheckBrackets(const std::wstring& text);
    int ReduceBracket(std::wstring& text);
    int CalExpression(std::wstring text, double& value);
    static std::wstring ConvertDegrees(const std::wstring& text);
    static int CheckOperators(const std::wstring& text);
    int CheckToken(std::wstring& token) const;
    static bool IsNumber(const std::wstring& token);
    static int Compute(std::vector<std::wstring>& tokens, std::wstring& operators);
    static int CalFunction(const std::wstring& name, double& value);
    static std::wstring GetNumberText(double value);
    static std::wstring GetValueText(double value);

    std::vector<CQEXMathVar> m_arrVar;
};
