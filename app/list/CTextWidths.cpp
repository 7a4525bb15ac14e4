#include <list/CTextWidths.h>

#include <wx/dc.h>
#include <wx/fontutil.h>
#include <wx/graphics.h>

#include <pango/pangocairo.h>

#include <algorithm>
#include <iterator>

// The layout is made on the DC's own cairo context, as the DC makes the one
// it measures and draws with, so both see one resolution and one set of font
// options; without a context of its own the DC's screen answers.
CTextWidths::CTextWidths(wxDC& dc, const wxFont& font) : m_asciiKern(kAscii * kAscii, kUnknown)
{
    std::fill(std::begin(m_asciiAdvance), std::end(m_asciiAdvance), kUnknown);
    wxGraphicsContext* const context = dc.GetGraphicsContext();
    cairo_t* const cairo = context ? static_cast<cairo_t*>(context->GetNativeContext()) : nullptr;
    if (cairo)
        m_pLayout = pango_cairo_create_layout(cairo);
    else
    {
        PangoContext* const pango = pango_font_map_create_context(pango_cairo_font_map_get_default());
        m_pLayout = pango_layout_new(pango);
        g_object_unref(pango);
    }
    pango_layout_set_font_description(m_pLayout, font.GetNativeFontInfo()->description);
}

CTextWidths::~CTextWidths()
{
    g_object_unref(m_pLayout);
}

int64_t CTextWidths::Guess(const std::wstring& text, const std::wstring& after)
{
    int64_t width = 0;
    wchar_t before = 0, previous = 0;
    int64_t previousKern = 0;
    for (const std::wstring* part : {&text, &after})
        for (wchar_t c : *part)
        {
            width += Advance(c);
            if (previous)
            {
                const int64_t kern = Kern(previous, c);
                width += kern;
                // Two pairs that both shape otherwise may be one ligature
                // ("ffi"), which takes off less than the two pairs do.
                if (before && kern && previousKern)
                    width += Triple(before, previous, c);
                previousKern = kern;
            }
            before = previous;
            previous = c;
        }
    return width;
}

int64_t CTextWidths::Measure(const wxString& text)
{
    const wxScopedCharBuffer bytes = text.utf8_str();
    pango_layout_set_text(m_pLayout, bytes.data(), static_cast<int>(bytes.length()));
    int width = 0;
    pango_layout_get_size(m_pLayout, &width, nullptr);
    return width;
}

int64_t CTextWidths::Advance(wchar_t c)
{
    if (static_cast<unsigned>(c) < kAscii)
    {
        int64_t& known = m_asciiAdvance[c];
        if (known == kUnknown)
            known = Measure(wxString(c));
        return known;
    }
    auto found = m_advances.find(c);
    if (found == m_advances.end())
        found = m_advances.emplace(c, Measure(wxString(c))).first;
    return found->second;
}

int64_t CTextWidths::Kern(wchar_t left, wchar_t right)
{
    const auto measure = [&] {
        wxString pair(left);
        pair += right;
        return Measure(pair) - Advance(left) - Advance(right);
    };
    if (static_cast<unsigned>(left) < kAscii && static_cast<unsigned>(right) < kAscii)
    {
        int64_t& known = m_asciiKern[left * kAscii + right];
        if (known == kUnknown)
            known = measure();
        return known;
    }
    const uint64_t key = (uint64_t(uint32_t(left)) << 32) | uint32_t(right);
    auto found = m_kerns.find(key);
    if (found == m_kerns.end())
        found = m_kerns.emplace(key, measure()).first;
    return found->second;
}

int64_t CTextWidths::Triple(wchar_t first, wchar_t second, wchar_t third)
{
    const uint64_t key = (uint64_t(uint32_t(first) & 0x1FFFFF) << 42) | (uint64_t(uint32_t(second) & 0x1FFFFF) << 21) |
                         (uint32_t(third) & 0x1FFFFF);
    auto found = m_triples.find(key);
    if (found == m_triples.end())
    {
        wxString triple(first);
        triple += second;
        triple += third;
        const int64_t pairs = Advance(first) + Advance(second) + Advance(third) + Kern(first, second) + Kern(second, third);
        found = m_triples.emplace(key, Measure(triple) - pairs).first;
    }
    return found->second;
}
