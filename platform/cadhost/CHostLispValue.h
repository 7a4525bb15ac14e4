#pragma once
#include <string>
#include <vector>

// A value of the host's AutoLISP: nil, T, an integer, a real, a text, a
// symbol (upper-cased) or a list. An empty list is nil.
class CHostLispValue
{
public:
    enum Kind
    {
        kNil,
        kT,
        kInt,
        kReal,
        kText,
        kSymbol,
        kList
    };

    CHostLispValue() = default;
    virtual ~CHostLispValue() = default;

    static CHostLispValue Int(int value);
    static CHostLispValue Real(double value);
    static CHostLispValue Text(std::wstring value);
    static CHostLispValue Symbol(std::wstring name);
    static CHostLispValue List(std::vector<CHostLispValue> items);
    static CHostLispValue Bool(bool value);
    // What (princ) answers: a value the command line does not print.
    static CHostLispValue Quiet() { return Symbol(L""); }

    Kind GetKind() const { return m_nKind; }
    bool IsNil() const { return m_nKind == kNil || (m_nKind == kList && m_items.empty()); }
    bool IsNumber() const { return m_nKind == kInt || m_nKind == kReal; }
    bool IsQuiet() const { return m_nKind == kSymbol && m_strText.empty(); }
    int GetInt() const { return m_nInt; }
    double GetNumber() const { return m_nKind == kInt ? m_nInt : m_dReal; }
    const std::wstring& GetText() const { return m_strText; }
    const std::vector<CHostLispValue>& GetItems() const { return m_items; }

    // As the command line prints it: texts quoted, lists in parentheses.
    std::wstring ToString() const;
    // As princ prints it: texts as they are.
    std::wstring ToDisplay() const;

private:
    Kind m_nKind = kNil;
    int m_nInt = 0;
    double m_dReal = 0.0;
    std::wstring m_strText;
    std::vector<CHostLispValue> m_items;
};
