#pragma once
#include <ui/CTipMarkup.h>

// One pass over a mark-up text: the state between tags (colour, centring,
// the row being filled) and the rows finished so far.
class CTipMarkupParser
{
public:
    explicit CTipMarkupParser(COLORREF textColor);

    std::vector<CTipMarkup::Row> Run(const std::wstring& text);

private:
    // Acts on the tag between '<' and '>'; false when it is no tag of ours.
    bool ApplyTag(const std::wstring& inner);
    void AddText(const std::wstring& text);
    void AddRule(int percent);
    void EndLine();
    void CloseRow(bool keepEmpty);

    COLORREF m_color;
    bool m_bCentred = false;
    // The current line has put a rule on a row already.
    bool m_bLineHasRule = false;
    CTipMarkup::Row m_row;
    std::vector<CTipMarkup::Row> m_rows;
};
