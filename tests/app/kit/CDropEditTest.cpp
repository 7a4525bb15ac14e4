// The output folder's edit: one folder dropped or pasted replaces its text;
// several items, a file, a missing path or a folder whose name holds a
// control character leave it as it was; pasted text pastes.
#include <kit/CDropEdit.h>
#include "CScreenShot.h"
#include "COwnState.h"
#include "CTestEnv.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/frame.h>

#include <filesystem>

namespace
{
class DropEditTest : public testing::Test
{
protected:
    COwnState m_state;
    // Every test gets a new folder on disk and a 500x200 frame holding a CDropEdit with id 1003
    // and the text "/原来". m_state is declared first, so it is constructed before the frame and
    // edit are made.
    DropEditTest() : m_pFrame(new wxFrame(nullptr, wxID_ANY, wxS("拆分"), wxPoint(80, 80), wxSize(500, 200)))
    {
        m_folder = CTestEnv::NewFolder("drop");
        m_pEdit = new CDropEdit();
        m_pEdit->Create(m_pFrame, 1003, wxS("/原来"));
        m_pFrame->Show();
        CScreenShot::Settle();
    }
    ~DropEditTest() override
    {
        // Clears the clipboard so file data copied in one test is not pasted in the next.
        // Destroying the frame also takes its child edit with it.
        if (wxTheClipboard->Open())
        {
            wxTheClipboard->Clear();
            wxTheClipboard->Close();
        }
        m_pFrame->Destroy();
    }

    // Creates the folder on disk, because a path that does not exist is refused. The path is
    // returned as a wxString read from UTF-8.
    wxString Folder(const std::string& name)
    {
        std::filesystem::create_directories(m_folder + "/" + name);
        return wxString::FromUTF8(m_folder + "/" + name);
    }
    wxString File(const std::string& name)
    {
        CTestEnv::WriteFile(m_folder + "/" + name, "x");
        return wxString::FromUTF8(m_folder + "/" + name);
    }
    void CopyFiles(const wxArrayString& files)
    {
        // SetData gives the data object to the clipboard. If Open fails, ASSERT_TRUE returns from
        // this void helper early.
        auto* data = new wxFileDataObject();
        for (const wxString& file : files)
            data->AddFile(file);
        ASSERT_TRUE(wxTheClipboard->Open());
        wxTheClipboard->SetData(data);
        wxTheClipboard->Close();
    }

    wxFrame* m_pFrame;
    CDropEdit* m_pEdit;
    std::string m_folder;
};

wxArrayString Items(std::initializer_list<wxString> items)
{
    wxArrayString array;
    for (const wxString& item : items)
        array.Add(item);
    return array;
}
}

TEST_F(DropEditTest, OnlyOneFolderDroppedIsTaken)
{
    const wxString folder = Folder("输出 图纸");
    // Each row is dropped onto an edit reset to "/original", and only the single existing folder
    // is taken. The refused rows are two folders, one file, a missing path, an empty drop, and
    // four names whose escapes each hold a control character.
    struct Row
    {
        wxArrayString drop;
        BOOL taken;
    } rows[] = {
        {Items({Folder("a"), Folder("b")}), FALSE},
        {Items({File("a.dxf")}), FALSE},
        {Items({wxString::FromUTF8(m_folder + "/none")}), FALSE},
        {Items({Folder("line\nbreak")}), FALSE},
        {Items({Folder("bell\x07")}), FALSE},
        {Items({Folder("del\x7F")}), FALSE},
        {Items({Folder("c1\xC2\x85")}), FALSE},
        {Items({}), FALSE},
        {Items({folder}), TRUE},
    };
    for (const Row& row : rows)
    {
        m_pEdit->ChangeValue(wxS("/原来"));
        // The message prints the first dropped path on failure; an empty drop prints nothing
        // instead of indexing an empty array.
        EXPECT_EQ(m_pEdit->OnDropFiles(row.drop), row.taken) << (row.drop.empty() ? wxString() : row.drop[0]);
        EXPECT_EQ(m_pEdit->GetValue(), row.taken ? row.drop[0] : wxS("/原来"));
    }
    EXPECT_TRUE(CDropEdit::IsFolder(folder));
    EXPECT_FALSE(CDropEdit::IsFolder(File("b.dxf")));
    EXPECT_FALSE(CDropEdit::IsFolder(wxString()));

    // An edit that takes no drops has no drop target and takes nothing.
    auto* closed = new CDropEdit();
    // SetAcceptDrop is called before Create, so no drop target is installed. A direct OnDropFiles
    // call is refused as well.
    closed->SetAcceptDrop(FALSE);
    closed->Create(m_pFrame, 1004, wxS("/原来"));
    EXPECT_EQ(closed->GetDropTarget(), nullptr);
    EXPECT_FALSE(closed->OnDropFiles(Items({folder})));
    EXPECT_EQ(closed->GetValue(), wxS("/原来"));
    EXPECT_NE(m_pEdit->GetDropTarget(), nullptr);
}

TEST_F(DropEditTest, PastedFolderFileOrText)
{
    const wxString folder = Folder("粘贴");
    CopyFiles(Items({folder}));
    m_pEdit->SetFocus();
    // Pasting a file data object that holds one folder replaces the edit's text with that folder's
    // path. The clipboard is read asynchronously under GTK, hence the settle before checking.
    m_pEdit->Paste();
    CScreenShot::Settle();
    EXPECT_EQ(m_pEdit->GetValue(), folder);

    // A copied file, or a folder with a control character, puts nothing in.
    m_pEdit->ChangeValue(wxS("/原来"));
    CopyFiles(Items({File("c.dxf")}));
    m_pEdit->Paste();
    CScreenShot::Settle();
    EXPECT_EQ(m_pEdit->GetValue(), wxS("/原来"));
    // A folder whose name holds a tab is refused on paste just as on drop.
    CopyFiles(Items({Folder("tab\there")}));
    m_pEdit->Paste();
    CScreenShot::Settle();
    EXPECT_EQ(m_pEdit->GetValue(), wxS("/原来"));

    // Text pastes as in any edit.
    m_pEdit->ChangeValue(wxString());
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(wxS("/图纸/输出")));
    wxTheClipboard->Close();
    m_pEdit->Paste();
    CScreenShot::Settle();
    EXPECT_EQ(m_pEdit->GetValue(), wxS("/图纸/输出"));
}
