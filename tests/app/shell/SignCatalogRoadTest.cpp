// The signature and catalog operations from 操作 in the program's window:
// the real sheets filled as a person does, the run on a real host with the
// built plug-in, and what the drawings, the profile, the text catalog and
// the workbook hold afterwards.
#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <base/CTempFolder.h>
#include <shared/CatalogProfile.h>
#include <shared/MarkProfile.h>
#include <shell/CMainFrame.h>
#include <kit/CQEXIconFileDlg.h>
#include <list/CRunvaleView.h>
#include <kit/CUIPropertySheet.h>
#include "CAcDbFixture.h"
#include "CFakeXdgOpen.h"
#include "CScreenShot.h"
#include "CSheetFill.h"
#include "CTestEnv.h"
#include "RunvaleAppFixture.h"

#include <gtest/gtest.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using F = CAcDbFixture;
constexpr const char* kCorruptDrawing = "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n";
constexpr UINT kMarkCommand = 32846;
constexpr UINT kCatalogCommand = 32809;

// Two frames (block TK, 385 x 277) in model space at x 0 and 500, each
// with the texts given at offsets from its lower left corner.
std::string TwoFrames(const std::vector<std::vector<std::pair<std::pair<double, double>, std::string>>>& texts = {})
{
    F::Drawing d;
    d.blocks = {F::Frame()};
    d.model = F::Join({F::Insert("TK", 0, 0), F::Insert("TK", 500, 0)});
    for (size_t k = 0; k < texts.size(); ++k)
        for (const auto& [at, text] : texts[k])
        {
            const F::Tags tags = F::Text(500.0 * k + at.first, at.second, 2.5, text);
            d.model.insert(d.model.end(), tags.begin(), tags.end());
        }
    return F::R2000(d);
}

// A signature drawn from (5,3) to (45,23): 40 wide, 20 high.
std::string SignatureDrawing()
{
    F::Drawing d;
    d.model = F::Join({F::Line(5, 3, 45, 3), F::Line(45, 3, 45, 23), F::Line(45, 23, 5, 23), F::Line(5, 23, 5, 3)});
    return F::R2000(d);
}

// The list file of the drawings named, GBK with CR LF, as the program keeps it.
void WriteList(const std::string& folder, const std::vector<const char*>& names)
{
    std::string list;
    for (const char* name : names)
    {
        std::string line;
        ASSERT_TRUE(CCodePage::ToGbk(CFilePath::FromNative(name), line));
        list += line + "\r\n";
    }
    CTestEnv::WriteFile(folder + "/图纸.mop", list);
}

std::string Gbk(const std::wstring& text)
{
    std::string bytes;
    EXPECT_TRUE(CCodePage::ToGbk(text, bytes));
    return bytes;
}

// Every signature reference as ezdxf sees it: layout, block, layer,
// colour, centre and size, one a line.
std::string PlacedSignatures(const std::string& drawing)
{
    const std::string script = CTestEnv::NewFolder("script") + "/marks.py";
    CTestEnv::WriteFile(script, "import ezdxf, sys\n"
                                "from ezdxf import bbox\n"
                                "d = ezdxf.readfile(sys.argv[1])\n"
                                "for l in d.layouts:\n"
                                "    for e in l.query('INSERT'):\n"
                                "        if e.dxf.name.startswith('QEXMARK_'):\n"
                                "            b = bbox.extents([e])\n"
                                "            v = [round(x, 6) + 0 for x in (b.center.x, b.center.y, b.size.x, b.size.y)]\n"
                                "            print(l.name, e.dxf.name, e.dxf.layer, e.dxf.color, *('%g' % x for x in v))\n");
    return CTestEnv::CommandOutput("/usr/bin/python3 '" + script + "' '" + drawing + "' 2>&1");
}

