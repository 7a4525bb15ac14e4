#pragma once
#include <cstddef>
#include <string>
#include <vector>

class AcDbMText;

// A paragraph text's lines as they are drawn, and the box they make, in the
// text's own plane (x along its direction, y up, its location at the
// origin). Drawing and extents both take them from here, so a window drawn
// around what a user sees always holds the text's box.
//
// Format codes are applied or dropped, never shown; %% codes show as in
// single-line texts; a stack shows its parts one after the other. Heights
// (\H, absolute or with x relative) and width factors (\W) hold to the end
// of their group. Lines end at \P and \N and wrap at the defined width,
// each character being as wide as its height times its width factor, the
// one font-metric rule of AcDbTextExtents. A line is as tall as its tallest
// character; baselines lie 5/3 of that height times the spacing factor
// apart ("exactly" spacing takes one text height a line), the first one
// line's height below the top the attachment's row puts the box at.
class AcDbMTextLayout
{
public:
    explicit AcDbMTextLayout(const AcDbMText& text);

    // A run of characters of one height and width factor.
    struct Span
    {
        std::wstring text;
        double height = 0.0;
        double widthFactor = 1.0;
    };
    struct Line
    {
        // Empty for a blank line.
        std::vector<Span> spans;
        // Of its tallest character; the text's height for a blank line.
        double tallest = 0.0;
        double baseline = 0.0;
        // Each character as wide as its height times its width factor.
        double width = 0.0;
    };
    const std::vector<Line>& lines() const { return m_lines; }
    // The part of every line's width that lies before the location: 0, 0.5
    // or 1 as the attachment's column says.
    double alignment() const { return m_dAlignment; }
    // A size code was no number or out of bounds, and was left out.
    bool leftOutCodes() const { return m_bLeftOut; }
    // The box of the lines' characters, from the lowest baseline to the
    // highest top of a character (a blank line stands as one text height);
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

private:
    struct Format
    {
        double height = 0.0;
        double widthFactor = 1.0;
    };
    // One line end to the next: its characters, each in its format.
    struct Paragraph
    {
        std::wstring text;
        std::vector<Format> formats;
    };
    std::vector<Paragraph> Paragraphs(const std::wstring& contents);
    // Applies \H or \W with its value (the text up to its semicolon);
    // false when the value is no number or out of bounds.
    bool SizeCode(wchar_t code, const std::wstring& value, Format& format) const;
    void WrapLines(const std::wstring& contents, size_t wrap);
    Line MakeLine(const Paragraph& paragraph, size_t first, size_t end) const;
    void PlaceLines(const AcDbMText& text);

    double m_dHeight;
    double m_dAlignment;
    bool m_bLeftOut = false;
    std::vector<Line> m_lines;
};
