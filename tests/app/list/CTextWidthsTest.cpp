// Guessed widths are the widths the list's font draws, for names in the
// scripts and shapes a drawing list holds: kerned capitals, ligatures of two
// and three letters, Chinese with full-width signs, blanks and signs beside
// Chinese (drawn with its face) and beside Latin, accents, joined Arabic,
// Devanagari clusters, an emoji with its skin tone; each with the blanks the
// list pads its cells with.
#include <list/CTextWidths.h>

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/frame.h>

#include <random>
#include <string>

namespace
{
class CTextWidthsTest : public ::testing::Test
{
protected:
    wxFrame m_frame{nullptr, wxID_ANY, "widths"};
    wxClientDC m_dc{&m_frame};
    CTextWidths m_widths{m_dc, m_frame.GetFont()};

    void ExpectExact(const std::wstring& name)
    {
        for (const wchar_t* padding : {L"", L"    ", L"        "})
            EXPECT_EQ(m_widths.Guess(name, padding), m_widths.Measure(wxString(name) + padding))
                << wxString(name) << " with " << wcslen(padding) << " blanks";
    }
};
}

TEST_F(CTextWidthsTest, AGuessIsTheWidthTheWholeTextShapesTo)
{
    const wchar_t* const names[] = {
        L"AVAVWAToYo.dxf", L"office_affine_ffi.dxf", L"fj ft fl ff fb", L"平面图（一）-A3.dxf", L"迵1",
        L"A区-S 71—基础平面布置图(一).dxf", L"plan 平面 01  总图.dxf", L"。階鬫灁嫛圌澗】迵1", L"12345678901234567890",
        L"e\u0301te\u0301.dxf", L"\u0634\u0643\u0644.dxf", L"\u0928\u092E\u0938\u094D\u0924\u0947.dxf",
        L"\U0001F44D\U0001F3FDx.dxf",
    };
    for (const wchar_t* name : names)
        ExpectExact(name);
    // What the DC reports is the measure in whole pixels.
    EXPECT_NEAR(m_dc.GetTextExtent(L"office_affine_ffi.dxf").GetWidth(), m_widths.Measure(L"office_affine_ffi.dxf") / 1024.0, 1);
}

// Names as a project's drawings are named, in Chinese and Latin, with their
// separators and sheet numbers.
TEST_F(CTextWidthsTest, GuessesHoldForNamesAsProjectsNameTheirDrawings)
{
    const wchar_t* const projects[] = {L"XX项目", L"万科城", L"", L"A区", L"Project"};
    const wchar_t* const parts[] = {L"建施", L"结施", L"水施", L"电施", L"暖施", L"JS", L"S"};
    const wchar_t* const titles[] = {L"一层平面图", L"基础平面布置图(一)", L"立面图 A-D", L"总平面图", L"楼梯详图（二）", L"首层 plan", L"屋顶平面"};
    const wchar_t* const separators[] = {L"-", L"_", L" ", L"", L"—"};
    std::mt19937 pick(3);
    for (int i = 0; i < 300; ++i)
    {
        std::wstring name = projects[pick() % 5];
        name += separators[pick() % 5];
        name += parts[pick() % 7];
        name += separators[pick() % 5];
        name += std::to_wstring(pick() % 100);
        name += separators[pick() % 5];
        name += titles[pick() % 7];
        ExpectExact(name + L".dxf");
    }
}
