#pragma once

#include <wx/string.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class wxDC;
class wxFont;
typedef struct _PangoLayout PangoLayout;

// Widths of texts in one font, in the toolkit's units (1/1024 pixel), as a
// DC of the list draws them. Guess() adds each character's advance, what
// shaping adds between two neighbours, and between three where both pairs
// shape, each measured once: a text drawn as advances, pair kerning and
// ligatures of up to three letters, as the list's faces draw names, guesses
// its exact width. So only the few texts that could be widest need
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
    int64_t Advance(wchar_t c);
    int64_t Kern(wchar_t left, wchar_t right);
    int64_t Triple(wchar_t first, wchar_t second, wchar_t third);

    static constexpr int kAscii = 128;
    static constexpr int64_t kUnknown = INT64_MIN;
    PangoLayout* m_pLayout = nullptr;
    int64_t m_asciiAdvance[kAscii];
    std::vector<int64_t> m_asciiKern;
    std::unordered_map<wchar_t, int64_t> m_advances;
    std::unordered_map<uint64_t, int64_t> m_kerns;
    std::unordered_map<uint64_t, int64_t> m_triples;
};
