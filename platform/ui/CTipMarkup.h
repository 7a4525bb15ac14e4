#pragma once
#include <ui/CColorRef.h>

#include <string>
#include <vector>

// The tooltip kit's mark-up: <ct=N> sets the text colour (N decimal or 0x
// hex, a COLORREF) until the next <ct>, <al_c> centres its line, <br> ends a
// line, <hr=N%> draws a rule across N percent of the tip's width in the
// current colour; </FONT> is ignored. A <ct> whose value is not a colour
// keeps the colour; any other tag, and a '<' that is never closed, shows as
// text. Tag names are read in any case.
class CTipMarkup
{
public:
    // Text of one colour.
    struct Span
    {
        std::wstring text;
        COLORREF color = 0;
        bool operator==(const Span&) const = default;
    };

    // A row of the tip: text spans, or a rule when rulePercent is 0 or more.
    // A rule stands on a row of its own; text before and after it on the
    // same line goes on rows of their own, centred as their line is.
    struct Row
    {
        std::vector<Span> spans;
        bool centred = false;
        int rulePercent = -1;
        COLORREF ruleColor = 0;

        bool IsRule() const { return rulePercent >= 0; }
        std::wstring Text() const;
    };

    // The rows of text, whose colour starts as textColor.
    static std::vector<Row> Parse(const std::wstring& text, COLORREF textColor);

    // The dialogs' tip shorthand "$1" title "$2" explanation as mark-up:
    // every "$1" opens a centred magenta title, then every "$2" a blue rule
    // and the explanation in green after "注：". A text without the marks
    // stays as it is.
    static std::wstring ExpandShorthand(const std::wstring& text);

    // The colour a <ct> value names; false for anything else (empty, signs,
    // stray characters, more than 0xFFFFFF).
    static bool ParseColor(const std::wstring& value, COLORREF& color);
    // The percentage of an <hr> value "N%", 0 to 100; false otherwise.
    static bool ParsePercent(const std::wstring& value, int& percent);
};
