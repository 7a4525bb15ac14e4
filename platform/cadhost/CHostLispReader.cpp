/*
 * A recursive-descent reader that turns AutoLISP text into values. ReadAll repeatedly skips blanks
 * and comments, then calls ReadForm. ReadForm looks at one character and hands off to ReadList,
 * ReadText or ReadAtom, or wraps a quoted form. ReadList calls ReadForm again for each item. The
 * shared position, nesting count and last message are the reader's only state. Fail stores the
 * message, and its false return passes up every level to ReadAll. The text is held by reference,
 * so it must outlive the reader.
 */
#include <cadhost/CHostLispReader.h>

#include <base/CNumText.h>
#include <base/CStrUtil.h>

bool CHostLispReader::ReadAll(std::vector<CHostLispValue>& forms, std::wstring& error)
{
    for (;;)
    {
        // Blanks are skipped before the end test so that trailing spaces or comments end reading
        // cleanly instead of failing in ReadForm.
        SkipBlank();
        if (m_nPos >= m_strText.size())
            return true;
        CHostLispValue form;
        if (!ReadForm(form))
        {
            error = m_strError;
            return false;
        }
        forms.push_back(std::move(form));
    }
}

bool CHostLispReader::Fail(const std::wstring& message)
{
    m_strError = message;
    return false;
}

void CHostLispReader::SkipBlank()
{
    while (m_nPos < m_strText.size())
    {
        wchar_t c = m_strText[m_nPos];
        // A comment is skipped up to the newline but not past it; the next pass of the loop deals
        // with the newline.
        if (c == L';')
            while (m_nPos < m_strText.size() && m_strText[m_nPos] != L'\n')
                ++m_nPos;
        else if (CStrUtil::IsWhite(c))
            ++m_nPos;
        else
            return;
    }
}

bool CHostLispReader::ReadForm(CHostLispValue& form)
{
    SkipBlank();
    // The end can be reached here from inside a list or after a quote mark, as in a text that ends
    // with "'".
    if (m_nPos >= m_strText.size())
        return Fail(L"输入不完整（缺少右括号）");
    wchar_t c = m_strText[m_nPos];
    if (c == L'(')
        return ReadList(form);
    if (c == L')')
        return Fail(L"多余的右括号");
    if (c == L'"')
        return ReadText(form);
    // 'x reads as (QUOTE x); the quoted form is read recursively, so 'a, '(1 2) and ''a all work.
    if (c == L'\'')
    {
        ++m_nPos;
        CHostLispValue quoted;
        if (!ReadForm(quoted))
            return false;
        form = CHostLispValue::List({CHostLispValue::Symbol(L"QUOTE"), quoted});
        return true;
    }
    // Any other character starts an atom; SkipBlank and the checks above ensure it is at least one
    // character long.
    form = ReadAtom();
    return true;
}

bool CHostLispReader::ReadList(CHostLispValue& form)
{
    // The count rises at each open parenthesis and falls at its close, so it measures lists open
    // at once, not lists read in total.
    if (++m_nNesting > kMaxNesting)
        return Fail(L"括号嵌套过深");
    ++m_nPos;
    std::vector<CHostLispValue> items;
    for (;;)
    {
        SkipBlank();
        if (m_nPos >= m_strText.size())
            return Fail(L"输入不完整（缺少右括号）");
        if (m_strText[m_nPos] == L')')
            break;
        CHostLispValue item;
        if (!ReadForm(item))
            return false;
        items.push_back(std::move(item));
    }
    ++m_nPos;
    --m_nNesting;
    // An empty list is made as nil, so "()" reads as nil.
    form = CHostLispValue::List(std::move(items));
    return true;
}

bool CHostLispReader::ReadText(CHostLispValue& form)
{
    std::wstring text;
    for (++m_nPos; m_nPos < m_strText.size(); ++m_nPos)
    {
        wchar_t c = m_strText[m_nPos];
        if (c == L'"')
        {
            ++m_nPos;
            form = CHostLispValue::Text(text);
            return true;
        }
        if (c == L'\\' && m_nPos + 1 < m_strText.size())
        {
            wchar_t e = m_strText[++m_nPos];
            c = e == L'n' ? L'\n' : e == L't' ? L'\t' : e == L'r' ? L'\r' : e == L'e' ? L'\x1b' : e;
        }
        text += c;
    }
    return Fail(L"文本缺少结束的双引号");
}

CHostLispValue CHostLispReader::ReadAtom()
{
    size_t start = m_nPos;
    // An atom stops at white space, parentheses, a double quote or a semicolon; a quote mark
    // inside it, as in a'b, stays part of it.
    while (m_nPos < m_strText.size() && !CStrUtil::IsWhite(m_strText[m_nPos]) &&
           m_strText[m_nPos] != L'(' && m_strText[m_nPos] != L')' && m_strText[m_nPos] != L'"' &&
           m_strText[m_nPos] != L';')
        ++m_nPos;
    std::wstring atom = m_strText.substr(start, m_nPos - start);
    size_t used = 0;
    double number = CNumText::ParseDouble(atom, used);
    // The atom is a number only if the parse used every character: "12" gives Int 12, "1.5" and
    // "1e3" give reals, "3000000000" gives a real because it is out of int range, and "12a" falls
    // through to the symbol 12A.
    if (used == atom.size() && used > 0)
    {
        bool integral = atom.find_first_of(L".eE") == std::wstring::npos;
        if (integral && number >= -2147483648.0 && number <= 2147483647.0)
            return CHostLispValue::Int(static_cast<int>(number));
        return CHostLispValue::Real(number);
    }
    // Names are case-insensitive: nil and t read as the nil and T values, not as symbols.
    std::wstring name = CStrUtil::Upper(atom);
    if (name == L"NIL")
        return CHostLispValue();
    if (name == L"T")
        return CHostLispValue::Bool(true);
    return CHostLispValue::Symbol(name);
}
