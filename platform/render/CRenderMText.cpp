/*
 * Reads paragraph-text contents into paragraphs of characters, each paired with the format in
 * force (height and width factor), then wraps them into drawn lines. Paragraphs walks the text
 * once, keeping a stack of formats for brace groups: it splits paragraphs at \P and \N, applies \H
 * and \W through SizeCode, shows %% codes and stacks as text, and drops other codes with their
 * values. Lines measures each character in units of the text height, gets line spans from
 * AcDbTextExtents::WrapSpans, and MakeLine turns each span into runs of one format. A rejected
 * size code is named in skipped, and reading goes on.
 */
#include <render/CRenderMText.h>

#include <acdb/AcDbTextCode.h>
#include <acdb/AcDbTextExtents.h>

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace
{
// The code's value: from after the code letter to its semicolon (or the
// end); at is left on the semicolon.
std::wstring ValueTo(const std::wstring& contents, size_t& at)
{
    // Find gives npos when there is no semicolon; min turns that into the end of the text. For
    // example, contents "\H2x;a" with at 1 gives end 4, value "2x", and at moves to 4; the
    // caller's ++i then steps past the semicolon.
    const size_t end = std::min(contents.find(L';', at), contents.size());
    std::wstring value = contents.substr(at + 1, end - at - 1);
    at = end;
    return value;
}
}

bool CRenderMText::SizeCode(wchar_t code, const std::wstring& value, double height, Format& format)
{
    // A trailing x or X makes the number a multiple of the current value instead of an absolute
    // one.
    const bool relative = !value.empty() && (value.back() == L'x' || value.back() == L'X');
    const std::wstring number = relative ? value.substr(0, value.size() - 1) : value;
    wchar_t* end = nullptr;
    const double v = std::wcstod(number.c_str(), &end);
    // The end pointer must reach the end of the number, so trailing text such as "2q" is rejected,
    // as are zero, negative and non-finite values.
    if (number.empty() || end != number.c_str() + number.size() || !std::isfinite(v) || !(v > 0))
        return false;
    // The current value comes from the group's format, so a relative code builds on any earlier
    // code in the same group. For example, with height 2.5, "3x" gives 7.5.
    const double current = code == L'H' ? format.height : format.widthFactor;
    const double wanted = relative ? current * v : v;
    // A height is bounded around the text's height, a width factor around 1. With kMaxFactor 1000
    // and height 2.5, heights from 0.0025 to 2500 are kept.
    const double base = code == L'H' ? height : 1.0;
    // Written as a negated test so that a product that is not a number is also rejected.
    if (!(wanted >= base / kMaxFactor && wanted <= base * kMaxFactor))
        return false;
    (code == L'H' ? format.height : format.widthFactor) = wanted;
    return true;
}

std::vector<CRenderMText::Paragraph> CRenderMText::Paragraphs(const std::wstring& contents, double height,
                                                              std::set<std::wstring>& skipped)
{
    // Starting with one empty paragraph means text with no codes still yields one.
    std::vector<Paragraph> paragraphs(1);
    std::vector<Format> groups = {{height, 1.0}};
    // Braces opened past kMaxGroups are counted here, so their closing braces pop nothing that was
    // kept.
    int unkept = 0;   // groups opened past the bound
    auto add = [&](wchar_t c) {
        paragraphs.back().text += c;
        // Each character copies the innermost group's format as it stands at that moment.
        paragraphs.back().formats.push_back(groups.back());
    };
    for (size_t i = 0; i < contents.size(); ++i)
    {
        const wchar_t c = contents[i];
        if (c == L'{')
        {
            // A new group starts as a copy of the enclosing one, and its codes change only the
            // copy.
            if (groups.size() < static_cast<size_t>(kMaxGroups))
                groups.push_back(groups.back());
            else
                ++unkept;
            continue;
        }
        if (c == L'}')
        {
            if (unkept > 0)
                --unkept;
            else if (groups.size() > 1)
                groups.pop_back();
            continue;
        }
        size_t length = 0;
        const std::wstring shown = AcDbTextCode::PercentShown(contents, i, length);
        // A nonzero length means a %% code starting at i spans length characters and shows as
        // shown.
        if (length)
        {
            for (wchar_t part : shown)
                add(part);
            // The subtraction of one allows for the loop's own ++i.
            i += length - 1;
            continue;
        }
        // A backslash that is the last character is kept as text.
        if (c != L'\\' || i + 1 >= contents.size())
        {
            add(c);
            continue;
        }
        const wchar_t code = contents[++i];
        // \P and \N both start a new paragraph; no character is added for them.
        if (code == L'P' || code == L'N')
            paragraphs.emplace_back();
        else if (code == L'~')
            add(L'\u00A0');   // a blank no line breaks at
        else if (code == L'\\' || code == L'{' || code == L'}')
            add(code);
        else if (code == L'S')
        {
            // A stack shows its parts one after the other.
            for (wchar_t part : ValueTo(contents, i))
                add(part == L'^' || part == L'#' ? L'/' : part);
        }
        else if (code == L'H' || code == L'W')
        {
            // The value is consumed whether or not it is accepted. Skipped is a set, so repeated
            // failures leave one entry.
            if (!SizeCode(code, ValueTo(contents, i), height, groups.back()))
                skipped.insert(L"MTEXT（无效的字高或宽度代码）");
        }
        else if (std::wstring(L"LlOoKk").find(code) == std::wstring::npos)
            ValueTo(contents, i);   // codes with a value run to their semicolon
    }
    return paragraphs;
}

CRenderMText::Line CRenderMText::MakeLine(const Paragraph& paragraph, size_t first, size_t end, double height)
{
    Line line;
    // A non-empty span starts at 0, so its first character sets the height; an empty span, a blank
    // line, takes the text's height.
    line.tallest = first < end ? 0.0 : height;
    for (size_t k = first; k < end; ++k)
    {
        const Format& format = paragraph.formats[k];
        line.tallest = std::max(line.tallest, format.height);
        // A new run begins whenever the format changes. For example, "ab" at 2.5 followed by "c"
        // at 5 gives two runs. Exact comparison holds because formats are copied, never
        // recomputed.
        if (line.pieces.empty() || line.pieces.back().height != format.height ||
            line.pieces.back().widthFactor != format.widthFactor)
            line.pieces.push_back({L"", format.height, format.widthFactor});
        line.pieces.back().text += paragraph.text[k];
    }
    return line;
}

std::vector<CRenderMText::Line> CRenderMText::Lines(const std::wstring& contents, double height, size_t wrap,
                                                    std::set<std::wstring>& skipped)
{
    std::vector<Line> lines;
    for (const Paragraph& paragraph : Paragraphs(contents, height, skipped))
    {
        // Widths in characters of the text's height, so that a text without
        // size codes wraps exactly as its extents do.
        std::vector<double> widths;
        for (const Format& format : paragraph.formats)
            widths.push_back(format.height * format.widthFactor / height);
        // Each span is a half-open range [first, end) of the paragraph's characters.
        for (auto [first, end] : AcDbTextExtents::WrapSpans(paragraph.text, widths, static_cast<double>(wrap)))
            lines.push_back(MakeLine(paragraph, first, end, height));
    }
    return lines;
}