// The cells python3-openpyxl reads of a workbook, one a line.
std::string WorkbookCells(const std::string& workbook)
{
    const std::string dump = CTestEnv::CommandOutput("/usr/bin/python3 '" + CTestEnv::DataFile("catalog/dump_xlsx.py") +
                                                     "' '" + workbook + "' 2>&1");
    std::string cells;
    size_t start = 0;
    for (size_t end; (end = dump.find('\n', start)) != std::string::npos; start = end + 1)
        if (dump.compare(start, 5, "cell ") == 0 || dump.compare(start, 7, "sheets ") == 0)
            cells += dump.substr(start, end + 1 - start);
    return cells;
}

// Every dialog noted as "caption: text" (a sheet as "sheet caption") and
// left to show for real, as a person meets it.
class CShownForRealHook : public wxModalDialogHook
{
public:
    explicit CShownForRealHook(std::vector<std::wstring>& boxes) : m_boxes(boxes) { Register(); }
    ~CShownForRealHook() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        m_boxes.push_back(box ? box->GetTitle().ToStdWstring() + L": " + box->GetMessage().ToStdWstring()
                              : L"sheet " + dialog->GetTitle().ToStdWstring());
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    std::vector<std::wstring>& m_boxes;
};

class SignCatalogRoadTest : public RunvaleRoadTest
{
protected:
    void SetUp() override
    {
        RunvaleRoadTest::SetUp();
        m_strFolder = CTestEnv::NewFolder("drawings");
        CTestEnv::WriteFile(m_strFolder + "/坏.dxf", kCorruptDrawing);
    }

    void TearDown() override
    {
        CQEXIconFileDlg::SetTestAnswer(nullptr);
        ::unsetenv("XDG_DOCUMENTS_DIR");
        RunvaleRoadTest::TearDown();
    }

    // The program started on the list of 甲.dxf and the corrupt 坏.dxf.
    CMainFrame* StartOnTheList()
    {
        WriteList(m_strFolder, {"甲.dxf", "坏.dxf"});
        if (!Start({CFilePath::FromNative(m_strFolder + "/图纸.mop"), L"/Embedding"}))
            return nullptr;
        CMainFrame* frame = App().GetMainFrame();
        return frame && frame->GetListView()->GetItemCount() == 2 ? frame : nullptr;
    }

    std::string Path(const char* name) const { return m_strFolder + "/" + name; }

    std::string m_strFolder;
};

// "签名信息": the three drawings chosen with "选择", the approval's then
// cleared with "清除"; "签名设置": the layer ticked, a blank name refused
// on its page, " TK " typed.
void FillSignatures(CUIPropertySheet& sheet, const std::string& folder)
{
    using SheetFill::Click;
    using SheetFill::OnTab;
    EXPECT_EQ(sheet.GetTitle(), wxS("批量处理签名"));
    EXPECT_EQ(sheet.GetNotebook()->GetPageText(2), wxS("签名信息"));
    CQEXIconFileDlg::SetTestAnswer([folder](CQEXIconFileDlg& dialog, wxArrayString& paths) {
        const wxString message = dialog.GetMessage();
        const char* name = message.Contains(wxS("设计")) ? "/签S.dxf" : message.Contains(wxS("复核")) ? "/签F.dxf" : "/签H.dxf";
        paths.Add(wxString::FromUTF8(folder + name));
        return wxID_OK;
    });
    Click(OnTab(sheet, 2, 15009));
    Click(OnTab(sheet, 2, 15002));
    Click(OnTab(sheet, 2, 15004));
    EXPECT_EQ(static_cast<wxTextCtrl*>(OnTab(sheet, 2, 15008))->GetValue(), wxString::FromUTF8(folder + "/签S.dxf"));
    EXPECT_EQ(static_cast<wxTextCtrl*>(OnTab(sheet, 2, 15005))->GetValue(), wxString::FromUTF8(folder + "/签H.dxf"));
    Click(OnTab(sheet, 2, 15012));
    EXPECT_EQ(static_cast<wxTextCtrl*>(OnTab(sheet, 2, 15005))->GetValue(), wxEmptyString);

    EXPECT_EQ(sheet.GetNotebook()->GetPageText(3), wxS("签名设置"));
    EXPECT_FALSE(OnTab(sheet, 3, 1206)->IsEnabled());
    Click(OnTab(sheet, 3, 1205));
    EXPECT_TRUE(OnTab(sheet, 3, 1206)->IsEnabled());
    SheetFill::Type(OnTab(sheet, 3, 1206), wxS("   "));
    const SheetUser::CRefusal refusal = SheetUser::PressOKRefused(sheet);
    EXPECT_EQ(refusal.caption, wxS("图层错误"));
    EXPECT_EQ(refusal.message, wxS("图层名称不能为空，请重新输入或不指定图层名称"));
    EXPECT_TRUE(sheet.IsModal());
    EXPECT_EQ(sheet.GetNotebook()->GetSelection(), 3);
    SheetFill::Type(OnTab(sheet, 3, 1206), wxS(" TK "));
    EXPECT_FALSE(CScreenShot::Save(sheet, "road-mark-sheet").empty());
    SheetFill::PressOK(sheet);
}

