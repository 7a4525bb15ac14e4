/*
 * Wraps one function cell and its analyser. Getters map an argument position to a cell-list index
 * and read it through the analyser's typed getters, while setters write type and value into the
 * cell together. Calculate runs a separate analyser for nested formulas.
 */
#include <text/CQEXFunctionCall.h>

#include <text/CQEXBaseStringAnalyse.h>
#include <text/CQEXOperateVar.h>

CQEXFunctionCall::CQEXFunctionCall(CQEXBaseStringAnalyse& analyse, CQEXOperateVar& cell)
    : m_analyse(analyse), m_cell(cell)
{
}

CQEXBaseStringAnalyse& CQEXFunctionCall::GetAnalyse() const
{
    return m_analyse;
}

const std::wstring& CQEXFunctionCall::GetName() const
{
    return m_cell.m_strOperate;
}

int CQEXFunctionCall::GetParamSize() const
{
    return m_cell.GetParamSize();
}

int CQEXFunctionCall::GetParamIndex(int arg) const
{
    // The cell's entry for arg is the argument's position in the analyser's cell list, which the
    // typed getters take.
    return m_cell[arg];
}

std::wstring CQEXFunctionCall::GetSValue(int arg) const
{
    return m_analyse.GetSValue(GetParamIndex(arg));
}

int CQEXFunctionCall::GetIValue(int arg) const
{
    int value = 0;
    // The getter's code is dropped; a position outside the list leaves value at 0.
    m_analyse.GetIValue(value, GetParamIndex(arg));
    return value;
}

double CQEXFunctionCall::GetDValue(int arg) const
{
    double value = 0.0;
    m_analyse.GetDValue(value, GetParamIndex(arg));
    return value;
}

int CQEXFunctionCall::GetOValue(int arg) const
{
    int value = 0;
    m_analyse.GetOValue(value, GetParamIndex(arg));
    return value;
}

int CQEXFunctionCall::SetSValue(const std::wstring& value)
{
    m_cell.m_nType = CQEXOperateVar::TypeString;
    m_cell.m_strValue = value;
    return 0;
}

int CQEXFunctionCall::SetIValue(int value)
{
    m_cell.m_nType = CQEXOperateVar::TypeInt;
    m_cell.m_nValue = value;
    return 0;
}

int CQEXFunctionCall::SetDValue(double value)
{
    m_cell.m_nType = CQEXOperateVar::TypeDouble;
    m_cell.m_dValue = value;
    return 0;
}

int CQEXFunctionCall::SetOValue(int value)
{
    m_cell.m_nType = CQEXOperateVar::TypeBool;
    m_cell.m_nValue = value;
    return 0;
}

int CQEXFunctionCall::CopyValue(int arg)
{
    // When no cell is found at that position, the result stays as it was and 0 is still returned.
    const CQEXOperateVar* source = m_analyse.GetCell(GetParamIndex(arg));
    if (source)
        m_cell.CopyValue(*source);
    return 0;
}

int CQEXFunctionCall::Refuse(const std::wstring& text)
{
    m_analyse.SetLastErrorInfo(text);
    return CQEXBaseStringAnalyse::ErrorParamValue;
}

int CQEXFunctionCall::Calculate(const std::wstring& formula, const std::wstring* x,
                                std::wstring& output) const
{
    CQEXBaseStringAnalyse nested;
    nested.SetShowErrorInfo(m_analyse.m_nShowError);
    nested.SetMessageWnd(m_analyse.m_pMessageWnd);
    nested.m_nBaseDepth = m_analyse.m_nDepth;
    if (x)
    {
        CQEXOperateVar variable;
        variable.m_strName = L"x";
        variable.m_nType = CQEXOperateVar::TypeString;
        variable.m_strValue = *x;
        nested.m_arrVariable.push_back(variable);
    }
    nested.SetInputString(formula);
    const int result = nested.DoAnalyse();
    // output is touched only on success, so a failing formula leaves the caller's text unchanged.
    if (result == CQEXBaseStringAnalyse::AnalyseOk)
        output = nested.GetOutputString();
    return result;
}
