/*
 * Breaks a label into lines: it measures the width of every prefix of the text in the window's
 * font, and CTipLineBreaker turns those widths into the index where each line starts. The lines
 * are joined with newlines.
 */
#include <ui/CLabelBreaker.h>

#include <wx/dcclient.h>
#include <wx/window.h>

wxString CLabelBreaker::Break(wxWindow& window, const wxString& text, int width, CTipLineBreaker::Mode mode)
{
    wxClientDC dc(&window);
    dc.SetFont(window.GetFont());
    wxArrayInt widths;
    if (!dc.GetPartialTextExtents(text, widths))
        return text;
    const std::wstring line = text.ToStdWstring();
    const std::vector<size_t> starts = CTipLineBreaker::Break(line, std::vector<int>(widths.begin(), widths.end()),
                                                              width, mode);
    wxString broken;
    for (size_t i = 0; i < starts.size(); ++i)
    {
        // Each line runs to the next start, and the last line runs to the end of the text. Starts
        // {0, 5} on an 8-character text give characters 0 to 4, a newline, then 5 to 7.
        const size_t end = i + 1 < starts.size() ? starts[i + 1] : line.size();
        if (i > 0)
            broken << wxS("\n");
        broken << line.substr(starts[i], end - starts[i]);
    }
    return broken;
}
