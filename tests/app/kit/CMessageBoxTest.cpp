// The text of a message box: a line of any length or characters is shown on
// its one line, cut after twice the characters a path shows (a cut path keeps
// the words after it) and coded, and broken to the width given; lines past
// the height given give way to "……".
#include <kit/CMessageBox.h>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/tokenzr.h>

namespace
{
wxArrayString Lines(const wxString& text)
{
    return wxStringTokenize(text, wxS("\n"), wxTOKEN_RET_EMPTY_ALL);
}
}

TEST(CMessageBoxTest, EveryLineIsCutCodedAndBrokenToTheWidth)
{
    wxBitmap bitmap(1, 1);
    wxMemoryDC dc(bitmap);
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    const int width = 300;
    const wxString ellipsis = wxString::FromUTF8("\xE2\x80\xA6");
    const struct
    {
        wxString text;
        wxString joined;   // the lines as one, where the breaks fall aside
        size_t lines;      // 0: as many as the width needs, more than one
    } cases[] = {
        {wxS("无法加载\n原因"), wxS("无法加载原因"), 2},
        {wxS("a\tb\r\nc"), wxS("a<U+0009>bc"), 2},
        {wxS("第一行\n\n第三行"), wxS("第一行第三行"), 3},
        {wxString(4096, 'x'), wxString(518, 'x') + ellipsis, 0},
        {wxS("缺少符号“") + wxString(5000, 'y') + wxS("”\n完"), wxS("缺少符号“") + wxString(513, 'y') + ellipsis + wxS("完"), 0},
        // A path its sayer cut keeps the words after it.
        {wxS("无法打开列表文件“") + wxString(259, 'p') + ellipsis + wxS("”：不是普通文件，而是命名管道"),
         wxS("无法打开列表文件“") + wxString(259, 'p') + ellipsis + wxS("”：不是普通文件，而是命名管道"), 0},
    };
    for (const auto& c : cases)
    {
        const wxArrayString lines = Lines(CMessageBox::Fitted(c.text, dc, wxSize(width, 10000)));
        wxString joined;
        for (const wxString& line : lines)
        {
            joined += line;
            EXPECT_LE(dc.GetTextExtent(line).x, width) << line;
        }
        EXPECT_EQ(joined, c.joined);
        if (c.lines)
            EXPECT_EQ(lines.size(), c.lines) << c.text.length();
        else
            EXPECT_GT(lines.size(), 1u) << c.text.length();
    }
}

TEST(CMessageBoxTest, LinesPastTheHeightGiveWayToAnEllipsis)
{
    wxBitmap bitmap(1, 1);
    wxMemoryDC dc(bitmap);
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    const int height = dc.GetCharHeight() * 10;
    wxString many;
    for (int k = 0; k < 5000; ++k)
        many += wxString::Format(wxS("第%d行\n"), k);
    const wxArrayString lines = Lines(CMessageBox::Fitted(many, dc, wxSize(300, height)));
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], wxS("第0行"));
    EXPECT_EQ(lines[8], wxS("第8行"));
    EXPECT_EQ(lines[9], wxString::FromUTF8("\xE2\x80\xA6\xE2\x80\xA6"));
    EXPECT_EQ(Lines(CMessageBox::Fitted(wxS("一\n二"), dc, wxSize(300, height))).size(), 2u);
}
