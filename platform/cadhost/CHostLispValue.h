#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// A value of the host's AutoLISP: nil, T, an integer, a real, a text, a
// symbol (upper-cased) or a list. An empty list is nil. Values never change
// once made, so copies share their text and items: passing a value around
// costs nothing whatever its size.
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
    bool IsNil() const { return m_nKind == kNil || (m_nKind == kList && GetItems().empty()); }
    bool IsNumber() const { return m_nKind == kInt || m_nKind == kReal; }
    bool IsQuiet() const { return m_nKind == kSymbol && m_nWeight == 0; }
    int GetInt() const { return m_nInt; }
    double GetNumber() const { return m_nKind == kInt ? m_nInt : m_dReal; }
    const std::wstring& GetText() const;
    const std::vector<CHostLispValue>& GetItems() const;
    // What the value costs to hold and to print: the characters of a text
    // or symbol, the items of a list with their own weights, else 1.
    std::size_t GetWeight() const { return m_nWeight; }
    // Lists inside lists: 0 for an atom, 1 for a list of atoms.
    int GetNesting() const { return m_nNesting; }

    // As the command line prints it: texts quoted, lists in parentheses.
    std::wstring ToString() const;
    // As princ prints it: texts as they are.
    std::wstring ToDisplay() const;

private:
    struct Body
    {
        std::wstring m_strText;
        std::vector<CHostLispValue> m_items;
    };
    // What values without a text or items answer for them.
    static const Body kEmpty;

    Kind m_nKind = kNil;
    int m_nInt = 0;
    double m_dReal = 0.0;
    std::size_t m_nWeight = 1;
    int m_nNesting = 0;
    std::shared_ptr<const Body> m_body;
};
