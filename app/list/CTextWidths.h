#pragma once

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class wxDC;
class wxFont;
typedef struct _PangoLayout PangoLayout;

// Widths of texts in one font, in the toolkit's units (1/1024 pixel), as a
// DC of the list draws them. Guess() adds up what each character, each two
// neighbours, each three where both pairs shape, and each row of blanks
// with its two neighbours take, each measured once in the script its run is
// set in: a sign or a blank beside Chinese is drawn with the Chinese face,
// beside Latin with the Latin one. A text drawn as advances, pair kerning
// and ligatures of up to three letters, as the list's faces draw names,
// guesses its exact width; so only the few texts that could be widest need
// Measure(), which shapes the whole text and costs as much as all guesses
// of a long list.
class CTextWidths
{
public:
    CTextWidths(wxDC& dc, const wxFont& font);
    ~CTextWidths();
    CTextWidths(const CTextWidths&) = delete;
    CTextWidths& operator=(const CTextWidths&) = delete;

    int64_t Guess(const std::wstring& text, const std::wstring& after);
    int64_t Measure(const wxString& text);

private:
    class CRun;
    struct CPair
    {
        int64_t m_nKern = INT64_MIN;   // unknown
        bool m_bJoins = false;         // drawn as one glyph
        bool Shapes() const { return m_nKern || m_bJoins; }
    };
    int64_t Measure(const wxString& text, int& glyphs);
    CRun& RunOf(int script, wchar_t lead);
    int64_t Advance(CRun& run, wchar_t c);
    int64_t First(CRun& run, wchar_t c);
    CPair Pair(CRun& run, wchar_t left, wchar_t right);
    int64_t Triple(CRun& run, wchar_t first, wchar_t second, wchar_t third);
    int64_t Blanks(CRun& run, wchar_t previous, int count, wchar_t next);

    PangoLayout* m_pLayout = nullptr;
    std::unordered_map<int, std::unique_ptr<CRun>> m_runs;   // by script
};
