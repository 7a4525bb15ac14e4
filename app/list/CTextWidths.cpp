#include <list/CTextWidths.h>

#include <wx/dc.h>
#include <wx/fontutil.h>
#include <wx/graphics.h>

#include <pango/pangocairo.h>

#include <algorithm>
#include <iterator>

namespace
{
constexpr int kAscii = 128;
constexpr int64_t kUnknown = INT64_MIN;

bool IsIdeograph(wchar_t c)
{
    const unsigned u = static_cast<unsigned>(c);
    return (u >= 0x3400 && u <= 0x4DBF) || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) ||
           (u >= 0x20000 && u <= 0x3FFFF);
}

// The script a character sets its run in, or common for one that takes the
// script of its neighbours (signs, digits, blanks, marks).
int ScriptOf(wchar_t c)
{
    if (static_cast<unsigned>(c) < kAscii)
        return (c | 0x20) >= 'a' && (c | 0x20) <= 'z' ? G_UNICODE_SCRIPT_LATIN : G_UNICODE_SCRIPT_COMMON;
    const GUnicodeScript script = g_unichar_get_script(static_cast<gunichar>(c));
    return script == G_UNICODE_SCRIPT_INHERITED || script == G_UNICODE_SCRIPT_UNKNOWN ? G_UNICODE_SCRIPT_COMMON
                                                                                        : script;
}

template <typename Map, typename Key, typename Make>
typename Map::mapped_type Cached(Map& map, Key key, Make make)
{
    auto found = map.find(key);
    if (found == map.end())
        found = map.emplace(key, make()).first;
    return found->second;
}

// A character's value: ASCII's in an array, the rest in a map.
template <typename Make>
int64_t CachedOfChar(int64_t (&ascii)[kAscii], std::unordered_map<wchar_t, int64_t>& others, wchar_t c, Make make)
{
    if (static_cast<unsigned>(c) >= kAscii)
        return Cached(others, c, make);
    int64_t& known = ascii[c];
    if (known == kUnknown)
        known = make();
    return known;
}

uint64_t PairKey(wchar_t left, wchar_t right)
{
    return (uint64_t(uint32_t(left)) << 32) | uint32_t(right);
}
}

// What was measured in one script's runs. Each text measured starts with
// the run's lead, a character of that script, so that its signs and blanks
// are set as in such a run; whatever the lead adds to the first character
// cancels out of every later one, and First() takes it off the first.
class CTextWidths::CRun
{
public:
    wxString m_strLead;   // empty for the runs of texts without a script
    int64_t m_nLead = 0;
    int64_t m_arrAdvance[kAscii];
    int64_t m_arrFirst[kAscii];
    std::vector<CPair> m_arrAsciiPairs = std::vector<CPair>(kAscii * kAscii);
    std::unordered_map<wchar_t, int64_t> m_mapAdvances, m_mapFirsts;
    std::unordered_map<uint64_t, CPair> m_mapPairs;
    std::unordered_map<uint64_t, int64_t> m_mapTriples, m_mapBlanks;

    CRun()
    {
        std::fill(std::begin(m_arrAdvance), std::end(m_arrAdvance), kUnknown);
        std::fill(std::begin(m_arrFirst), std::end(m_arrFirst), kUnknown);
    }
};

