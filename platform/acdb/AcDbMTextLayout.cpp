/*
 * Measures where a multiline text's characters fall so that its box can be found. Paragraphs()
 * reads the contents and their formatting codes into items, each with the format of its brace
 * group and its width; stacks go into m_stacks, and items refer to them by index. Wrap() splits
 * each paragraph at break points to the width, MakeLine() turns each line's items into spans of
 * like characters and the bars of stacks, with heights above and below the baseline. The
 * constructor runs WrapLines and then PlaceLines, which sets the baselines, so box() is ready once
 * construction ends.
 */
#include <acdb/AcDbMTextLayout.h>

#include <acdb/AcDbMText.h>
#include <acdb/AcDbTextCode.h>

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace
{
// The code's value: from after the code letter to its semicolon (or the
// end); at is left on the semicolon.
std::wstring ValueTo(const std::wstring& contents, size_t& at)
{
    // With no semicolon find gives npos and the value runs to the end; for "\H2x;" with at on "H"
    // the value is "2x" and at rests on ";", which the caller's loop then steps past.
    const size_t end = std::min(contents.find(L';', at), contents.size());
    std::wstring value = contents.substr(at + 1, end - at - 1);
    at = end;
    return value;
}
}

AcDbMTextLayout::AcDbMTextLayout(const AcDbMText& text)
    : m_dHeight(text.textHeight()), m_dAlignment(text.attachmentColumn() / 2.0),
      m_face(AcDbTextMetrics::FaceOfStyle(text.textStyle()))
{
    // A width that is not positive, or not a number, turns wrapping off.
    WrapLines(text.contents(), text.width() > 0 ? text.width() : 0.0);
    PlaceLines(text);
}

bool AcDbMTextLayout::SizeCode(wchar_t code, const std::wstring& value, Format& format) const
{
    // A trailing "x" scales the current value: at height 2.5, "\H2x;" gives 5 and "\H3;" gives 3.
    const bool relative = !value.empty() && (value.back() == L'x' || value.back() == L'X');
    const std::wstring number = relative ? value.substr(0, value.size() - 1) : value;
    wchar_t* end = nullptr;
    const double v = std::wcstod(number.c_str(), &end);
    if (number.empty() || end != number.c_str() + number.size() || !std::isfinite(v) || !(v > 0))
        return false;
    const double current = code == L'H' ? format.height : format.widthFactor;
    const double wanted = relative ? current * v : v;
    const double base = code == L'H' ? m_dHeight : 1.0;
    // The bound is set against the text's own height for "H" and against 1 for "W", whatever the
    // group's current value; a rejected code leaves the format as it was.
    if (!(wanted >= base / kMaxFactor && wanted <= base * kMaxFactor))
        return false;
    (code == L'H' ? format.height : format.widthFactor) = wanted;
    return true;
}

double AcDbMTextLayout::Measure(const std::wstring& text, double height, double widthFactor) const
{
    double width = 0.0;
    for (wchar_t c : text)
        width += AcDbTextMetrics::Width(c, m_face, height, widthFactor);
    return width;
}

// The parts stand around the first "/", "^" or "#"; a stack of none shows
// its text as it is.
void AcDbMTextLayout::AddStack(Paragraph& paragraph, const std::wstring& value, const Format& format)
{
    // "1/2" gives upper "1", lower "2" and the kind "/".
    const size_t split = value.find_first_of(L"/^#");
    if (split == std::wstring::npos)
    {
        for (wchar_t c : value)
            paragraph.push_back({c, -1, format, AcDbTextMetrics::Width(c, m_face, format.height, format.widthFactor)});
        return;
    }
    m_stacks.push_back({value.substr(0, split), value.substr(split + 1), value[split]});
    // The scratch line only serves to measure the stack; its width is added up from 0.
    Line scratch;
    double width = 0.0;
    PutStack(scratch, m_stacks.back(), format, width);
    paragraph.push_back({0, static_cast<int>(m_stacks.size() - 1), format, width});
}

