/*
 * Holds one analysis cell and converts its typed value between the language's string, integer,
 * real and truth types. A cell has a name, an operation, the indexes of its operand cells and a
 * value. Copy construction and assignment both go through QEXCopySet. QEXCopySet copies the name,
 * operation and operands, then the value through CopyValue, so a new field must be added there to
 * survive copying. QEXClear resets a cell by assigning a default-constructed one.
 */
#include <text/CQEXOperateVar.h>

#include <base/CNumText.h>
#include <text/CQEXString.h>
#include <base/CStrUtil.h>

#include <string>

CQEXOperateVar::CQEXOperateVar(const CQEXOperateVar& other)
{
    QEXCopySet(other);
}

CQEXOperateVar& CQEXOperateVar::operator=(const CQEXOperateVar& other)
{
    if (this != &other)
        QEXCopySet(other);
    return *this;
}

void CQEXOperateVar::QEXCopySet(const CQEXOperateVar& other)
{
    m_strName = other.m_strName;
    m_strOperate = other.m_strOperate;
    m_arrParam = other.m_arrParam;
    CopyValue(other);
}

void CQEXOperateVar::QEXClear()
{
    *this = CQEXOperateVar();
}

void CQEXOperateVar::AddParamIndex(int index)
{
    m_arrParam.push_back(index);
}

void CQEXOperateVar::AddParamIndex(const std::vector<int>& indexes)
{
    m_arrParam.insert(m_arrParam.end(), indexes.begin(), indexes.end());
}

int CQEXOperateVar::GetParamSize() const
{
    return static_cast<int>(m_arrParam.size());
}

int CQEXOperateVar::operator[](int position) const
{
    // A position outside the list answers -1 instead of indexing the vector; for example, position
    // 2 of a cell with two operands gives -1.
    if (position < 0 || position >= GetParamSize())
        return -1;
    return m_arrParam[position];
}

bool CQEXOperateVar::IsOperate() const
{
    if (m_strOperate.empty())
        return false;
    // Only the first character decides. An operation that begins with a letter is a function name,
    // and anything else counts as an operator.
    return !CStrUtil::IsLetter(m_strOperate[0]);
}

std::wstring CQEXOperateVar::GetSValue() const
{
    switch (m_nType)
    {
    case TypeString: return m_strValue;
    case TypeInt: return std::to_wstring(m_nValue);
    // Reals get up to seven decimals, and because the digit count is negative, GetDoubleString
    // also trims trailing zeros.
    case TypeDouble: return CQEXString::GetDoubleString(m_dValue, -7);
    case TypeBool: return m_nValue != 0 ? L"1" : L"0";
    default: return std::wstring();
    }
}

int CQEXOperateVar::GetIValue() const
{
    switch (m_nType)
    {
    case TypeString: return CNumText::ParseInt(m_strValue);
    case TypeInt:
    case TypeBool: return m_nValue;
    case TypeDouble: return CNumText::ToInt(m_dValue);
    default: return 0;
    }
}

double CQEXOperateVar::GetDValue() const
{
    switch (m_nType)
    {
    case TypeString: return CNumText::ParseDouble(m_strValue);
    case TypeInt: return m_nValue;
    case TypeDouble: return m_dValue;
    case TypeBool: return m_nValue != 0 ? 1.0 : 0.0;
    default: return 0.0;
    }
}

int CQEXOperateVar::GetOValue() const
{
    switch (m_nType)
    {
    // A string's truth goes through its integer parse, so only a nonzero integer value counts as
    // true.
    case TypeString: return CNumText::ParseInt(m_strValue) != 0 ? 1 : 0;
    case TypeInt: return m_nValue != 0 ? 1 : 0;
    case TypeDouble: return CNumText::ToInt(m_dValue) != 0 ? 1 : 0;
    // A bool cell returns its stored integer unchanged, not normalised to 1, so any nonzero value
    // passes through as it is.
    case TypeBool: return m_nValue;
    default: return 0;
    }
}

void CQEXOperateVar::CopyValue(const CQEXOperateVar& source)
{
    m_nType = source.m_nType;
    m_strValue = source.m_strValue;
    m_dValue = source.m_dValue;
    m_nValue = source.m_nValue;
}
