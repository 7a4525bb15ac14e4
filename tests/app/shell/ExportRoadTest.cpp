// The frame jobs on a person's road: a frame picked with QUT_CXTK at a
// console host leaves its record on the clipboard; in the program window
// the operation is chosen from 操作, its real sheet takes the record with
// 粘贴参数, the person fills the job's own page and presses OK, and the
// program's own host runs the job over the list.
#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <jobs/CAppParam.h>
#include <pages/CFramePageRules.h>
#include <pages/CNamingPageRules.h>
#include <pages/CTotalInfoPageRules.h>
#include <shared/ExportProfile.h>
#include <shared/SplitProfile.h>
#include <shared/TotalProfile.h>
#include <kit/CClipboardText.h>
#include <kit/CInfoBar.h>
#include <shell/CMainFrame.h>
#include <list/CRunvaleView.h>
#include "CAcDbFixture.h"
#include "CHostRun.h"
#include "CScreenShot.h"
#include "CSheetFill.h"
#include "CTestEnv.h"
#include "RunvaleAppFixture.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/radiobut.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace
{
using F = CAcDbFixture;
using FR = CFramePageRules;
using NR = CNamingPageRules;
constexpr const char* kBrokenDrawing = "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n";

// n frames: references of the block "A3" (420 x 297) on layer "TK" in a
// row from the origin, frame k holding a circle of radius 10 (k + 1), and
// a block "XX" of the same size left of them that only the block name
// tells apart.
std::string FramedDrawing(int n)
{
    F::Drawing d;
    d.layers = {{"TK"}};
    for (const char* name : {"A3", "XX"})
        d.blocks.push_back({name,
                            F::Join({F::Line(0, 0, 420, 0), F::Line(420, 0, 420, 297), F::Line(420, 297, 0, 297),
                                     F::Line(0, 297, 0, 0)}),
                            0, 0, 0, ""});
    d.model = F::Insert("XX", -1000, 0);
    for (int k = 0; k < n; ++k)
    {
        F::Tags frame = F::Insert("A3", k * 500.0, 0);
        for (auto& tag : frame)
            if (tag.first == 8)
                tag.second = "TK";
        d.model = F::Join({d.model, frame, F::Circle(k * 500.0 + 300, 200, 10.0 * (k + 1))});
    }
    return F::R2000(d);
}

// The list file naming names (GBK, CR LF), as the program saves one.
void WriteDrawingList(const std::string& path, std::initializer_list<const char*> names)
{
    std::string list;
    for (const char* name : names)
    {
        std::string line;
        ASSERT_TRUE(CCodePage::ToGbk(CFilePath::FromNative(name), line));
        list += line + "\r\n";
    }
    CTestEnv::WriteFile(path, list);
}

// At a console host of its own, the person opens drawing, loads the
// plug-in, types QUT_CXTK, picks the first frame and answers Y: the
// frame's record goes to the clipboard.
void PickFrameAtTheConsole(const std::string& folder, const std::string& drawing)
{
    const std::string input = "(ARXLOAD \"" + std::string(RUNVALE2007) + "\")\nQUT_CXTK\n200,150\n\nY\nQUIT\n";
    std::string output;
    int code = -1;
    ASSERT_TRUE(CHostRun::Run({CADHOST, drawing}, input, output, code, 30, folder)) << output;
    ASSERT_EQ(code, 0) << output;
    EXPECT_NE(output.find("图框类型：图块图框\n图框大小：420×297\n图框颜色：随层\n图框层名：TK\n图块名称：A3\n"),
              std::string::npos)
        << output;
}

// The names in folder, sorted.
std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The list's result column, row by row.
std::vector<std::wstring> Results(CRunvaleView& view)
{
    std::vector<std::wstring> rows;
    for (long row = 0; row < view.GetItemCount(); ++row)
        rows.push_back(view.GetItemText(row, 2).ToStdWstring());
    return rows;
}

// 粘贴参数 on the frame page takes the host's record; the block name then
// made a condition with 图块特性, so the look-alike block "XX" is no frame.
void PasteTheFrame(CUIPropertySheet& sheet)
{
    ASSERT_EQ(sheet.GetNotebook()->GetPageText(0), wxS("图框信息"));
    SheetFill::Click(SheetFill::OnTab(sheet, 0, FR::kFrameButtons.paste));
    wxWindow* page = sheet.GetNotebook()->GetPage(0);
    EXPECT_TRUE(dynamic_cast<wxRadioButton*>(page->FindWindow(FR::IDC_BLOCK_FRAME))->GetValue());
    EXPECT_EQ(dynamic_cast<wxComboBox*>(page->FindWindow(FR::IDC_WIDTH))->GetValue(), wxS("420"));
    EXPECT_EQ(dynamic_cast<wxComboBox*>(page->FindWindow(FR::IDC_HEIGHT))->GetValue(), wxS("297"));
    EXPECT_EQ(dynamic_cast<wxComboBox*>(page->FindWindow(FR::IDC_LAYER))->GetValue(), wxS("TK"));
    EXPECT_EQ(dynamic_cast<wxComboBox*>(page->FindWindow(FR::IDC_BLOCK))->GetValue(), wxS("A3"));
    auto* byBlock = dynamic_cast<wxCheckBox*>(page->FindWindow(FR::IDC_FRAME_PROP));
    ASSERT_NE(byBlock, nullptr);
    EXPECT_FALSE(byBlock->GetValue());
    SheetFill::Click(byBlock);
    EXPECT_TRUE(byBlock->GetValue());
}

// Text entered into an edit: typed with the keys, or committed whole as
// an input method does for what the keys cannot type (Chinese).
void Enter(wxWindow* control, const wxString& text)
{
    if (text.IsAscii())
        return SheetFill::Type(control, text);
    auto* edit = dynamic_cast<wxTextEntry*>(control);
    ASSERT_NE(edit, nullptr);
    SheetFill::Focus(control);
    edit->SelectAll();
    edit->WriteText(text);
    SheetFill::Settle();
}

// The naming page: every file in one folder, title and folder entered.
void NameIntoOneFolder(CUIPropertySheet& sheet, const wxString& title, const std::string& folder)
{
    EXPECT_EQ(sheet.GetNotebook()->GetPageText(1), wxS("文件名称"));
    auto* common = dynamic_cast<wxRadioButton*>(SheetFill::OnTab(sheet, 1, NR::IDC_COMMON));
    ASSERT_NE(common, nullptr);
    EXPECT_TRUE(common->GetValue());
    Enter(SheetFill::OnTab(sheet, 1, NR::IDC_TITLE), title);
    Enter(SheetFill::OnTab(sheet, 1, NR::IDC_PATH), wxString::FromUTF8(folder));
}

// A template picked from its drop-down's list.
void PickTemplate(CUIPropertySheet& sheet, int id, const wchar_t* item)
{
    auto* combo = dynamic_cast<wxComboBox*>(SheetFill::OnTab(sheet, 1, id));
    ASSERT_NE(combo, nullptr);
    const int index = combo->FindString(item, true);
    ASSERT_NE(index, wxNOT_FOUND) << CCodePage::Utf8(item);
    SheetFill::Focus(combo);
    combo->SetSelection(index);
    wxCommandEvent picked(wxEVT_COMBOBOX, id);
    picked.SetEventObject(combo);
    picked.SetInt(index);
    combo->GetEventHandler()->ProcessEvent(picked);
    SheetFill::Settle();
    EXPECT_EQ(combo->GetValue(), wxString(item));
}

class ExportRoadTest : public RunvaleRoadTest
{
protected:
    // The program started on the list file in folder.
    CMainFrame* StartOn(const std::string& folder)
    {
        EXPECT_TRUE(Start({CFilePath::FromNative(folder + "/图纸.mop"), L"/Embedding"}));
        return App().GetMainFrame();
    }

    static std::wstring StepHint(CMainFrame& frame) { return frame.GetInfoBar()->GetText().ToStdWstring(); }
};

// The list the roads start on, as the window first shows it.
class StartListRoadTest : public ExportRoadTest
{
};
}

