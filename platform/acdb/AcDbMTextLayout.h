#pragma once
#include <acdb/AcDbTextMetrics.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class AcDbMText;

// A paragraph text's lines as they are drawn, and the box they make, in the
// text's own plane (x along its direction, y up, its location at the
// origin). Drawing and extents both take them from here, so a window drawn
// around what a user sees always holds the text's box.
//
// Format codes are applied or dropped, never shown; %% codes show as in
// single-line texts. Heights (\H, absolute or with x relative) and width
// factors (\W) hold to the end of their group. Characters are as wide as
// the face drawn makes them (AcDbTextMetrics). Lines end at \P and \N and
// wrap at the defined width where AutoCAD wraps: after blanks and beside
// CJK characters, never inside a word (a longer word runs past the width).
// A stack (\S) sets its parts smaller, one above the other: with a bar
// between them for "/", without for "^" (a tolerance), and side by side
// on a slant with a slash between for "#". A line is as tall as its
// tallest character; baselines lie 5/3 of that height times the spacing
// factor apart ("exactly" spacing takes one text height a line), the first
// one line's height below the top the attachment's row puts the box at.
class AcDbMTextLayout
{
public:
    explicit AcDbMTextLayout(const AcDbMText& text);

    // A run of characters of one height and width factor, x along the line
    // from its start and y up from its baseline, width wide.
    struct Span
    {
        std::wstring text;
        double height = 0.0;
        double widthFactor = 1.0;
        double x = 0.0;
        double y = 0.0;
        double width = 0.0;
    };
    // A stack's bar or slash, from (x0, y0) to (x1, y1) as a span's place.
    struct Bar
    {
        double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    };
    struct Line
    {
        // Empty for a blank line.
        std::vector<Span> spans;
        std::vector<Bar> bars;
        // Of its tallest character; the text's height for a blank line.
        double tallest = 0.0;
        double baseline = 0.0;
        double width = 0.0;
        // The highest and lowest its characters and bars reach from the
        // baseline.
        double top = 0.0;
        double bottom = 0.0;
    };
    const std::vector<Line>& lines() const { return m_lines; }
    // The part of every line's width that lies before the location: 0, 0.5
    // or 1 as the attachment's column says.
    double alignment() const { return m_dAlignment; }
    // A size code was no number or out of bounds, and was left out.
    bool leftOutCodes() const { return m_bLeftOut; }
    // The box of the lines' characters, from the lowest to the highest
    // point of a character (a blank line stands as one text height);
    // false when the text shows nothing (no character and no second line)
    // or is not a text height tall.
    bool box(double& x0, double& y0, double& x1, double& y1) const;

    // Heights and width factors stay within this factor of the text's
    // either way; a code past it is left out.
    static constexpr double kMaxFactor = 1000.0;
    // Groups nested deeper than this keep the format of the last one.
    static constexpr int kMaxGroups = 64;
    // A text of more lines is laid out (drawn and boxed) by its first ones.
    static constexpr size_t kMaxLines = 1000;
    // A stack's parts are this part of the height around them.
    static constexpr double kStackPart = 0.7;

private:
    struct Format
    {
        double height = 0.0;
        double widthFactor = 1.0;
    };
    // A character, or a stack (its index in m_stacks), in its format.
    struct Item
    {
        wchar_t c = 0;
        int stack = -1;
        Format format;
        double width = 0.0;
    };
    struct Stack
    {
        std::wstring upper;
        std::wstring lower;
        wchar_t kind = L'/';
    };
    // One line end to the next.
    using Paragraph = std::vector<Item>;

    std::vector<Paragraph> Paragraphs(const std::wstring& contents);
    // Applies \H or \W with its value (the text up to its semicolon);
    // false when the value is no number or out of bounds.
    bool SizeCode(wchar_t code, const std::wstring& value, Format& format) const;
    void AddStack(Paragraph& paragraph, const std::wstring& value, const Format& format);
    double Measure(const std::wstring& text, double height, double widthFactor) const;
    // Each line of the paragraph as its first and one past its last item.
    std::vector<std::pair<size_t, size_t>> Wrap(const Paragraph& paragraph, double wrap) const;
    void WrapLines(const std::wstring& contents, double wrap);
    void PutStack(Line& line, const Stack& stack, const Format& format, double& pen) const;
    Line MakeLine(const Paragraph& paragraph, size_t first, size_t end) const;
    void PlaceLines(const AcDbMText& text);

    double m_dHeight;
    double m_dAlignment;
    AcDbTextMetrics::Face m_face;
    bool m_bLeftOut = false;
    std::vector<Stack> m_stacks;
    std::vector<Line> m_lines;
};
