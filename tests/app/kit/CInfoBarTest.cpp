// The information bar on a display: its lines as wrapped, its height after
// the frame's layout, a text set twice painted once, its colours on screen.
#include <kit/CInfoBar.h>
#include "CScreenShot.h"
#include "COwnState.h"
#include "CTestEnv.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>

namespace
{
const wxString ELLIPSIS = wxString::FromUTF8("\xE2\x80\xA6");

class InfoBarTest : public testing::Test
{
protected:
    COwnState m_state;
    InfoBarTest() : m_pFrame(new wxFrame(nullptr, wxID_ANY, wxS("主窗口"), wxPoint(40, 40), wxSize(640, 360)))
    {
        m_pBar = new CInfoBar();
        m_pBar->Create(m_pFrame, 1001);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_pBar, 0, wxEXPAND);
        sizer->Add(new wxPanel(m_pFrame), 1, wxEXPAND);
        m_pFrame->SetSizer(sizer);
        m_pFrame->Show();
        m_pFrame->Layout();
        CScreenShot::Settle();
    }
    ~InfoBarTest() override { m_pFrame->Destroy(); }

    // The width of one CJK character in the bar's font.
    static int CjkWidth()
    {
        wxBitmap bitmap(1, 1);
        wxMemoryDC dc(bitmap);
        dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
        return dc.GetTextExtent(wxS("中")).x;
    }
    void Relayout()
    {
        for (int i = 0; i < 3; ++i)
        {
            m_pFrame->Layout();
            CScreenShot::Settle(5);
        }
    }

    wxFrame* m_pFrame;
    CInfoBar* m_pBar;
};

wxString Joined(const wxArrayString& lines)
{
    wxString all;
    for (const wxString& line : lines)
        all += line;
    return all;
}
}

TEST_F(InfoBarTest, TextsWrapAfterBlanksElseBetweenAnyCharacters)
{
    wxBitmap bitmap(1, 1);
    wxMemoryDC dc(bitmap);
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    const int cjk = dc.GetTextExtent(wxS("中")).x;
    struct Row
    {
        wxString text;
        int width;
        std::vector<wxString> lines;
    } rows[] = {
        {wxS("第一步：添加图形文件"), 4 * cjk, {wxS("第一步："), wxS("添加图形"), wxS("文件")}},
        {wxS("第一步：添加图形文件"), 4 * cjk + cjk / 2, {wxS("第一步："), wxS("添加图形"), wxS("文件")}},
        {wxS("一二\n三"), 10 * cjk, {wxS("一二"), wxS("三")}},
        {wxS("一二\r\n\n三"), 10 * cjk, {wxS("一二"), wxS(""), wxS("三")}},
        {wxS("add files then run"), dc.GetTextExtent(wxS("add files th")).x, {wxS("add files"), wxS("then run")}},
        {wxS("abcdefghij"), dc.GetTextExtent(wxS("abcd")).x, {wxS("abcd"), wxS("efgh"), wxS("ij")}},
        // A width narrower than a character still takes one a line.
        {wxS("中文"), 1, {wxS("中"), wxS("文")}},
        {wxS(""), 100, {wxS("")}},
    };
    for (const Row& row : rows)
    {
        wxArrayString lines = CInfoBar::WrapText(dc, row.text, row.width);
        ASSERT_EQ(lines.size(), row.lines.size()) << row.text;
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i], row.lines[i]) << row.text;
    }
}

