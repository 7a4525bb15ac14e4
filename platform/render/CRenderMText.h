#pragma once
#include <render/CRenderSink.h>

#include <set>
#include <string>
#include <vector>

// A paragraph text's lines as drawn: format codes applied or dropped, never
// shown (%% codes as they show in single-line texts); heights (\H) and width factors (\W) holding to the end of their
// group; lines wrapped at the width, each character as wide as the
// extents' rule makes a character of its height and width factor.
class CRenderMText
{
public:
    virtual ~CRenderMText() = default;

    struct Line
    {
        // Runs of one height and width factor each; empty for a blank line.
        std::vector<CRenderSink::Piece> pieces;
        // Of its tallest character; the text's height for a blank line.
        double tallest = 0.0;
    };

    // The lines of contents in a text height tall, wrapped at wrap
    // characters of that height (0: only at its line ends). Codes out of
    // bounds are left out, named in skipped.
    static std::vector<Line> Lines(const std::wstring& contents, double height, size_t wrap,
                                   std::set<std::wstring>& skipped);

    // Heights and width factors stay within this factor of the text's
    // either way; a code past it is left out.
    static constexpr double kMaxFactor = 1000.0;
    // Groups nested deeper than this keep the format of the last one.
    static constexpr int kMaxGroups = 64;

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
    static std::vector<Paragraph> Paragraphs(const std::wstring& contents, double height,
                                             std::set<std::wstring>& skipped);
    // Applies \H or \W with its value (the text up to its semicolon);
    // false when the value is no number or out of bounds.
    static bool SizeCode(wchar_t code, const std::wstring& value, double height, Format& format);
    static Line MakeLine(const Paragraph& paragraph, size_t first, size_t end, double height);
};