// 输出图形文件: the record of a frame picked at the console pasted on the
// export sheet's frame page, "A*-*" into a folder not made yet, wmf; first
// cancelled, which stores and makes nothing, then OK:
// a file per sheet numbered through the run with the number in place of
// each "*" and the extension once, the drawings untouched, the missing and
// the corrupt drawing failing their rows.
TEST_F(ExportRoadTest, AFramePickedAtTheConsoleExportsEverySheetOfTheList)
{
    const std::string folder = CTestEnv::NewFolder("drawings");
    const std::string drawing = FramedDrawing(3);
    CTestEnv::WriteFile(folder + "/甲.dxf", drawing);
    CTestEnv::WriteFile(folder + "/坏.dxf", kBrokenDrawing);
    WriteDrawingList(folder + "/图纸.mop", {"甲.dxf", "无.dxf", "坏.dxf"});
    CMainFrame* frame = StartOn(folder);
    ASSERT_NE(frame, nullptr);
    CRunvaleView& view = *frame->GetListView();
    ASSERT_EQ(view.GetItemCount(), 3);
    // With the program open, as a person goes between the two.
    PickFrameAtTheConsole(folder, "甲.dxf");
    std::wstring record;
    ASSERT_TRUE(CClipboardText::GetClipboardText(record));
    EXPECT_EQ(record, L"QEXBatch:0,420,297,256,TK,A3,");
    const std::string out = folder + "/out/wmf";
    // Filled and cancelled: nothing stored, made or run.
    std::vector<std::wstring> boxes = Launch(*frame, 32794, [&](CUIPropertySheet& sheet) {
        PasteTheFrame(sheet);
        NameIntoOneFolder(sheet, wxS("A*-*"), out);
        SheetFill::Click(sheet.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"sheet 批量输出文件"});
    EXPECT_EQ(Results(view), (std::vector<std::wstring>{L"", L"", L""}));
    EXPECT_FALSE(std::filesystem::exists(folder + "/out"));
    EXPECT_EQ(StoredText(kExportProfile, L"Block"), L"?");
    EXPECT_EQ(StoredText(kExportProfile, L"FileTitle"), L"?");

    boxes = Launch(*frame, 32794, [&](CUIPropertySheet& sheet) {
        EXPECT_EQ(sheet.GetTitle(), wxS("批量输出文件"));
        PasteTheFrame(sheet);
        NameIntoOneFolder(sheet, wxS("A*-*"), out);
        auto* type = dynamic_cast<wxChoice*>(SheetFill::OnTab(sheet, 1, NR::IDC_FILE_TYPE));
        ASSERT_NE(type, nullptr);
        EXPECT_NE(type->GetStringSelection().Lower().Find(wxS("wmf")), wxNOT_FOUND)
            << type->GetStringSelection().utf8_str().data();
        CScreenShot::Save(sheet, "ExportRoad-naming");
        SheetFill::PressOK(sheet);
    });
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"sheet 批量输出文件"});
    EXPECT_EQ(Results(view), (std::vector<std::wstring>{L"共3页", L"找不到文件", L"打不开文件"}));
    EXPECT_EQ(StepHint(*frame), L"第三步：批处理完成，执行输出操作的文件有1个，共3页");
    EXPECT_EQ(FilesIn(out), (std::vector<std::string>{"A000-000.wmf", "A001-001.wmf", "A002-002.wmf"}));
    // Each sheet's own picture: the circles tell them apart.
    std::set<std::string> pictures;
    for (const std::string& name : FilesIn(out))
        pictures.insert(CTestEnv::ReadFile(out + "/" + name));
    EXPECT_EQ(pictures.size(), 3u);
    for (const std::string& name : FilesIn(out))
    {
        // A placeable metafile or a plain one: its header is there.
        const std::string bytes = CTestEnv::ReadFile(out + "/" + name);
        EXPECT_TRUE(bytes.rfind("\xD7\xCD\xC6\x9A", 0) == 0 || bytes.rfind(std::string("\x01\x00\x09\x00", 4), 0) == 0)
            << name;
    }
    const std::vector<std::pair<const wchar_t*, int>> ints = {
        {L"FrameType", 0}, {L"FrameSize", 1}, {L"FrameProp", 1}, {L"FrameColor", 256},
        {L"IndexType", 0}, {L"FileType", 0}};
    for (const auto& [name, value] : ints)
        EXPECT_EQ(StoredInt(kExportProfile, name), value) << CCodePage::Utf8(name);
    const std::vector<std::pair<const wchar_t*, std::wstring>> texts = {
        {L"TKWidth", L"420"}, {L"TKHeigh", L"297"}, {L"Layer", L"TK"}, {L"Block", L"A3"},
        {L"FileTitle", L"A*-*"}, {L"FilePath", CFilePath::FromNative(out)}};
    for (const auto& [name, value] : texts)
        EXPECT_EQ(StoredText(kExportProfile, name), value) << CCodePage::Utf8(name);
    EXPECT_EQ(CTestEnv::ReadFile(folder + "/甲.dxf"), drawing);
    EXPECT_EQ(CTestEnv::ReadFile(folder + "/坏.dxf"), kBrokenDrawing);
    EXPECT_EQ(App().GetConnection()->GetApplication().GetDocuments().GetCount(), 0);
    CScreenShot::Settle();
    CScreenShot::Save(*frame, "ExportRoad-export-list");
}

