#include "CHostLispValue.h"

#include "CNumText.h"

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
    v.m_strText = std::move(value);
    return v;
}

CHostLispValue CHostLispValue::Symbol(std::wstring name)
{
    CHostLispValue v;
    v.m_nKind = kSymbol;
    v.m_strText = std::move(name);
    return v;
}

CHostLispValue CHostLispValue::List(std::vector<CHostLispValue> items)
{
    CHostLispValue v;
    v.m_nKind = items.empty() ? kNil : kList;
    v.m_items = std::move(items);
    return v;
}

CHostLispValue CHostLispValue::Bool(bool value)
{
    CHostLispValue v;
    v.m_nKind = value ? kT : kNil;
    return v;
}

std::wstring CHostLispValue::ToString() const
{
    if (m_nKind == kText)
    {
        std::wstring quoted = L"\"";
        for (wchar_t c : m_strText)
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
        return text.find(L'.') == std::wstring::npos ? text + L".0" : text;
    }
    case kText: return m_strText;
    case kSymbol: return m_strText;
    case kList: break;
    }
    std::wstring text = L"(";
    for (size_t i = 0; i < m_items.size(); ++i)
        text += (i ? L" " : L"") + m_items[i].ToString();
    return text + L")";
}