// The layout is made on the DC's own cairo context, as the DC makes the one
// it measures and draws with, so both see one resolution and one set of font
// options; without a context of its own the DC's screen answers.
CTextWidths::CTextWidths(wxDC& dc, const wxFont& font)
{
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

int64_t CTextWidths::Measure(const wxString& text)
{
    int glyphs = 0;
    return Measure(text, glyphs);
}

int64_t CTextWidths::Measure(const wxString& text, int& glyphs)
{
    const wxScopedCharBuffer bytes = text.utf8_str();
    pango_layout_set_text(m_pLayout, bytes.data(), static_cast<int>(bytes.length()));
    int width = 0;
    pango_layout_get_size(m_pLayout, &width, nullptr);
    glyphs = 0;
    if (PangoLayoutLine* const line = pango_layout_get_line_readonly(m_pLayout, 0))
        for (GSList* item = line->runs; item; item = item->next)
            glyphs += static_cast<PangoGlyphItem*>(item->data)->glyphs->num_glyphs;
    return width;
}

// Signs and blanks take the script of the character before them, those
// that open a text the script of the first character that has one. A blank
// takes the face of the better drawn of its neighbours, so a row of blanks
// counts with both.
int64_t CTextWidths::Guess(const std::wstring& text, const std::wstring& after)
{
    int script = G_UNICODE_SCRIPT_COMMON;
    wchar_t lead = 0;
    for (wchar_t c : text)
        if ((script = ScriptOf(c)) != G_UNICODE_SCRIPT_COMMON)
        {
            lead = c;
            break;
        }
    CRun* run = &RunOf(script, lead);
    int64_t width = 0;
    wchar_t before = 0, previous = 0;
    bool previousShapes = false;
    int blanks = 0;
    for (const std::wstring* part : {&text, &after})
        for (wchar_t c : *part)
        {
            if (previous && c == L' ')
            {
                ++blanks;
                continue;
            }
            const int own = ScriptOf(c);
            if (own != G_UNICODE_SCRIPT_COMMON && own != script)
            {
                if (blanks)
                    width += Blanks(*run, previous, blanks, 0);
                blanks = 0;
                script = own;
                run = &RunOf(script, c);
                before = previous = 0;
            }
            width += Advance(*run, c);
            if (!previous)
                width += First(*run, c);
            else if (blanks)
            {
                width += Blanks(*run, previous, blanks, c);
                blanks = 0;
                previousShapes = false;
                previous = 0;
            }
            else
            {
                const CPair pair = Pair(*run, previous, c);
                width += pair.m_nKern;
                // Two pairs that both shape may be one ligature ("ffi"),
                // which takes off otherwise than the two pairs do.
                if (before && pair.Shapes() && previousShapes)
                    width += Triple(*run, before, previous, c);
                previousShapes = pair.Shapes();
            }
            before = previous;
            previous = c;
        }
    if (blanks)
        width += Blanks(*run, previous, blanks, 0);
    return width;
}

CTextWidths::CRun& CTextWidths::RunOf(int script, wchar_t lead)
{
    std::unique_ptr<CRun>& run = m_runs[script];
    if (!run)
    {
        run = std::make_unique<CRun>();
        if (lead)
            run->m_strLead = wxString(lead);
        run->m_nLead = run->m_strLead.empty() ? 0 : Measure(run->m_strLead);
    }
    return *run;
}

int64_t CTextWidths::Advance(CRun& run, wchar_t c)
{
    const auto measure = [&] { return Measure(run.m_strLead + c) - run.m_nLead; };
    return CachedOfChar(run.m_arrAdvance, run.m_mapAdvances, c, measure);
}

// What a run's first character takes beyond its Advance(): that character
// followed by the lead, less what the lead adds after it.
int64_t CTextWidths::First(CRun& run, wchar_t c)
{
    if (run.m_strLead.empty())
        return 0;
    const auto measure = [&] {
        const wxString lead = run.m_strLead;
        return Measure(c + lead) - (Measure(lead + c + lead) - Measure(lead + c)) - Advance(run, c);
    };
    return CachedOfChar(run.m_arrFirst, run.m_mapFirsts, c, measure);
}

// What two neighbours take beyond their advances, and whether they shape
// at all: a ligature may take as much room as its letters do.
CTextWidths::CPair CTextWidths::Pair(CRun& run, wchar_t left, wchar_t right)
{
    // Ideographs stand each in its square, side by side: their pairs, as
    // many as a Chinese list has names, are not shaped one by one.
    if (IsIdeograph(left) && IsIdeograph(right))
        return CPair{0, false};
    const auto measure = [&] {
        int one = 0, two = 0;
        const wxString head = run.m_strLead + left;
        const int64_t kern = Measure(head + right, two) - Measure(head, one) - Advance(run, right);
        return CPair{kern, two == one};
    };
    if (static_cast<unsigned>(left) < kAscii && static_cast<unsigned>(right) < kAscii)
    {
        CPair& known = run.m_arrAsciiPairs[left * kAscii + right];
        if (known.m_nKern == kUnknown)
            known = measure();
        return known;
    }
    return Cached(run.m_mapPairs, PairKey(left, right), measure);
}

int64_t CTextWidths::Triple(CRun& run, wchar_t first, wchar_t second, wchar_t third)
{
    const uint64_t key = (uint64_t(uint32_t(first) & 0x1FFFFF) << 42) | (uint64_t(uint32_t(second) & 0x1FFFFF) << 21) |
                         (uint32_t(third) & 0x1FFFFF);
    return Cached(run.m_mapTriples, key, [&] {
        const wxString two = run.m_strLead + first + second;
        return Measure(two + third) - Measure(two) - Advance(run, third) - Pair(run, second, third).m_nKern;
    });
}

// A row of blanks between two characters of a run, or ending it (next 0),
// with whatever the two characters and the blanks shape to beside each other.
int64_t CTextWidths::Blanks(CRun& run, wchar_t previous, int count, wchar_t next)
{
    const uint64_t key = (uint64_t(uint32_t(previous) & 0x1FFFFF) << 42) | (uint64_t(uint32_t(next) & 0x1FFFFF) << 21) |
                         (uint32_t(count) & 0x1FFFFF);
    const auto measure = [&] {
        const wxString head = run.m_strLead + previous;
        const wxString text = head + wxString(L' ', count);
        if (!next)
            return Measure(text) - Measure(head);
        return Measure(text + next) - Measure(head) - Advance(run, next);
    };
    if (count > 0x1FFFFF)
        return measure();
    return Cached(run.m_mapBlanks, key, measure);
}