// 拆分图形文件 and 统计图幅个数 alike, in one session over drawings of 2, 0
// and 3 frames with a missing one between: the split writes a drawing per
// frame into a Chinese-named folder it makes, numbered through the list, each loading and auditing clean with
// the one frame in it; the count fills each row from the template its
// number of sheets picks.
TEST_F(ExportRoadTest, SplitAndSheetCountTakeThePastedFrameAlike)
{
    const std::string folder = CTestEnv::NewFolder("drawings");
    std::vector<std::string> drawings;
    for (int frames : {2, 0, 3})
    {
        drawings.push_back(FramedDrawing(frames));
        CTestEnv::WriteFile(folder + "/图" + std::to_string(drawings.size() - 1) + ".dxf", drawings.back());
    }
    WriteDrawingList(folder + "/图纸.mop", {"图0.dxf", "无.dxf", "图1.dxf", "图2.dxf"});
    // Before the program starts: the record waits on the clipboard.
    PickFrameAtTheConsole(folder, "图2.dxf");

    CMainFrame* frame = StartOn(folder);
    ASSERT_NE(frame, nullptr);
    CRunvaleView& view = *frame->GetListView();
    ASSERT_EQ(view.GetItemCount(), 4);

    const std::string out = folder + "/输出/拆分";
    std::vector<std::wstring> boxes = Launch(*frame, 32800, [&](CUIPropertySheet& sheet) {
        EXPECT_EQ(sheet.GetTitle(), wxS("批量拆分文件"));
        PasteTheFrame(sheet);
        NameIntoOneFolder(sheet, wxS("分图*"), out);
        CScreenShot::Save(sheet, "ExportRoad-split-naming");
        SheetFill::PressOK(sheet);
    });
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"sheet 批量拆分文件"});
    EXPECT_EQ(Results(view), (std::vector<std::wstring>{L"共2页", L"找不到文件", L"共0页", L"共3页"}));
    EXPECT_EQ(StepHint(*frame), L"第三步：批处理完成，执行拆分文件有2个，共5页");
    const std::vector<std::string> sheets = {"分图000.dxf", "分图001.dxf", "分图002.dxf", "分图003.dxf", "分图004.dxf"};
    EXPECT_EQ(FilesIn(out), sheets);
    std::vector<std::string> paths;
    for (const std::string& name : sheets)
        paths.push_back(out + "/" + name);
    std::vector<std::string> audit;
    ASSERT_TRUE(CAcDbFixture::Ezdxf("audit", paths, audit));
    ASSERT_EQ(audit.size(), sheets.size());
    for (size_t k = 0; k < sheets.size(); ++k)
        EXPECT_EQ(audit[k], sheets[k] + " OK 0 ");
    // Each holds its own frame and what lies in it, in the list's order:
    // two sheets of 图0, then three of 图2.
    const char* radii[] = {"10.0", "20.0", "10.0", "20.0", "30.0"};
    for (size_t k = 0; k < paths.size(); ++k)
        EXPECT_EQ(CTestEnv::CommandOutput("/usr/bin/python3 -c 'import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
                                          "m=d.modelspace(); print(*[e.dxf.name for e in m.query(\"INSERT\")], "
                                          "*[e.dxf.radius for e in m.query(\"CIRCLE\")])' '" +
                                          paths[k] + "' 2>&1"),
                  std::string("A3 ") + radii[k] + "\n")
            << paths[k];
    EXPECT_EQ(StoredText(kSplitProfile, L"Block"), L"A3");
    EXPECT_EQ(StoredInt(kSplitProfile, L"FrameProp"), 1);
    EXPECT_EQ(StoredText(kSplitProfile, L"FileTitle"), L"分图*");
    EXPECT_EQ(StoredText(kSplitProfile, L"FilePath"), CFilePath::FromNative(out));
    CScreenShot::Settle();
    CScreenShot::Save(*frame, "ExportRoad-split-list");

    using TR = CTotalInfoPageRules;
    boxes = Launch(*frame, 32815, [&](CUIPropertySheet& sheet) {
        EXPECT_EQ(sheet.GetTitle(), wxS("统计图幅个数"));
        PasteTheFrame(sheet);
        EXPECT_EQ(sheet.GetNotebook()->GetPageText(1), wxS("信息格式"));
        PickTemplate(sheet, TR::IDC_NONE, L"共[N]页，累计[TE]页");
        PickTemplate(sheet, TR::IDC_ONE, L"[TS]");
        PickTemplate(sheet, TR::IDC_MORE, L"[TS]～[TE]");
        CScreenShot::Save(sheet, "ExportRoad-count-format");
        SheetFill::PressOK(sheet);
    });
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"sheet 统计图幅个数"});
    EXPECT_EQ(Results(view), (std::vector<std::wstring>{L"1～2", L"找不到文件", L"共0页，累计2页", L"3～5"}));
    EXPECT_EQ(StepHint(*frame), L"第三步：批处理完成，执行统计文件有2个，共5页");
    EXPECT_EQ(StoredText(kTotalProfile, L"F1"), L"共[N]页，累计[TE]页");
    EXPECT_EQ(StoredText(kTotalProfile, L"F2"), L"[TS]");
    EXPECT_EQ(StoredText(kTotalProfile, L"F3"), L"[TS]～[TE]");
    EXPECT_EQ(StoredText(kTotalProfile, L"Block"), L"A3");
    EXPECT_EQ(StoredText(kTotalProfile, L"TKWidth"), L"420");
    for (size_t k = 0; k < drawings.size(); ++k)
        EXPECT_EQ(CTestEnv::ReadFile(folder + "/图" + std::to_string(k) + ".dxf"), drawings[k]) << k;
    EXPECT_EQ(FilesIn(out).size(), sheets.size());
    EXPECT_EQ(App().GetConnection()->GetApplication().GetDocuments().GetCount(), 0);
    CScreenShot::Settle();
    CScreenShot::Save(*frame, "ExportRoad-count-list");
}

// A list named on the command line (a list file opened from the desktop)
// is fitted before the window shows: its columns then fill the list as
// shown, each name whole, not the width the list had while hidden.
TEST_F(StartListRoadTest, ItsColumnsFillTheShownList)
{
    const std::string folder = CTestEnv::NewFolder("drawings");
    WriteDrawingList(folder + "/图纸.mop", {"甲乙丙丁.dxf", "无.dxf"});
    CMainFrame* frame = StartOn(folder);
    ASSERT_NE(frame, nullptr);
    CRunvaleView& view = *frame->GetListView();
    ASSERT_EQ(view.GetItemCount(), 2);
    CScreenShot::SettlePlaced(*frame);
    EXPECT_EQ(view.GetColumnWidth(0) + view.GetColumnWidth(1) + view.GetColumnWidth(2),
              view.GetClientSize().GetWidth());
    wxClientDC dc(&view);
    dc.SetFont(view.GetFont());
    EXPECT_GT(view.GetColumnWidth(0), dc.GetTextExtent(view.GetItemText(0, 0)).GetWidth() + 16);
    CScreenShot::Save(*frame, "ExportRoad-list-at-start");
}
