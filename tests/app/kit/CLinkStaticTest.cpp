// The link: fitted to its text, its tooltip the target, a click hands the
// target to the desktop's opener as one argument and marks it visited (its
// colour turns purple on screen); a target that cannot be opened shows the
// error text and stays unvisited.
#include <kit/CLinkStatic.h>
#include "CFakeXdgOpen.h"
#include "CScreenShot.h"
#include "COwnState.h"
#include "CTestEnv.h"

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/testing.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>

namespace
{
// Answers the error box with OK and keeps its text.
class CExpectLinkError : public wxExpectModal<wxMessageDialog>
{
public:
    // The handler writes into the caller's string by reference, so that string must outlive the
    // expectation.
    explicit CExpectLinkError(wxString& message) : wxExpectModal<wxMessageDialog>(wxID_OK), m_message(message) {}

protected:
    // Copies the box's text before answering OK, so the test can compare it once wxTEST_DIALOG has
    // returned.
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        m_message = dialog->GetMessage();
        return wxID_OK;
    }

private:
    wxString& m_message;
};

class LinkStaticTest : public testing::Test
{
protected:
    COwnState m_state;
    // m_state is declared first, so it is constructed before the frame; the frame itself is
    // destroyed in the destructor's body, before any member goes.
    LinkStaticTest() : m_pFrame(new wxFrame(nullptr, wxID_ANY, wxS("关于"), wxPoint(60, 60), wxSize(500, 300)))
    {
        m_folder = CTestEnv::NewFolder("link");
        m_pPanel = new wxPanel(m_pFrame);
        m_pFrame->Show();
        CScreenShot::Settle();
    }
    ~LinkStaticTest() override { m_pFrame->Destroy(); }

    CLinkStatic* MakeLink(const wxString& target)
    {
        auto* link = new CLinkStatic();
        // The target is set before Create, so the tooltip made at creation already shows it.
        link->SetTarget(target);
        link->Create(m_pPanel, wxID_ANY, wxS("紫檀木工作室"), wxPoint(40, 40), wxSize(300, 40));
        CScreenShot::Settle();
        return link;
    }
    void Click(CLinkStatic& link)
    {
        const wxRect box = link.GetScreenRect();
        // The pointer moves to the centre and settles before the click, so the link is hovering
        // when it is clicked; the test checks that state afterwards.
        m_mouse.MouseMove(box.GetLeft() + box.width / 2, box.GetTop() + box.height / 2);
        CScreenShot::Settle(5);
        m_mouse.MouseClick();
        CScreenShot::Settle(5);
    }
    void MoveAway()
    {
        // A point 10 pixels inside the frame's bottom-right corner, clear of the link at (40, 40),
        // so hovering ends.
        m_mouse.MouseMove(m_pFrame->GetScreenRect().GetRight() - 10, m_pFrame->GetScreenRect().GetBottom() - 10);
        CScreenShot::Settle(5);
    }

    wxFrame* m_pFrame;
    wxPanel* m_pPanel;
    std::string m_folder;
    wxUIActionSimulator m_mouse;
};

// The link's colour: its darkest pixel, the middle of a stroke or its
// underline.
const char* const LINK_PROBE = "print(min(im.getdata(), key=sum))\n";
}

// ErrorCodeText gives a fixed text for each known code and "Unknown Error (n) occurred." for any
// other, such as 12 or -1; OpenErrorText puts "Unable to open hyperlink:" and a blank line before
// the text for its code.
TEST(LinkStaticTextTest, ErrorTextsByCode)
{
    EXPECT_EQ(CLinkStatic::OpenErrorText(2), wxS("Unable to open hyperlink:\n\nThe specified file was not found."));
    EXPECT_EQ(CLinkStatic::OpenErrorText(31),
              wxS("Unable to open hyperlink:\n\nThere is no application associated\nwith the given filename extension."));
    EXPECT_EQ(CLinkStatic::ErrorCodeText(0), wxS("The operating system is out\nof memory or resources."));
    EXPECT_EQ(CLinkStatic::ErrorCodeText(26), wxS("A sharing violation occurred. "));
    EXPECT_EQ(CLinkStatic::ErrorCodeText(30),
              wxS("The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed."));
    EXPECT_EQ(CLinkStatic::ErrorCodeText(12), wxS("Unknown Error (12) occurred."));
    EXPECT_EQ(CLinkStatic::ErrorCodeText(-1), wxS("Unknown Error (-1) occurred."));
}