// "目录信息": measured from the lower right corner; the additional text
// ticked, its rectangle typed, then unticked; the code and first page.
void FillCatalog(CUIPropertySheet& sheet, bool workbook)
{
    using SheetFill::Click;
    using SheetFill::OnTab;
    EXPECT_EQ(sheet.GetTitle(), wxS("批量提取目录"));
    EXPECT_EQ(sheet.GetNotebook()->GetPageText(1), wxS("目录信息"));
    const std::vector<int> extra = {1008, 1009, 1010, 1011, 1018, 1019, 1020, 1021};
    SheetFill::Choose(OnTab(sheet, 1, 1016), 1);
    if (!workbook)
    {
        for (int id : extra)
            EXPECT_FALSE(OnTab(sheet, 1, id)->IsEnabled()) << id;
        Click(OnTab(sheet, 1, 1014));
        for (int id : extra)
            EXPECT_TRUE(OnTab(sheet, 1, id)->IsEnabled()) << id;
        const wchar_t* typed[] = {L"-20", L"30", L"-1", L"40"};
        for (int k = 0; k < 4; ++k)
            SheetFill::Type(OnTab(sheet, 1, extra[k]), typed[k]);
        Click(OnTab(sheet, 1, 1014));
        for (int id : extra)
            EXPECT_FALSE(OnTab(sheet, 1, id)->IsEnabled()) << id;
        SheetFill::Type(OnTab(sheet, 1, 1102), wxS("S-"));
        SheetFill::Type(OnTab(sheet, 1, 1103), wxS("3"));
    }
    else
    {
        EXPECT_TRUE(static_cast<wxRadioButton*>(OnTab(sheet, 1, 1015))->GetValue());
        Click(OnTab(sheet, 1, 1017));
        EXPECT_TRUE(static_cast<wxRadioButton*>(OnTab(sheet, 1, 1017))->GetValue());
    }
    EXPECT_FALSE(CScreenShot::Save(sheet, workbook ? "road-catalog-sheet-workbook" : "road-catalog-sheet").empty());
    SheetFill::PressOK(sheet);
}
}

