/*
 * Immutable Lisp values: a kind tag, scalar fields for numbers, and a shared body for text or
 * items. Each factory works out weight and nesting once, when the value is made, so limits can be
 * checked without walking the value. Values without a body read through kEmpty. ToString and
 * ToDisplay print values, recursing into lists.
 */
#include <cadhost/CHostLispValue.h>

#include <base/CNumText.h>

#include <algorithm>

// Nil, T and numbers have no body; the getters return references into this static, so they never
// need a body to exist.
const CHostLispValue::Body CHostLispValue::kEmpty;

const std::wstring& CHostLispValue::GetText() const
{
    return (m_body ? *m_body : kEmpty).m_strText;
}

const std::vector<CHostLispValue>& CHostLispValue::GetItems() const
{
    return (m_body ? *m_body : kEmpty).m_items;
}

CHostLispValue CHostLispValue::Int(int value)
{
    CHostLispValue v;
    v.m_nKind = kInt;
    v.m_nInt = value;
    return v;
}

CHostLispValue CHostLispValue::Real(double value)
{
    CHostLispValue v;
    v.m_nKind = kReal;
    v.m_dReal = value;
    return v;
}

CHostLispValue CHostLispValue::Text(std::wstring value)
{
    CHostLispValue v;
    v.m_nKind = kText;
    // Weight is the character count, so "abc" weighs 3.
    v.m_nWeight = value.size();
    v.m_body = std::make_shared<const Body>(Body{std::move(value), {}});
    return v;
}

CHostLispValue CHostLispValue::Symbol(std::wstring name)
{
    CHostLispValue v;
    v.m_nKind = kSymbol;
    v.m_nWeight = name.size();
    v.m_body = std::make_shared<const Body>(Body{std::move(name), {}});
    return v;
}

CHostLispValue CHostLispValue::List(std::vector<CHostLispValue> items)
{
    CHostLispValue v;
    // An empty vector still gets a body but is kind nil, so List({}) prints "nil".
    v.m_nKind = items.empty() ? kNil : kList;
    // A list weighs 1 plus its items: (1 "ab") is 1 + 1 + 2 = 4. Nesting is one more than the
    // deepest item: (1) is 1 and ((1)) is 2.
    v.m_nWeight = 1;
    for (const CHostLispValue& item : items)
    {
        v.m_nWeight += item.m_nWeight;
        v.m_nNesting = std::max(v.m_nNesting, item.m_nNesting + 1);
    }
    v.m_body = std::make_shared<const Body>(Body{{}, std::move(items)});
    return v;
}

CHostLispValue CHostLispValue::Bool(bool value)
{
    CHostLispValue v;
    // Bool(false) is plain nil.
    v.m_nKind = value ? kT : kNil;
    return v;
}

std::wstring CHostLispValue::ToString() const
{
    if (m_nKind == kText)
    {
        std::wstring quoted = L"\"";
        for (wchar_t c : GetText())
            quoted += (c == L'"' || c == L'\\') ? std::wstring{L'\\', c} : std::wstring{c};
        return quoted + L"\"";
    }
    return ToDisplay();
}

std::wstring CHostLispValue::ToDisplay() const
{
    switch (m_nKind)
    {
    case kNil: return L"nil";
    case kT: return L"T";
    case kInt: return std::to_wstring(m_nInt);
    case kReal:
    {
        std::wstring text = CNumText::FormatReal(m_dReal);
        // A real that formats without a point gets ".0", so that it reads as a real and not an
        // integer.
        return text.find(L'.') == std::wstring::npos ? text + L".0" : text;
    }
    case kText: return GetText();
    case kSymbol: return GetText();
    // List items print with ToString, so texts inside a list are quoted even when printed by
    // princ.
    case kList: break;
    }
    std::wstring text = L"(";
    const std::vector<CHostLispValue>& items = GetItems();
    for (size_t i = 0; i < items.size(); ++i)
        text += (i ? L" " : L"") + items[i].ToString();
    return text + L")";
}
