/*
 * Finds where the rows of a line start, from cumulative widths that the caller measures or builds
 * with ByteExtents or CellExtents. Break asks NextExact or NextAtBlanks for each row's end in
 * turn. NextAtBlanks takes the longest run that FittingEnd allows, then steps back to the last
 * place that MayBreakBefore accepts.
 */
#include <ui/CTipLineBreaker.h>

#include <string_view>

bool CTipLineBreaker::IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\u3000';
}

bool CTipLineBreaker::IsWide(wchar_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3)
        || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60)
        || (c >= 0xFFE0 && c <= 0xFFE6);
}

bool CTipLineBreaker::IsClosing(wchar_t c)
{
    return std::wstring_view(L"，。、；：？！）」』”’》〉】〕…—·%,.;:?!)]}").find(c) != std::wstring_view::npos;
}

bool CTipLineBreaker::IsOpening(wchar_t c)
{
    return std::wstring_view(L"（「『“‘《〈【〔([{").find(c) != std::wstring_view::npos;
}

bool CTipLineBreaker::MayBreakBefore(const std::wstring& text, size_t i, Mode mode)
{
    // This reads text[i - 1], so i must be at least 1; a row never starts on a blank and may start
    // after any blank.
    const wchar_t before = text[i - 1];
    const wchar_t here = text[i];
    if (IsBlank(here))
        return false;
    if (IsBlank(before))
        return true;
    if (mode != Chinese)
        return false;
    const auto latin = [](wchar_t c) { return c > L' ' && c < 0x7F; };
    return !IsClosing(here) && !IsOpening(before) && !(latin(before) && latin(here));
}

std::vector<int> CTipLineBreaker::ByteExtents(const std::wstring& text)
{
    std::vector<int> extents;
    int bytes = 0;
    for (wchar_t c : text)
    {
        // "a中" gives { 1, 3 }.
        bytes += c < 0x80 ? 1 : 2;
        extents.push_back(bytes);
    }
    return extents;
}

std::vector<int> CTipLineBreaker::CellExtents(const std::wstring& text, int cell)
{
    std::vector<int> extents;
    int width = 0;
    for (wchar_t c : text)
    {
        // With cell 6, "a中" gives { 6, 18 }.
        width += IsWide(c) ? 2 * cell : cell;
        extents.push_back(width);
    }
    return extents;
}

int CTipLineBreaker::Width(const std::vector<int>& extents, size_t from, size_t to)
{
    if (to == from)
        return 0;
    // With extents { 1, 3, 4 }, the width of [1, 3) is 4 - 1 = 3.
    return extents[to - 1] - (from == 0 ? 0 : extents[from - 1]);
}

std::vector<size_t> CTipLineBreaker::Break(
    const std::wstring& text, const std::vector<int>& extents, int width, Mode mode)
{
    std::vector<size_t> starts{0};
    // Extents that do not match the text leave the line on one row.
    if (extents.size() != text.size())
        return starts;
    size_t start = 0;
    while (start < text.size())
    {
        const size_t next = mode == Exact ? NextExact(extents, width, start)
                                          : NextAtBlanks(text, extents, width, start, mode);
        if (next >= text.size())
            break;
        starts.push_back(next);
        start = next;
    }
    return starts;
}

size_t CTipLineBreaker::NextExact(const std::vector<int>& extents, int width, size_t start)
{
    // A row holds at least its first character, even one wider than width; extents { 1, 3, 4, 6 }
    // with width 3 give the row [0, 2), since 4 > 3.
    size_t end = start + 1;
    while (end < extents.size() && Width(extents, start, end + 1) <= width)
        ++end;
    return end;
}

size_t CTipLineBreaker::FittingEnd(const std::wstring& text, const std::vector<int>& extents, int width, size_t start)
{
    // Blanks at the run's end are free, so the width is taken up to its
    // last other character.
    size_t end = start + 1;
    // ink is the end of the last non-blank taken so far. For "ab  cd" at one unit a character and
    // width 2, the run from 0 is "ab  " (end 4): the blanks add nothing, and "c" would bring the
    // width to 5.
    size_t ink = IsBlank(text[start]) ? start : end;
    while (end < text.size())
    {
        const size_t inkNext = IsBlank(text[end]) ? ink : end + 1;
        if (Width(extents, start, inkNext) > width)
            break;
        ink = inkNext;
        ++end;
    }
    return end;
}

size_t CTipLineBreaker::NextAtBlanks(const std::wstring& text, const std::vector<int>& extents, int width, size_t start,
                                     Mode mode)
{
    const size_t end = FittingEnd(text, extents, width, start);
    if (end == text.size())
        return end;
    // The last place inside the run where a row may start, else the run as
    // it stands.
    // AtBlanks keeps a lone blank off a row of its own.
    size_t next = end;
    const size_t first = mode == Chinese ? start + 1 : start + 2;
    // i stays at least 1, so the size_t countdown stops before it wraps; when end is below first,
    // no place is tried and the row ends at end. In "ab  cd" the place at 4 follows a blank, so
    // "cd" starts the next row.
    for (size_t i = end; i >= first; --i)
    {
        if (MayBreakBefore(text, i, mode))
        {
            next = i;
            break;
        }
    }
    // Blanks the run ends on belong to it, so no row starts with them.
    while (next < text.size() && IsBlank(text[next]))
        ++next;
    return next;
}
