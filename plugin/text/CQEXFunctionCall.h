#pragma once
#include <string>

class CQEXBaseStringAnalyse;
class CQEXOperateVar;

// What a function of the library sees of one function cell: its arguments,
// already computed, in the types it asks for, and the one cell it may write.
// Errors go through the analyser, so they follow its message box rule.
class CQEXFunctionCall
{
public:
    CQEXFunctionCall(CQEXBaseStringAnalyse& analyse, CQEXOperateVar& cell);
    virtual ~CQEXFunctionCall() = default;

    CQEXBaseStringAnalyse& GetAnalyse() const;
    // The function name in lower case.
    const std::wstring& GetName() const;
    int GetParamSize() const;

    std::wstring GetSValue(int arg) const;
    int GetIValue(int arg) const;
    double GetDValue(int arg) const;
    int GetOValue(int arg) const;

    // Store the result; each returns 0, the dispatch's success code.
    int SetSValue(const std::wstring& value);
    int SetIValue(int value);
    int SetDValue(double value);
    int SetOValue(int value);
    // The chosen argument's type and value become the result.
    int CopyValue(int arg);

    // Reports a refused argument value and returns its code, 4.
    int Refuse(const std::wstring& text);

    // Evaluates formula in a fresh base analyser, as strcal and calreplace
    // do: it shows its errors as this analysis would, knows none of this
    // analysis's variables or subclass functions, and has the text x as its
    // one variable "x" when x is given. Returns its result code; output gets
    // its output text on success. Its evaluation depth counts on from this
    // one's, so nested formulas cannot exhaust the stack between them.
    int Calculate(const std::wstring& formula, const std::wstring* x, std::wstring& output) const;

private:
    int GetParamIndex(int arg) const;

    CQEXBaseStringAnalyse& m_analyse;
    CQEXOperateVar& m_cell;
};
