#include <ui/CTipMarkupParser.h>

#include <base/CStrUtil.h>

CTipMarkupParser::CTipMarkupParser(COLORREF textColor) : m_color(textColor) {}

std::vector<CTipMarkup::Row> CTipMarkupParser::Run(const std::wstring& text)
{
    size_t pos = 0;
    while (pos < text.size())
    {
        const size_t open = text.find(L'<', pos);
        if (open == std::wstring::npos)
        {
            AddText(text.substr(pos));
            break;
        }
        AddText(text.substr(pos, open - pos));
        // A tag runs to the first '>'; a '<' before it makes the first one
        // plain text, as does a '<' that is never closed.
        const size_t close = text.find_first_of(L"<>", open + 1);
        if (close == std::wstring::npos || text[close] == L'<')
        {
            const size_t end = close == std::wstring::npos ? text.size() : close;
            AddText(text.substr(open, end - open));
            pos = end;
            continue;
        }
        const std::wstring tag = text.substr(open, close - open + 1);
        if (!ApplyTag(tag.substr(1, tag.size() - 2)))
            AddText(tag);
        pos = close + 1;
    }
    // A last empty line adds no row; a tip of no text has none at all.
    CloseRow(false);
    return m_rows;
}

bool CTipMarkupParser::ApplyTag(const std::wstring& inner)
{
    std::wstring name = inner;
    CStrUtil::MakeLower(name);
    if (name == L"br")
    {
        EndLine();
        return true;
    }
    if (name == L"al_c")
    {
        m_bCentred = true;
        m_row.centred = true;
        return true;
    }
    if (name == L"/font")
        return true;
    if (name.rfind(L"ct=", 0) == 0)
    {
        // A value that names no colour leaves the colour as it was.
        CTipMarkup::ParseColor(inner.substr(3), m_color);
        return true;
    }
    int percent = 0;
    if (name.rfind(L"hr=", 0) == 0 && CTipMarkup::ParsePercent(inner.substr(3), percent))
    {
        AddRule(percent);
        return true;
    }
    return false;
}

void CTipMarkupParser::AddText(const std::wstring& text)
{
    if (text.empty())
        return;
    std::vector<CTipMarkup::Span>& spans = m_row.spans;
    if (!spans.empty() && spans.back().color == m_color)
        spans.back().text += text;
    else
        spans.push_back({text, m_color});
}

void CTipMarkupParser::AddRule(int percent)
{
    CloseRow(false);
    CTipMarkup::Row rule;
    rule.centred = m_bCentred;
    rule.rulePercent = percent;
    rule.ruleColor = m_color;
    m_rows.push_back(rule);
    m_bLineHasRule = true;
}

void CTipMarkupParser::EndLine()
{
    // An empty line is a blank row, unless its rule already gave it one.
    CloseRow(!m_bLineHasRule);
    m_bCentred = false;
    m_bLineHasRule = false;
    m_row.centred = false;
}

void CTipMarkupParser::CloseRow(bool keepEmpty)
{
    if (m_row.spans.empty() && !keepEmpty)
        return;
    m_rows.push_back(m_row);
    m_row = CTipMarkup::Row();
    m_row.centred = m_bCentred;
}
