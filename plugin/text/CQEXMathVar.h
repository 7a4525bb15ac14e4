#pragma once
#include <string>

// One named real variable of the simple calculator.
class CQEXMathVar
{
public:
    CQEXMathVar() = default;
    CQEXMathVar(const std::wstring& name, double value) : m_strName(name), m_dValue(value) {}
    virtual ~CQEXMathVar() = default;

    std::wstring m_strName;
    double m_dValue = 0.0;
};
