// The enabling rules' reach into a real window: controls found at any depth
// by id, an unknown id ignored, and the window itself never touched though
// its own id is the one a rule names.
#include <ui/CDialogControls.h>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

namespace
{
enum Ids
{
    kPage = 2001,
    kButton,
    kEdit,
    kNested,
    kUnknown,
};

class CDialogControlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "controls");
        page = new wxPanel(frame, kPage);
        button = new wxButton(page, kButton, "button");
        edit = new wxTextCtrl(page, kEdit);
        // Inside a box of its own, as a dialog's group boxes hold controls.
        auto* inner = new wxPanel(page);
        nested = new wxTextCtrl(inner, kNested);
    }
    void TearDown() override { frame->Destroy(); }

    wxFrame* frame = nullptr;
    wxPanel* page = nullptr;
    wxButton* button = nullptr;
    wxTextCtrl* edit = nullptr;
    wxTextCtrl* nested = nullptr;
};

TEST_F(CDialogControlsTest, ReachesControlsAtAnyDepthByTheirIds)
{
    CDialogControls controls(*page);
    controls.EnableControl(kButton, false);
    controls.ShowControl(kEdit, false);
    controls.SetControlWritable(kNested, false);
    EXPECT_FALSE(button->IsEnabled());
    EXPECT_FALSE(edit->IsShown());
    EXPECT_FALSE(nested->IsEditable());
    EXPECT_TRUE(nested->IsEnabled());

    controls.EnableControl(kButton, true);
    controls.ShowControl(kEdit, true);
    controls.SetControlWritable(kNested, true);
    EXPECT_TRUE(button->IsEnabled());
    EXPECT_TRUE(edit->IsShown());
    EXPECT_TRUE(nested->IsEditable());
}

TEST_F(CDialogControlsTest, LeavesTheWindowItselfAndUnknownIdsAlone)
{
    CDialogControls controls(*page);
    for (int id : {kPage, kUnknown})
    {
        controls.EnableControl(id, false);
        controls.ShowControl(id, false);
        controls.SetControlWritable(id, false);
    }
    EXPECT_TRUE(page->IsEnabled());
    EXPECT_TRUE(page->IsShown());
    EXPECT_TRUE(button->IsEnabled());
    EXPECT_TRUE(edit->IsEditable());
}

// Only a text control has a read-only state; a button named so stays usable.
TEST_F(CDialogControlsTest, MakesOnlyTextControlsReadOnly)
{
    CDialogControls controls(*page);
    controls.SetControlWritable(kButton, false);
    EXPECT_TRUE(button->IsEnabled());
}
}