TEST_F(InfoBarTest, ALongChineseTextTakesAsManyLinesAsThePaintedWidthNeeds)
{
    // One character more a line than the painted width holds would fit if
    // the bitmap's width were counted in: measured that way the bar would
    // be a line too low and paint the text's end as "…".
    const int cjk = CjkWidth();
    const int perLine = (m_pBar->GetClientSize().x - CInfoBar::LEFT_BORDER - CInfoBar::RIGHT_BORDER - 18) / cjk;
    ASSERT_GT(perLine, 10);
    wxString text;
    for (int i = 0; i < 3 * (perLine + 1); ++i)
        text += wxUniChar(0x4E00 + i % 200);
    EXPECT_EQ(m_pBar->SetText(text), 1);
    Relayout();

    const wxArrayString lines = m_pBar->GetPaintLines();
    EXPECT_EQ(lines.size(), 4u);
    EXPECT_EQ(Joined(lines), text);
    EXPECT_FALSE(lines.back().EndsWith(ELLIPSIS));
    EXPECT_EQ(m_pBar->GetSize().y, m_pBar->CalcFixedLayout().y);
    EXPECT_EQ(m_pBar->CalcFixedLayout().x, 32767);

    // On screen: white text in four lines on the bar's colour.
    m_pBar->SetBkColor(0x804000);
    m_pBar->SetTextColor(0xFFFFFF);
    const std::string shot = CScreenShot::Save(*m_pBar, "infobar-four-lines");
    const std::string probe = CScreenShot::Probe(shot, R"(
w, h = im.size
print(im.getpixel((w - 4, h // 2)))
bands, inside = 0, False
for y in range(h):
    lit = any(sum(im.getpixel((x, y))) > 600 for x in range(30, w - 4))
    if lit and not inside:
        bands += 1
    inside = lit
print(bands)
)");
    EXPECT_EQ(probe, "(0, 64, 128)\n4\n");
}

TEST_F(InfoBarTest, TheSameTextTwicePaintsOnce)
{
    int paints = 0;
    m_pBar->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    EXPECT_EQ(m_pBar->SetText(wxS("第二步：选择批处理操作")), 1);
    CScreenShot::Settle();
    paints = 0;
    EXPECT_EQ(m_pBar->SetText(wxS("第二步：选择批处理操作")), 0);
    CScreenShot::Settle();
    EXPECT_EQ(paints, 0);
    // Another text is painted at once, before any event is handled.
    EXPECT_EQ(m_pBar->SetText(wxS("第三步：批处理完成，")), 1);
    EXPECT_GE(paints, 1);
    EXPECT_EQ(m_pBar->GetText(), wxS("第三步：批处理完成，"));
}

TEST_F(InfoBarTest, BitmapsByIdAndAMissingOneLeavesNone)
{
    EXPECT_TRUE(m_pBar->SetBitmap(134));
    int paints = 0;
    m_pBar->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    CScreenShot::Settle();
    paints = 0;
    EXPECT_FALSE(m_pBar->SetBitmap(65000));
    CScreenShot::Settle();
    EXPECT_GE(paints, 1);

    // The step bitmap (a green disc) shows left of the text; without it the
    // bar's colour.
    m_pBar->SetBkColor(0x000000);
    EXPECT_TRUE(m_pBar->SetBitmap(134));
    std::string shot = CScreenShot::Save(*m_pBar, "infobar-bitmap");
    const std::string green = R"(
w, h = im.size
print(any(g > 100 and r < 90 and b < 110 for r, g, b in (im.getpixel((x, y)) for x in range(0, 30) for y in range(h))))
)";
    EXPECT_EQ(CScreenShot::Probe(shot, green), "True\n");
    EXPECT_FALSE(m_pBar->SetBitmap(65000));
    shot = CScreenShot::Save(*m_pBar, "infobar-no-bitmap");
    EXPECT_EQ(CScreenShot::Probe(shot, green), "False\n");
}

TEST_F(InfoBarTest, ATextTooLongForTheBarEndsInAnEllipsis)
{
    // A bar held at a fixed height, as no layout gives it more.
    auto* panel = new wxPanel(m_pFrame, wxID_ANY, wxPoint(0, 200), wxSize(300, 60));
    auto* bar = new CInfoBar();
    bar->Create(panel, 1002);
    bar->SetSize(0, 0, 300, 40);
    wxString text;
    for (int i = 0; i < 200; ++i)
        text += wxUniChar(0x4E00 + i);
    bar->SetText(text);
    CScreenShot::Settle();
    const wxArrayString lines = bar->GetPaintLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.back().EndsWith(ELLIPSIS));
    EXPECT_LT(Joined(lines).length(), text.length());
    EXPECT_GT(bar->CalcFixedLayout().y, 40);
}