TEST_F(LinkStaticTest, FittedToItsTextWithTheTargetAsTip)
{
    CLinkStatic* link = MakeLink(wxS("https://example.org/紫檀木"));
    wxClientDC dc(link);
    wxFont font = m_pPanel->GetFont();
    font.SetUnderlined(true);
    dc.SetFont(font);
    // The requested 300 by 40 box shrinks to the extent of the underlined label; the link is
    // left-aligned, so its position stays at (40, 40).
    EXPECT_EQ(link->GetSize(), dc.GetTextExtent(wxS("紫檀木工作室")));
    EXPECT_EQ(link->GetPosition(), wxPoint(40, 40));
    ASSERT_NE(link->GetToolTip(), nullptr);
    EXPECT_EQ(link->GetToolTip()->GetTip(), wxS("https://example.org/紫檀木"));
    EXPECT_EQ(link->GetLabel(), wxS("紫檀木工作室"));

    // Centred, it shrinks evenly from both sides; right-aligned, to the right.
    auto* centred = new CLinkStatic();
    centred->Create(m_pPanel, wxID_ANY, wxS("abc"), wxPoint(0, 100), wxSize(200, 41),
                    wxALIGN_CENTRE_HORIZONTAL | wxALIGN_CENTRE_VERTICAL);
    const wxSize text = centred->GetSize();
    // For a label 30 by 18 this gives x = (200 - 30) / 2 = 85 and y = 100 + (41 - 18) / 2 = 111,
    // with integer division.
    EXPECT_EQ(centred->GetPosition(), wxPoint((200 - text.x) / 2, 100 + (41 - text.y) / 2));
    auto* right = new CLinkStatic();
    right->Create(m_pPanel, wxID_ANY, wxS("abc"), wxPoint(0, 200), wxSize(200, 30), wxALIGN_RIGHT);
    // GetRight is x + width - 1, so 199 puts the right edge flush with the 200-wide box.
    EXPECT_EQ(right->GetRect().GetRight(), 199);
    // No target: the text is the target.
    EXPECT_EQ(right->GetTarget(), wxS("abc"));
}

TEST_F(LinkStaticTest, AClickOpensTheTargetAsOneArgumentAndMarksItVisited)
{
    CFakeXdgOpen opener;
    // The space, "$(id)" and ";" would split or run under a shell; the fake opener must still
    // receive the whole path as one argument.
    const std::string file = m_folder + "/目录 $(id);.xlsx";
    CTestEnv::WriteFile(file, "x");
    CLinkStatic* link = MakeLink(wxString::FromUTF8(file));
    // (0, 0, 238) is the colour of an unvisited link.
    EXPECT_EQ(CScreenShot::Probe(CScreenShot::Save(*link, "link-new"), LINK_PROBE), "(0, 0, 238)\n");

    Click(*link);
    EXPECT_TRUE(link->IsHovering());
    // While the pointer stays over the link, its colour is still (0, 0, 238), although the click
    // has already marked it visited; purple shows only once the pointer moves away.
    EXPECT_EQ(link->CurrentColour(), wxColour(0, 0, 238));
    EXPECT_EQ(opener.WaitForArguments(), std::vector<std::string>{file});
    EXPECT_TRUE(link->IsVisited());
    MoveAway();
    EXPECT_FALSE(link->IsHovering());
    EXPECT_EQ(CScreenShot::Probe(CScreenShot::Save(*link, "link-visited"), LINK_PROBE), "(85, 26, 139)\n");
}

TEST_F(LinkStaticTest, ATargetThatCannotBeOpenedShowsTheErrorAndStaysUnvisited)
{
    CFakeXdgOpen opener;
    CLinkStatic* link = MakeLink(wxString::FromUTF8(m_folder + "/none.htm"));
    wxString message;
    wxTEST_DIALOG(Click(*link), CExpectLinkError(message));
    EXPECT_EQ(message, wxS("Unable to open hyperlink:\n\nThe specified file was not found."));
    EXPECT_FALSE(link->IsVisited());
    // A missing file shows the error and never reaches the opener.
    EXPECT_TRUE(opener.WaitForArguments().empty());

    // With no opener left even a web address fails, and the box then shows the text for code 31.
    opener.RemoveOpener();
    link->SetTarget(wxS("https://example.org"));
    wxTEST_DIALOG(Click(*link), CExpectLinkError(message));
    EXPECT_EQ(message, CLinkStatic::OpenErrorText(31));
    EXPECT_FALSE(link->IsVisited());
    MoveAway();
}