// 批量处理签名 from its menu item: the sheet refuses a blank layer and
// stays; OK stores the layer trimmed and the cleared path empty, and the
// run puts the design and check signatures into both frames on layer TK;
// the corrupt drawing fails its row untouched.
TEST_F(SignCatalogRoadTest, SignaturesFromTheMenuIntoTheDrawings)
{
    CTestEnv::WriteFile(Path("甲.dxf"), TwoFrames());
    for (const char* name : {"签S.dxf", "签F.dxf", "签H.dxf"})
        CTestEnv::WriteFile(Path(name), SignatureDrawing());
    CMainFrame* frame = StartOnTheList();
    ASSERT_NE(frame, nullptr);

    const std::string folder = m_strFolder;
    const std::vector<std::wstring> boxes =
        Launch(*frame, kMarkCommand, [folder](CUIPropertySheet& sheet) { FillSignatures(sheet, folder); });
    EXPECT_EQ(boxes, (std::vector<std::wstring>{
                         L"确认继续: 批量处理签名命令将对列表中的图形文件进行不可逆的操作，强烈建议处理前备份\n"
                         L"现在是否继续运行命令？",
                         L"sheet 批量处理签名"}));
    EXPECT_FALSE(CScreenShot::Save(*frame, "road-mark-list").empty());

    EXPECT_EQ(StoredText(kMarkProfile, L"MarkLayer"), L"TK");
    EXPECT_EQ(StoredInt(kMarkProfile, L"HasMarkLayer"), 1);
    EXPECT_EQ(StoredText(kMarkProfile, L"SFileName"), CFilePath::FromNative(Path("签S.dxf")));
    EXPECT_EQ(StoredText(kMarkProfile, L"FFileName"), CFilePath::FromNative(Path("签F.dxf")));
    EXPECT_EQ(StoredText(kMarkProfile, L"HFileName"), L"");
    CRunvaleView* view = frame->GetListView();
    EXPECT_EQ(view->GetItemText(0, 2), wxS("签名2页（删除引用0个，删除块0个）"));
    EXPECT_EQ(view->GetItemText(1, 2), wxS("打不开文件"));
    // The upper left corner, the signatures turned 90°: 20 wide, 40 high.
    EXPECT_EQ(PlacedSignatures(Path("甲.dxf")), "Model QEXMARK_0 TK 256 -5 197 20 40\n"
                                                "Model QEXMARK_1 TK 256 -5 232 20 40\n"
                                                "Model QEXMARK_0 TK 256 495 197 20 40\n"
                                                "Model QEXMARK_1 TK 256 495 232 20 40\n");
    std::vector<std::string> audit;
    ASSERT_TRUE(CAcDbFixture::Ezdxf("audit", {Path("甲.dxf")}, audit));
    EXPECT_EQ(audit, (std::vector<std::string>{"甲.dxf OK 0 "}));
    EXPECT_EQ(CTestEnv::ReadFile(Path("坏.dxf")), kCorruptDrawing);
}

