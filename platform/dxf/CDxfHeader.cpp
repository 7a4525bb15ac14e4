/*
 * Reads and writes header variables inside one attached object, where each variable is a (9,
 * $NAME) tag followed by its value tags. Find locates the first value tag of a name. The getters
 * fall back to a default when the header or the variable is missing. The setters go through Apply,
 * which appends a missing variable and removes it again if the value is refused.
 */
#include <dxf/CDxfHeader.h>

#include <dxf/CDxfObject.h>
#include <dxf/CDxfValue.h>

#include <functional>

std::vector<std::string_view> CDxfHeader::GetNames() const
{
    std::vector<std::string_view> names;
    if (!m_pVars)
        return names;
    for (size_t i = m_pVars->Find(9); i != CDxfObject::npos; i = m_pVars->Find(9, i + 1))
        names.push_back(CDxfValue::TrimBlanks(m_pVars->GetRaw(i)));
    return names;
}

size_t CDxfHeader::Find(std::string_view name) const
{
    if (!m_pVars)
        return npos;
    size_t i = m_pVars->FindValue(9, name);
    // A name with no value tag after it, either at the end or just before another (9, ...) tag,
    // counts as missing.
    if (i == CDxfObject::npos || i + 1 >= m_pVars->GetCount() || m_pVars->GetCode(i + 1) == 9)
        return npos;
    return i + 1;
}

size_t CDxfHeader::Add(std::string_view name, int code)
{
    // A code-9 value would read as the next variable's name, and code 0 is an object's type code,
    // so neither may hold a value.
    if (!m_pVars || code == 0 || code == 9)
        return npos;
    size_t at = m_pVars->GetCount();
    m_pVars->AppendTag(9);
    // The name is widened byte by byte, which keeps an ASCII name as it is.
    std::wstring wide(name.begin(), name.end());
    if (!m_pVars->SetString(at, wide) || !m_pVars->AppendTag(code))
    {
        // If storing the name or adding the value tag fails, everything from at to the end is
        // removed, so the header is left as before.
        m_pVars->RemoveTags(at, m_pVars->GetCount());
        return npos;
    }
    return at + 1;
}

// A variable that is missing is added; when the value does not fit its
// code, the added variable goes again, so a refused value leaves no trace.
bool CDxfHeader::Apply(std::string_view name, int code, const std::function<bool(size_t)>& set)
{
    size_t i = Find(name);
    if (i != npos)
        return set(i);
    i = Add(name, code);
    if (i == npos)
        return false;
    if (set(i))
        return true;
    // i - 1 is the (9, name) tag that Add placed just before the value, so both tags go.
    m_pVars->RemoveTags(i - 1, i + 1);
    return false;
}

std::wstring CDxfHeader::GetString(std::string_view name, const std::wstring& otherwise) const
{
    size_t i = Find(name);
    return i == npos ? otherwise : m_pVars->GetString(i);
}

std::string_view CDxfHeader::GetRaw(std::string_view name) const
{
    size_t i = Find(name);
    return i == npos ? std::string_view() : m_pVars->GetRaw(i);
}

double CDxfHeader::GetReal(std::string_view name, double otherwise) const
{
    size_t i = Find(name);
    return i == npos ? otherwise : m_pVars->GetReal(i);
}

long long CDxfHeader::GetInt(std::string_view name, long long otherwise) const
{
    size_t i = Find(name);
    return i == npos ? otherwise : m_pVars->GetInt(i);
}

uint64_t CDxfHeader::GetHandle(std::string_view name) const
{
    size_t i = Find(name);
    // A missing variable gives handle 0.
    return i == npos ? 0 : m_pVars->GetHandle(i);
}

bool CDxfHeader::SetString(std::string_view name, int code, const std::wstring& value)
{
    return Apply(name, code, [&](size_t i) { return m_pVars->SetString(i, value); });
}

bool CDxfHeader::SetReal(std::string_view name, int code, double value)
{
    return Apply(name, code, [&](size_t i) { return m_pVars->SetReal(i, value); });
}

bool CDxfHeader::SetInt(std::string_view name, int code, long long value)
{
    return Apply(name, code, [&](size_t i) { return m_pVars->SetInt(i, value); });
}

bool CDxfHeader::SetHandle(std::string_view name, int code, uint64_t value)
{
    return Apply(name, code, [&](size_t i) { return m_pVars->SetHandle(i, value); });
}
