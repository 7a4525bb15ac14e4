// What an add-in asks of the program through CQUTGlobeFunction: the drawing
// list's rows and selection, the release in use, the main window's bars,
// and texts it frees itself.
#include <shell/CQUTGlobeFunction.h>
#include "COwnState.h"
#include "CScreenShot.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/statusbr.h>

#include <string>

namespace
{
// Copies the text out, or "<null>" for a null pointer, then hands the pointer to FreeString; the
// check after the first call expects the caller's pointer to come back null.
std::string Take(char*& text)
{
    std::string out = text ? text : "<null>";
    CQUTGlobeFunction::FreeString(text);
    return out;
}

TEST(CQUTGlobeFunctionTest, RowsAndSelectionAreTheListsAndEveryTextIsTheAddinsToFree)
{
    COwnState state;
    char* path = nullptr;
    // With no list set, both counts are zero and both name lookups fail, whatever the index.
    CQUTGlobeFunction::SetMainList(nullptr);
    EXPECT_EQ(CQUTGlobeFunction::GetMainList(), nullptr);
    EXPECT_EQ(CQUTGlobeFunction::GetFileCount(), 0);
    EXPECT_FALSE(CQUTGlobeFunction::GetFileName(0, path));
    EXPECT_EQ(CQUTGlobeFunction::GetSelectFileCount(), 0);
    EXPECT_FALSE(CQUTGlobeFunction::GetSelectFileName(0, path));
    EXPECT_TRUE(CQUTGlobeFunction::GetAutoCADApplication().IsNull()) << "no connection yet";

    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("紫檀木"));
    frame->CreateStatusBar();
    auto* list = new wxListCtrl(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    list->AppendColumn(wxS("文件名"));
    list->AppendColumn(wxS("路径"));
    // Nine rows hold a file name in column 0 and its folder in column 1; a lookup joins them as
    // folder, slash, name, so row 3 gives "/图纸/甲/图3.dxf".
    for (int row = 0; row < 9; ++row)
    {
        const long item = list->InsertItem(row, wxString::Format(wxS("图%d.dxf"), row));
        list->SetItem(item, 1, wxS("/图纸/甲"));
    }
    // Rows 2, 5 and 7 are selected, and the lookups below read them from the last one back:
    // selected index 0 is row 7, 1 is row 5, 2 is row 2.
    for (int row : {2, 5, 7})
        list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    CQUTGlobeFunction::SetMainList(list);

    EXPECT_EQ(CQUTGlobeFunction::GetFileCount(), 9);
    ASSERT_TRUE(CQUTGlobeFunction::GetFileName(3, path));
    EXPECT_EQ(Take(path), "/图纸/甲/图3.dxf");
    EXPECT_EQ(path, nullptr);
    // Nine rows make -1 and 9 the first indexes out of range; path is reset first so the check
    // shows it was not written.
    for (int index : {-1, 9})
    {
        path = nullptr;
        EXPECT_FALSE(CQUTGlobeFunction::GetFileName(index, path)) << index;
        EXPECT_EQ(path, nullptr) << "left untouched";
    }
    EXPECT_EQ(CQUTGlobeFunction::GetSelectFileCount(), 3);
    ASSERT_TRUE(CQUTGlobeFunction::GetSelectFileName(0, path));
    EXPECT_EQ(Take(path), "/图纸/甲/图7.dxf");
    ASSERT_TRUE(CQUTGlobeFunction::GetSelectFileName(2, path));
    EXPECT_EQ(Take(path), "/图纸/甲/图2.dxf");
    EXPECT_FALSE(CQUTGlobeFunction::GetSelectFileName(3, path));
    EXPECT_FALSE(CQUTGlobeFunction::GetSelectFileName(-1, path));

    // The bars are the main window's own, never looked up by a child id.
    wxTheApp->SetTopWindow(frame);
    EXPECT_EQ(CQUTGlobeFunction::GetMainWnd(), frame);
    EXPECT_EQ(CQUTGlobeFunction::GetMainStatusBar(), frame->GetStatusBar());
    // The frame was given a status bar but no tool bar or menu bar, so only the status bar is
    // found.
    EXPECT_EQ(CQUTGlobeFunction::GetToolBar(), nullptr);
    EXPECT_EQ(CQUTGlobeFunction::GetMainMenu(), nullptr);
    EXPECT_EQ(CQUTGlobeFunction::GetWinApp(), wxTheApp);

    // CopyString hands out a copy that the add-in frees through Take.
    CQUTGlobeFunction::CopyString(wxS("版本 2.22"), path);
    EXPECT_EQ(Take(path), "版本 2.22");
    EXPECT_DOUBLE_EQ(CQUTGlobeFunction::GetApplicationVersion(), 2.22);
    // Indexes 0, 3, 5 and 6 each map to a release; 7 and -1 fall back to 15.0, as index 0 does.
    const std::pair<int, double> releases[] = {{0, 15.0}, {3, 16.2}, {5, 17.1}, {6, 17.2}, {7, 15.0}, {-1, 15.0}};
    for (const auto& [index, release] : releases)
    {
        CQUTGlobeFunction::SetVersionIndex(index);
        EXPECT_DOUBLE_EQ(CQUTGlobeFunction::GetCurrentAutoCADVersion(), release) << index;
        ASSERT_TRUE(CQUTGlobeFunction::GetApplicationLocation(path));
        EXPECT_EQ(Take(path), "") << "no release is installed here";
    }
    // Puts the shared state back as the test found it, so later tests again start with no list and
    // no top window.
    CQUTGlobeFunction::SetVersionIndex(0);
    CQUTGlobeFunction::SetMainList(nullptr);
    wxTheApp->SetTopWindow(nullptr);
    frame->Destroy();
    CScreenShot::Settle(3);
}
}
