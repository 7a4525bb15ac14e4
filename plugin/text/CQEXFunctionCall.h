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

private:
    int GetParamIndex(int arg) const;

    CQEXBaseStringAnalyse& m_analyse;
    CQEXOperateVar& m_cell;
};