std::vector<AcDbMTextLayout::Paragraph> AcDbMTextLayout::Paragraphs(const std::wstring& contents)
{
    // There is always at least one paragraph, even for empty contents.
    std::vector<Paragraph> paragraphs(1);
    // The last entry is the current group's format; the first, the text's height and width factor
    // 1, is never popped.
    std::vector<Format> groups = {{m_dHeight, 1.0}};
    int unkept = 0;   // groups opened past the bound
    auto add = [&](wchar_t c) {
        const Format& format = groups.back();
        paragraphs.back().push_back(
            {c, -1, format, AcDbTextMetrics::Width(c, m_face, format.height, format.widthFactor)});
    };
    for (size_t i = 0; i < contents.size(); ++i)
    {
        const wchar_t c = contents[i];
        if (c == L'{')
        {
            // Braces opened past kMaxGroups are only counted, so that their closing braces do not
            // pop groups that were kept; a "}" with no open group is ignored.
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
        // A nonzero length means a percent code began here: the characters it shows are added and
        // the rest of the code is skipped.
        const std::wstring shown = AcDbTextCode::PercentShown(contents, i, length);
        if (length)
        {
            for (wchar_t part : shown)
                add(part);
            // The loop's own increment adds the last one.
            i += length - 1;
            continue;
        }
        // A backslash at the very end is drawn as itself.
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
            AddStack(paragraphs.back(), ValueTo(contents, i), groups.back());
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

// Heights in parts of the height h around the stack: a fraction's and a
// tolerance's upper part stands above the middle of a capital, the lower
// below it; a diagonal's parts stand lower and higher beside the slash.
void AcDbMTextLayout::PutStack(Line& line, const Stack& stack, const Format& format, double& pen) const
{
    const double h = format.height, part = h * kStackPart, wf = format.widthFactor;
    const double upper = Measure(stack.upper, part, wf), lower = Measure(stack.lower, part, wf);
    auto put = [&](const std::wstring& text, double x, double y, double width) {
        if (!text.empty())
            line.spans.push_back({text, part, wf, x, y, width});
    };
    if (stack.kind == L'#')
    {
        // For h = 1 and wf = 1 the slash spans 0.4 across, from -0.1 to 1.1 in height, with the
        // upper part at 0.45 and the lower at -0.15.
        const double slash = 0.4 * h * wf;
        put(stack.upper, pen, 0.45 * h, upper);
        line.bars.push_back({pen + upper, -0.1 * h, pen + upper + slash, 1.1 * h});
        put(stack.lower, pen + upper + slash, -0.15 * h, lower);
        pen += upper + slash + lower;
        return;
    }
    const double width = std::max(upper, lower);
    // A fraction's parts are centred over each other, a tolerance's start
    // together.
    const double centre = stack.kind == L'/' ? 0.5 : 0.0;
    // For "1/10" the narrower "1" moves half the difference in width to the right; a "^" tolerance
    // puts both at the pen, and only a fraction gets a bar.
    put(stack.upper, pen + (width - upper) * centre, 0.65 * h, upper);
    put(stack.lower, pen + (width - lower) * centre, -0.35 * h, lower);
    if (stack.kind == L'/')
        line.bars.push_back({pen, 0.5 * h, pen + width, 0.5 * h});
    pen += width;
}

std::vector<std::pair<size_t, size_t>> AcDbMTextLayout::Wrap(const Paragraph& paragraph, double wrap) const
{
    std::vector<std::pair<size_t, size_t>> lines;
    const size_t n = paragraph.size();
    size_t first = 0;
    // Only a plain space is a blank; a stack never is.
    auto blank = [&](size_t k) { return paragraph[k].stack < 0 && paragraph[k].c == L' '; };
    auto breaks = [&](size_t k) {
        const Item& before = paragraph[k - 1];
        const Item& after = paragraph[k];
        // A stack takes part in the break rules as the digit "0".
        return AcDbTextMetrics::BreaksBetween(before.stack < 0 ? before.c : L'0', after.stack < 0 ? after.c : L'0');
    };
    // Without a width the loop is skipped and the whole paragraph is one line.
    while (wrap > 0 && first < n)
    {
        double used = 0.0;
        size_t at = std::wstring::npos;   // the last place this line may end before
        bool inked = false;
        size_t k = first;
        for (; k < n; ++k)
        {
            // No break is taken before the line has ink, so a line never ends on its leading
            // blanks alone.
            if (inked && k > first && breaks(k))
                at = k;
            // Blanks hang past the width; a word only moves down whole.
            if (!blank(k) && at != std::wstring::npos && used + paragraph[k].width > wrap * (1 + 1e-9))
                break;
            used += paragraph[k].width;
            inked = inked || !blank(k);
        }
        // The rest of the paragraph fits; it becomes the last line after the loop.
        if (k == n)
            break;
        // The blanks before the break still count toward the width but are not part of the line
        // shown.
        size_t shown = at;
        while (shown > first && blank(shown - 1))
            --shown;
        lines.emplace_back(first, shown);
        first = at;
        // At the line limit the rest of the paragraph is dropped.
        if (lines.size() >= kMaxLines)
            return lines;
    }
    lines.emplace_back(first, n);
    return lines;
}

AcDbMTextLayout::Line AcDbMTextLayout::MakeLine(const Paragraph& paragraph, size_t first, size_t end) const
{
    Line line;
    // An empty line is as tall as the text, so an empty paragraph still takes a line's room.
    line.tallest = first < end ? 0.0 : m_dHeight;
    line.top = line.tallest;
    double pen = 0.0;
    bool joins = false;   // the next character may join the last span
    for (size_t k = first; k < end; ++k)
    {
        const Item& item = paragraph[k];
        line.tallest = std::max(line.tallest, item.format.height);
        if (item.stack >= 0)
        {
            PutStack(line, m_stacks[static_cast<size_t>(item.stack)], item.format, pen);
            joins = false;
            continue;
        }
        // Consecutive plain characters of the same height and width factor share one span; a stack
        // always ends the run.
        if (!joins || line.spans.back().height != item.format.height ||
            line.spans.back().widthFactor != item.format.widthFactor)
            line.spans.push_back({L"", item.format.height, item.format.widthFactor, pen, 0.0, 0.0});
        line.spans.back().text += item.c;
        line.spans.back().width += item.width;
        pen += item.width;
        joins = true;
    }
    line.width = pen;
    // Line extents are relative to the baseline, from the spans' bottoms and tops and the bars'
    // ends.
    for (const Span& span : line.spans)
    {
        line.top = std::max(line.top, span.y + span.height);
        line.bottom = std::min(line.bottom, span.y);
    }
    for (const Bar& bar : line.bars)
    {
        line.top = std::max({line.top, bar.y0, bar.y1});
        line.bottom = std::min({line.bottom, bar.y0, bar.y1});
    }
    return line;
}

void AcDbMTextLayout::WrapLines(const std::wstring& contents, double wrap)
{
    for (const Paragraph& paragraph : Paragraphs(contents))
    {
        for (auto [first, end] : Wrap(paragraph, wrap))
        {
            // The limit holds across all paragraphs together.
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
    // Pitch in line heights is 5/3 times the spacing factor, whatever h is.
    const double pitch = text.linePitch() / h;   // baselines apart, in line heights
    std::vector<double> heights;
    double box = 0.0;
    for (const Line& line : m_lines)
    {
        // With exactly every line takes h; otherwise a line takes its tallest characters, and
        // never less than h.
        heights.push_back(exactly ? h : std::max(h, line.tallest));
        // Three lines of h = 2.5 at factor 1 give 2.5 + 2 * 5/3 * 2.5, about 10.83.
        box += heights.size() == 1 ? heights.back() : pitch * heights.back();
    }
    // Row 0 starts at the location, so the first baseline is h below it; row 2 starts a full box
    // above, which for the three lines above puts the baselines at 8.33, 4.17 and 0.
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
    // No box without a height, or for a single line with nothing on it; several empty lines still
    // have a height to box.
    if (!(m_dHeight > 0) || (widest == 0 && m_lines.size() <= 1))
        return false;
    x0 = -widest * m_dAlignment;
    x1 = x0 + widest;
    // The characters' tops, not the room the spacing gives them: a line of
    // smaller characters leaves its room's top empty, and taller ones reach
    // above it where the spacing is "exactly".
    y0 = m_lines.front().baseline + m_lines.front().bottom;
    y1 = m_lines.front().baseline + m_lines.front().top;
    for (const Line& line : m_lines)
    {
        y0 = std::min(y0, line.baseline + line.bottom);
        y1 = std::max(y1, line.baseline + line.top);
    }
    return true;
}
