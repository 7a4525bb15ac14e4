#pragma once
#include <string>
#include <vector>

// One cell of an analysis: a constant, a variable, or an operation or
// function whose operands are other cells of the same list.
class CQEXOperateVar
{
public:
    enum
    {
        TypeNone = 0,
        TypeString = 1,
        TypeInt = 2,
        TypeDouble = 3,
        TypeBool = 4
    };

    CQEXOperateVar() = default;
    CQEXOperateVar(const CQEXOperateVar& other);
    CQEXOperateVar& operator=(const CQEXOperateVar& other);
    virtual ~CQEXOperateVar() = default;

    void QEXCopySet(const CQEXOperateVar& other);
    void QEXClear();

    void AddParamIndex(int index);
    void AddParamIndex(const std::vector<int>& indexes);
    int GetParamSize() const;
    // The class library would throw on a position outside the array; these
    // classes throw nothing across the plug-in boundary, so such a position
    // answers -1, which no cell list holds.
    int operator[](int position) const;

    // True for the cells of the ten operators: an operation that does not
    // begin with a letter (function names do).
    bool IsOperate() const;

    // The value in another type, by the one conversion table of the language.
    std::wstring GetSValue() const;
    int GetIValue() const;
    double GetDValue() const;
    int GetOValue() const;

    // Copies type and value only, not name, operation or operands: how the
    // result of a chosen argument becomes the value of a function cell.
    void CopyValue(const CQEXOperateVar& source);

    std::wstring m_strName;
    std::wstring m_strOperate;
    std::vector<int> m_arrParam;
    int m_nType = TypeNone;
    std::wstring m_strValue;
    double m_dValue = 0.0;
    int m_nValue = 0;   // also a truth value: 0 false, anything else true
};
