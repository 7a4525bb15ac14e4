#include <acdb/AcDbMTextLayout.h>

#include <acdb/AcDbMText.h>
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
    const size_t end = std::min(contents.find(L';', at), contents.size());
    std::wstring value = contents.substr(at + 1, end - at - 1);
    at = end;
    return value;
}
}

AcDbMTextLayout::AcDbMTextLayout(const AcDbMText& text)
    : m_dHeight(text.textHeight()), m_dAlignment(text.attachmentColumn() / 2.0)
{
    WrapLines(text.contents(), text.wrapColumns());
    PlaceLines(text);
}

bool AcDbMTextLayout::SizeCode(wchar_t code, const std::wstring& value, Format& format) const
{
    const bool relative = !value.empty() && (value.back() == L'x' || value.back() == L'X');
    const std::wstring number = relative ? value.substr(0, value.size() - 1) : value;
    wchar_t* end = nullptr;
    const double v = std::wcstod(number.c_str(), &end);
    if (number.empty() || end != number.c_str() + number.size() || !std::isfinite(v) || !(v > 0))
        return false;
    const double current = code == L'H' ? format.height : format.widthFactor;
    const double wanted = relative ? current * v : v;
    const double base = code == L'H' ? m_dHeight : 1.0;
    if (!(wanted >= base / kMaxFactor && wanted <= base * kMaxFactor))
        return false;
    (code == L'H' ? format.height : format.widthFactor) = wanted;
    return true;
}

std::vector<AcDbMTextLayout::Paragraph> AcDbMTextLayout::Paragraphs(const std::wstring& contents)
{
    std::vector<Paragraph> paragraphs(1);
    std::vector<Format> groups = {{m_dHeight, 1.0}};
    int unkept = 0;   // groups opened past the bound
    auto add = [&](wchar_t c) {
        paragraphs.back().text += c;
        paragraphs.back().formats.push_back(groups.back());
    };
    for (size_t i = 0; i < contents.size(); ++i)
    {
        const wchar_t c = contents[i];
        if (c == L'{')
        {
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
        if (length)
        {
            for (wchar_t part : shown)
                add(part);
            i += length - 1;
            continue;
        }
        if (c != L'\\' || i + 1 >= contents.size())
        {
            add(c);
            continue;
        }
        const wchar_t code = contents[++i];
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
            if (!SizeCode(code, ValueTo(contents, i), groups.back()))
                m_bLeftOut = true;
        }
        else if (std::wstring(L"LlOoKk").find(code) == std::wstring::npos)
            ValueTo(contents, i);   // codes with a value run to their semicolon
    }
    return paragraphs;
}

AcDbMTextLayout::Line AcDbMTextLayout::MakeLine(const Paragraph& paragraph, size_t first, size_t end) const
{
    Line line;
    line.tallest = first < end ? 0.0 : m_dHeight;
    for (size_t k = first; k < end; ++k)
    {
        const Format& format = paragraph.formats[k];
        line.tallest = std::max(line.tallest, format.height);
        if (line.spans.empty() || line.spans.back().height != format.height ||
            line.spans.back().widthFactor != format.widthFactor)
            line.spans.push_back({L"", format.height, format.widthFactor});
        line.spans.back().text += paragraph.text[k];
    }
    for (const Span& span : line.spans)
        line.width += static_cast<double>(span.text.size()) * span.height * span.widthFactor;
    return line;
}

void AcDbMTextLayout::WrapLines(const std::wstring& contents, size_t wrap)
{
    for (const Paragraph& paragraph : Paragraphs(contents))
    {
        // Widths in characters of the text's height, so that a text without
        // size codes wraps at whole characters of its height.
        std::vector<double> widths;
        for (const Format& format : paragraph.formats)
            widths.push_back(format.height * format.widthFactor / m_dHeight);
        for (auto [first, end] : AcDbTextExtents::WrapSpans(paragraph.text, widths, static_cast<double>(wrap)))
        {
            if (m_lines.size() == kMaxLines)
                return;
            m_lines.push_back(MakeLine(paragraph, first, end));
        }
    }
}

// The box's height is the first line's height and a pitch for each further
// line; the attachment's row hangs it from the location.
void AcDbMTextLayout::PlaceLines(const AcDbMText& text)
{
    const double h = m_dHeight;
    const bool exactly = text.lineSpacingStyle() == AcDbMText::kExactly;
    const double pitch = text.linePitch() / h;   // baselines apart, in line heights
    std::vector<double> heights;
    double box = 0.0;
    for (const Line& line : m_lines)
    {
        heights.push_back(exactly ? h : std::max(h, line.tallest));
        box += heights.size() == 1 ? heights.back() : pitch * heights.back();
    }
    double baseline = box * text.attachmentRow() / 2.0;
    for (size_t k = 0; k < m_lines.size(); ++k)
    {
        baseline -= k == 0 ? heights[k] : pitch * heights[k];
        m_lines[k].baseline = baseline;
    }
}

bool AcDbMTextLayout::box(double& x0, double& y0, double& x1, double& y1) const
{
    double widest = 0.0;
    for (const Line& line : m_lines)
        widest = std::max(widest, line.width);
    if (!(m_dHeight > 0) || (widest == 0 && m_lines.size() <= 1))
        return false;
    x0 = -widest * m_dAlignment;
    x1 = x0 + widest;
    // The characters' tops, not the room the spacing gives them: a line of
    // smaller characters leaves its room's top empty, and taller ones reach
    // above it where the spacing is "exactly".
    y0 = m_lines.front().baseline;
    y1 = y0 + m_lines.front().tallest;
    for (const Line& line : m_lines)
    {
        y0 = std::min(y0, line.baseline);
        y1 = std::max(y1, line.baseline + line.tallest);
    }
    return true;
}
