// The one clipboard across the host and the desktop: a frame record copied
// at a real cadhost's console pastes in the program, and desktop text copied
// after it wins.
#include "CAcDbFixture.h"
#include "CHostRun.h"
#include "CTestEnv.h"
#include <kit/CClipboardText.h>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/utils.h>

namespace
{
using F = CAcDbFixture;

// Pumps the wx event loop 20 times with a 10 ms sleep each, about 200 ms by default, so a
// clipboard change made through GTK reaches the program before it is read.
void Settle(int rounds = 20)
{
    for (int i = 0; i < rounds; ++i)
    {
        wxYield();
        wxMilliSleep(10);
    }
}

void CopyOnDesktop(const char* utf8)
{
    // A length of -1 makes GTK take the text up to its terminating NUL.
    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), utf8, -1);
    Settle();
}
}

TEST(ClipboardHostTest, TheHostsRecordPastesAndALaterDesktopCopyWins)
{
    CTestEnv::NewRegistry();
    const std::string folder = CTestEnv::NewFolder("clipboard");
    F::Drawing drawing;
    drawing.layers = {{"TK"}};
    drawing.blocks = {{"A3",
                       F::Join({F::Line(0, 0, 420, 0), F::Line(420, 0, 420, 297), F::Line(420, 297, 0, 297),
                                F::Line(0, 297, 0, 0)}),
                       0, 0, 0, ""}};
    F::Tags frame = F::Insert("A3", 0, 0);
    // Group code 8 is the entity's layer, so the frame's insert lands on the TK layer the drawing
    // declares.
    for (auto& tag : frame)
        if (tag.first == 8)
            tag.second = "TK";
    drawing.model = frame;
    CTestEnv::WriteFile(folder + "/plan.dxf", F::R2000(drawing));

    CClipboardText::DesktopChangedAt();
    // Text copied before the run, so the check after it shows the host's record replacing it.
    CopyOnDesktop("copied before");
    // The point 200,150 lies inside the 420 by 297 frame the block draws.
    const std::string input = "(ARXLOAD \"" + std::string(RUNVALE2007) + "\")\nQUT_CXTK\n200,150\n\nY\nQUIT\n";
    std::string output;
    int code = -1;
    ASSERT_TRUE(CHostRun::Run({CADHOST, "plan.dxf"}, input, output, code, 30, folder)) << output;
    ASSERT_EQ(code, 0) << output;

    std::wstring text;
    ASSERT_TRUE(CClipboardText::GetClipboardText(text));
    EXPECT_EQ(text, L"QEXBatch:0,420,297,256,TK,A3,");

    // Copied after the host's record, so the next read must return this text.
    CopyOnDesktop("桌面文字");
    ASSERT_TRUE(CClipboardText::GetClipboardText(text));
    EXPECT_EQ(text, L"桌面文字");
}