// 提取图纸目录 from its menu item, twice: the additional text ticked and
// unticked keeps its rectangle in the profile but stays out of the text
// catalog, which holds each frame's number and name with the code and the
// pages from 3 and goes to the desktop's opener; then the workbook, kept
// with the person's documents, whose cells openpyxl reads as the catalog.
TEST_F(SignCatalogRoadTest, CatalogFromTheMenuAsTextAndWorkbook)
{
    // Texts as a drawing of any code page keeps them: 总图, 附加 and 平面.
    // The defaults measure from the corner chosen: the number 35..0 left of
    // it, the name 100..35, both up to 10 above.
    CTestEnv::WriteFile(Path("甲.dxf"), TwoFrames({{{{355, 3}, "01"}, {{295, 3}, "\\U+603B\\U+56FE"}, {{370, 33}, "\\U+9644\\U+52A0"}},
                                                   {{{355, 3}, "02"}, {{295, 3}, "\\U+5E73\\U+9762"}}}));
    const std::string drawing = CTestEnv::ReadFile(Path("甲.dxf"));
    const std::string documents = CTestEnv::NewFolder("documents");
    ::setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
    CFakeXdgOpen opener;
    CMainFrame* frame = StartOnTheList();
    ASSERT_NE(frame, nullptr);
    CRunvaleView* view = frame->GetListView();

    EXPECT_EQ(Launch(*frame, kCatalogCommand, [](CUIPropertySheet& sheet) { FillCatalog(sheet, false); }),
              std::vector<std::wstring>{L"sheet 批量提取目录"});
    EXPECT_EQ(StoredInt(kCatalogProfile, L"AddInfo"), 0);
    EXPECT_EQ(StoredInt(kCatalogProfile, L"Position"), 1);
    for (const auto& [name, value] : {std::pair{L"SX3", L"-20"}, {L"SY3", L"30"}, {L"EX3", L"-1"}, {L"EY3", L"40"},
                                      {L"Code", L"S-"}, {L"Index", L"3"}})
        EXPECT_EQ(StoredText(kCatalogProfile, name), value) << CCodePage::Utf8(name);
    EXPECT_EQ(view->GetItemText(0, 2), wxS("提取2个"));
    EXPECT_EQ(view->GetItemText(1, 2), wxS("打不开文件"));
    std::wstring catalog, error;
    ASSERT_TRUE(CTempFolder::File(L"QUTCatalog.txt", catalog, error));
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(catalog)), Gbk(L"S-01\t总图\t3\r\nS-02\t平面\t4\r\n"));
    EXPECT_EQ(opener.WaitForArguments(), std::vector<std::string>{CFilePath::Native(catalog)});

    EXPECT_EQ(Launch(*frame, kCatalogCommand, [](CUIPropertySheet& sheet) { FillCatalog(sheet, true); }),
              std::vector<std::wstring>{L"sheet 批量提取目录"});
    EXPECT_FALSE(CScreenShot::Save(*frame, "road-catalog-list").empty());
    EXPECT_EQ(StoredInt(kCatalogProfile, L"InfoType"), 1);
    const std::vector<std::string> opened = opener.WaitForArguments();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(std::filesystem::path(opened[0]).parent_path().string(), documents);
    EXPECT_EQ(WorkbookCells(opened[0]), "sheets 第1页\n"
                                        "cell 第1页 A1 s center 0 '目     录'\n"
                                        "cell 第1页 A2 s center 0 '图号'\n"
                                        "cell 第1页 B2 s center 0 '图名'\n"
                                        "cell 第1页 C2 s center 0 '页次'\n"
                                        "cell 第1页 E2 s center 0 '图号'\n"
                                        "cell 第1页 F2 s center 0 '图名'\n"
                                        "cell 第1页 G2 s center 0 '页次'\n"
                                        "cell 第1页 A3 s center 0 'S-01'\n"
                                        "cell 第1页 B3 s left 0 '总图'\n"
                                        "cell 第1页 C3 s center 0 '3'\n"
                                        "cell 第1页 A4 s center 0 'S-02'\n"
                                        "cell 第1页 B4 s left 0 '平面'\n"
                                        "cell 第1页 C4 s center 0 '4'\n");
    EXPECT_EQ(CTestEnv::ReadFile(Path("甲.dxf")), drawing);
    EXPECT_EQ(CTestEnv::ReadFile(Path("坏.dxf")), kCorruptDrawing);

    // Without any opener the workbook is still kept, and the box saying it
    // cannot be opened is on screen above the window for the person to
    // close: nothing waits unseen.
    opener.RemoveOpener();
    std::vector<std::wstring> shown;
    std::string title, shot;
    {
        CShownForRealHook hook(shown);
        CShownOnScreen box("road-catalog-no-opener", GTK_RESPONSE_OK);
        WhenTheSheetIsShown([](CUIPropertySheet& sheet) { SheetFill::PressOK(sheet); });
        wxCommandEvent menu(wxEVT_MENU, CCommandIds::ToWx(kCatalogCommand));
        menu.SetEventObject(frame);
        frame->ProcessWindowEvent(menu);
        SheetFill::Settle(5);
        title = box.m_strTitle;
        shot = box.m_strShot;
    }
    EXPECT_EQ(title, "提取图纸目录");
    EXPECT_FALSE(shot.empty());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], L"sheet 批量提取目录");
    // The box breaks its long line where the screen's width ends it.
    std::wstring said = shown[1];
    std::erase(said, L'\n');
    EXPECT_EQ(said.rfind(L"提取图纸目录: 目录表格已保存为“" + CFilePath::FromNative(documents) + L"/", 0), 0u)
        << CCodePage::Utf8(shown[1]);
    EXPECT_NE(said.find(L"”，但无法打开：桌面没有打开这种文件的程序（xdg-open 不可用）"), std::wstring::npos)
        << CCodePage::Utf8(shown[1]);
    EXPECT_EQ(view->GetItemText(0, 2), wxS("提取2个"));
}
