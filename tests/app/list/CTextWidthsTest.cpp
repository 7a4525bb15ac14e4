// Guessed widths are the widths the list's font draws, for names in the
// scripts and shapes a drawing list holds: kerned capitals, ligatures of two
// and three letters, Chinese with full-width signs, accents, joined Arabic,
// Devanagari clusters, an emoji with its skin tone.
#include <list/CTextWidths.h>

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/frame.h>

TEST(CTextWidthsTest, AGuessIsTheWidthTheWholeTextShapesTo)
{
    wxFrame frame(nullptr, wxID_ANY, "widths");
    wxClientDC dc(&frame);
    const wxFont font = frame.GetFont();
    dc.SetFont(font);
    CTextWidths widths(dc, font);
    const wchar_t* const names[] = {
        L"AVAVWAToYo.dxf", L"office_affine_ffi.dxf", L"fj ft fl ff fb", L"平面图（一）-A3.dxf",
        L"e\u0301te\u0301.dxf", L"\u0634\u0643\u0644.dxf", L"\u0928\u092E\u0938\u094D\u0924\u0947.dxf",
        L"\U0001F44D\U0001F3FDx.dxf", L"12345678901234567890",
    };
    for (const wchar_t* name : names)
        EXPECT_EQ(widths.Guess(name, L"    "), widths.Measure(wxString(name) + L"    ")) << wxString(name);
    // What the DC reports is the measure in whole pixels.
    EXPECT_NEAR(dc.GetTextExtent(L"office_affine_ffi.dxf").GetWidth(), widths.Measure(L"office_affine_ffi.dxf") / 1024.0, 1);
}
