// The two sheet-information operations from the program's 操作 menu: the
// sheet of real widgets filled as a person does, its dialogs answered, then
// the run over drawings of frames on the program's own host with the built
// plug-in; what the rows, the profile, the plug-in's list file and ezdxf
// show after.
#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <base/CTempFolder.h>
#include <pages/CCommonExprDlg.h>
#include <pages/CFrameInfoPageRules.h>
#include <pages/CStringSequenceDlg.h>
#include <pages/CTextPageRules.h>
#include <pages/CUserStringDlg.h>
#include <shared/FrameFormulaProfile.h>
#include <shared/FrameSymbolProfile.h>
#include <registry/CClipStore.h>
#include <kit/CClipboardText.h>
#include <kit/CInfoBar.h>
#include <shell/CMainFrame.h>
#include <kit/CQEXIconFileDlg.h>
#include <list/CRunvaleView.h>
#include "CFrameTextFixture.h"
#include "CScreenShot.h"
#include "CSheetFill.h"
#include "CTestEnv.h"
#include "RunvaleAppFixture.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using R = CFrameInfoPageRules;

constexpr UINT kSymbolMenu = 32816;
constexpr UINT kFormulaMenu = 32868;
constexpr const char* kBroken = "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n";
constexpr double kFramePitch = 500;   // CFrameTextFixture's frames, in a row

// A dialog shown from a click, which the test's hand made inside a yield
// (so wxWidgets yields no more): GTK's own events run until the window
// manager has placed it and it has painted.
void PaintNested(wxWindow& dialog)
{
    wxPoint last(-1, -1);
    for (int round = 0, still = 0; round < 300 && (still < 10 || round < 20); ++round)
    {
        while (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
        wxMilliSleep(10);
        const wxPoint now = dialog.GetScreenPosition();
        still = now == last && now != wxPoint() ? still + 1 : 0;
        last = now;
    }
}

// A dialog the sheet shows modally, shown for the picture and answered by
// step.
template <class Dialog>
class CExpectInfoDialog : public wxExpectModalBase<Dialog, CExpectInfoDialog<Dialog>>
{
public:
    explicit CExpectInfoDialog(std::function<int(Dialog&)> step) : m_step(std::move(step)) {}

protected:
    int OnInvoked(Dialog* dialog) const override
    {
        dialog->Show();
        PaintNested(*dialog);
        const int answer = m_step(*dialog);
        dialog->Hide();
        return answer;
    }

private:
    std::function<int(Dialog&)> m_step;
};

// "确认替换" answered; its text noted.
class CExpectReplaceBox : public wxExpectModal<wxMessageDialog>
{
public:
    CExpectReplaceBox(std::wstring& seen, int answer) : wxExpectModal<wxMessageDialog>(answer), m_seen(seen) {}

protected:
    int OnInvoked(wxMessageDialog* box) const override
    {
        m_seen = box->GetTitle().ToStdWstring() + L": " + box->GetMessage().ToStdWstring();
        return m_id;
    }

private:
    std::wstring& m_seen;
};

std::vector<wxString> Preview(wxDialog& dialog)
{
    std::vector<wxString> shown;
    auto* preview = static_cast<wxListBox*>(dialog.FindWindow(CStringListDlg::IDC_PREVIEW));
    for (unsigned i = 0; preview && i < preview->GetCount(); ++i)
        shown.push_back(preview->GetString(i));
    return shown;
}

// The region 100 to 5 left of a frame's lower right corner, 5 to 40 above
// it, typed on the information page, where the fixture's frames want it;
// the text's point inside it on "文本参数", so the run asks nothing more.
const std::pair<const wchar_t*, const wchar_t*> kTyped[] = {
    {L"XS", L"-100"}, {L"YS", L"5"}, {L"XE", L"-5"}, {L"YE", L"40"}, {L"AX", L"-50"}, {L"AY", L"20"}};

void TypeRegion(CUIPropertySheet& sheet)
{
    const int ids[] = {R::IDC_XS, R::IDC_YS, R::IDC_XE, R::IDC_YE, CTextPageRules::IDC_AX, CTextPageRules::IDC_AY};
    for (size_t i = 0; i < std::size(ids); ++i)
        SheetFill::Type(SheetFill::OnTab(sheet, i < 4 ? 1 : 2, ids[i]), kTyped[i].second);
    SheetFill::OnTab(sheet, 1, R::IDC_INFO);
}

// The drawing's texts as ezdxf reads them, "string@frame" with the frame
// whose information region holds the text's point ("?" for none); the
// drawing audited clean first.
std::vector<std::string> TextsInRegions(const std::string& path)
{
    const std::string output =
        CTestEnv::CommandOutput("/usr/bin/python3 '" + CFrameTextFixture::Script() + "' '" + path + "' 2>&1");
    std::istringstream in(output);
    std::vector<std::string> texts;
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "AUDIT 0") << output;
    while (std::getline(in, line))
    {
        if (line.rfind("TEXT|", 0) != 0)
            continue;
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, '|');)
            fields.push_back(field);
        double x = 0, y = 0;
        std::sscanf(fields.at(4).c_str(), "%lf,%lf", &x, &y);
        const int frame = static_cast<int>(x / kFramePitch);
        const double right = frame * kFramePitch + 385;
        const bool inside = x >= right - 100 && x <= right - 5 && y >= 5 && y <= 40;
        texts.push_back(fields[2] + "@" + (inside ? std::to_string(frame) : "?"));
    }
    return texts;
}

// As the plug-in writes a text into a drawing that names no code page.
std::string Escaped(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text)
    {
        char code[16];
        if (c < 0x80)
            out += static_cast<char>(c);
        else
        {
            std::snprintf(code, sizeof code, "\\U+%04X", static_cast<unsigned>(c));
            out += code;
        }
    }
    return out;
}

class InfoRoadTest : public RunvaleRoadTest
{
protected:
    void TearDown() override
    {
        CQEXIconFileDlg::SetTestAnswer(nullptr);
        RunvaleRoadTest::TearDown();
    }

    // 三.dxf of three frames, 二.dxf of two and 坏.dxf broken, in a list
    // the program starts with.
    void StartOnFrames()
    {
        m_strFolder = CTestEnv::NewFolder("drawings");
        CTestEnv::WriteFile(m_strFolder + "/三.dxf", CFrameTextFixture::FrameDrawing({"", "", ""}));
        CTestEnv::WriteFile(m_strFolder + "/二.dxf", CFrameTextFixture::FrameDrawing({"", ""}));
        CTestEnv::WriteFile(m_strFolder + "/坏.dxf", kBroken);
        std::string list;
        for (const char* name : {"三.dxf", "二.dxf", "坏.dxf"})
        {
            std::string line;
            ASSERT_TRUE(CCodePage::ToGbk(CFilePath::FromNative(name), line));
            list += line + "\r\n";
        }
        CTestEnv::WriteFile(m_strFolder + "/图纸.mop", list);
        ASSERT_TRUE(Start({CFilePath::FromNative(m_strFolder + "/图纸.mop"), L"/Embedding"}));
        ASSERT_EQ(App().GetMainFrame()->GetListView()->GetItemCount(), 3);
    }

    static std::string ListFile()
    {
        std::wstring path, error;
        EXPECT_TRUE(CTempFolder::File(L"QUTString.txt", path, error)) << CCodePage::Utf8(error);
        return CFilePath::Native(path);
    }

    // The rows after the run: the two drawings worked, the broken one not
    // opened and byte-identical.
    void ExpectRows(const std::string& shot)
    {
        CRunvaleView* view = App().GetMainFrame()->GetListView();
        EXPECT_EQ(view->GetItemText(0, 2), wxS("共3页，处理3个"));
        EXPECT_EQ(view->GetItemText(1, 2), wxS("共2页，处理2个"));
        EXPECT_EQ(view->GetItemText(2, 2), wxS("打不开文件"));
        EXPECT_EQ(CTestEnv::ReadFile(m_strFolder + "/坏.dxf"), kBroken);
        EXPECT_TRUE(App().GetMainFrame()->GetInfoBar()->GetText().StartsWith(
            wxS("第三步：批处理完成，执行图框处理文件有2个，共5页幅图，处理5页")))
            << App().GetMainFrame()->GetInfoBar()->GetText().utf8_str().data();
        CScreenShot::Save(*App().GetMainFrame(), shot);
    }

    static std::vector<std::wstring> Asked(const wchar_t* title)
    {
        return {L"确认继续: 图幅信息处理命令将对列表中的图形文件进行不可逆的操作，强烈建议处理前备份\n现在是否继续运行命令？",
                std::wstring(L"sheet ") + title};
    }

    std::string m_strFolder;
};
}

// 符号表达式 with the user's string list: the marker chosen, OK asks for the
// list, a UTF-8 file taken in turn per sheet where the profile had per
// file; the list file holds it in GBK, the frames of both drawings its
// texts in turn, the profile what was typed.
TEST_F(InfoRoadTest, SymbolsWriteTheUsersListPerSheet)
{
    CFrameTextFixture::WriteProfile("QUT_CLTFXX", {{"NextType", "1"}});
    StartOnFrames();
    const std::string source = m_strFolder + "/list.txt";
    CTestEnv::WriteFile(source, "\xE7\x94\xB2\n  \xE4\xB9\x99  \n\xE4\xB8\x99\n");
    CQEXIconFileDlg::SetTestAnswer([&](CQEXIconFileDlg&, wxArrayString& paths) {
        paths.Add(wxString::FromUTF8(source));
        return wxID_OK;
    });
    wxString caption;
    std::vector<wxString> preview;
    bool openedPerFile = false;
    const auto boxes = Launch(*App().GetMainFrame(), kSymbolMenu, [&](CUIPropertySheet& sheet) {
        TypeRegion(sheet);
        auto* format = static_cast<wxComboBox*>(SheetFill::OnTab(sheet, 1, R::IDC_INFO));
        ASSERT_NE(format, nullptr);
        EXPECT_EQ(format->GetString(1), wxString(R::kMarker));
        format->SetSelection(1);
        wxCommandEvent chosen(wxEVT_COMBOBOX, R::IDC_INFO);
        chosen.SetEventObject(format);
        format->GetEventHandler()->ProcessEvent(chosen);
        SheetFill::Settle();
        CScreenShot::Save(sheet, "InfoRoad-symbol-sheet");
        auto answer = [&](CUserStringDlg& dialog) {
            openedPerFile = static_cast<wxRadioButton*>(dialog.FindWindow(CUserStringDlg::IDC_PER_FILE))->GetValue();
            static_cast<wxRadioButton*>(dialog.FindWindow(CUserStringDlg::IDC_FROM_FILE))->SetValue(true);
            dialog.OnSourceFile();
            dialog.OnChooseFile();
            static_cast<wxRadioButton*>(dialog.FindWindow(CUserStringDlg::IDC_PER_SHEET))->SetValue(true);
            PaintNested(dialog);
            caption = static_cast<wxStaticText*>(dialog.FindWindow(CUserStringDlg::IDC_CAPTION))->GetLabel();
            preview = Preview(dialog);
            CScreenShot::Save(dialog, "InfoRoad-user-strings");
            wxCommandEvent ok;
            dialog.OnOK(ok);
            return dialog.GetReturnCode();
        };
        wxTEST_DIALOG(SheetFill::PressOK(sheet), CExpectInfoDialog<CUserStringDlg>(answer));
    });
    EXPECT_EQ(boxes, Asked(L"批量处理信息（符号）"));
    EXPECT_TRUE(openedPerFile);
    EXPECT_EQ(caption, wxS("文本预览（共有3个，空文本0个，预览前3个）"));
    EXPECT_EQ(preview, (std::vector<wxString>{wxS("甲"), wxS("乙"), wxS("丙")}));

    std::string gbk;
    ASSERT_TRUE(CCodePage::ToGbk(L"甲*\r\n乙*\r\n丙*\r\n", gbk));
    EXPECT_EQ(CTestEnv::ReadFile(ListFile()), gbk);
    ExpectRows("InfoRoad-symbol-list");
    const std::string a = Escaped(L"甲"), b = Escaped(L"乙"), c = Escaped(L"丙");
    EXPECT_EQ(TextsInRegions(m_strFolder + "/三.dxf"), (std::vector<std::string>{a + "@0", b + "@1", c + "@2"}));
    EXPECT_EQ(TextsInRegions(m_strFolder + "/二.dxf"), (std::vector<std::string>{a + "@0", b + "@1"}));
    EXPECT_EQ(StoredText(kFrameSymbolProfile, L"FrameInfo"), R::kMarker);
    EXPECT_EQ(StoredInt(kFrameSymbolProfile, L"NextType"), 0);
    for (const auto& [name, value] : kTyped)
        EXPECT_EQ(StoredText(kFrameSymbolProfile, name), value) << CCodePage::Utf8(name);
}

// 公式表达式: the viewer shows the clipboard cut at CR LF and at LF alone and
// writes no list file; the examples open on "常量1", "分页码4" replaces an
// empty formula at once and a written one only after Yes; the run numbers
// each drawing's frames.
TEST_F(InfoRoadTest, TheFormulaTakesAnExampleAndNumbersThePages)
{
    StartOnFrames();
    const std::string listFile = ListFile();
    CTestEnv::WriteFile(listFile, "old*\r\n");
    const std::wstring page4 = L"\"第\"&FilePageIndex()&\"页 共\"&FilePageCount()&\"页\"";
    std::vector<std::vector<wxString>> viewed;
    std::vector<std::wstring> replaceBoxes;
    std::vector<std::wstring> formulas;
    const auto boxes = Launch(*App().GetMainFrame(), kFormulaMenu, [&](CUIPropertySheet& sheet) {
        TypeRegion(sheet);
        // CR LF as the host's copy keeps it in the shared store; LF alone as
        // a desktop program's copy (GTK hands on CR LF as LF).
        const std::pair<std::function<bool()>, const char*> copies[] = {
            {[] { return CClipStore::SetText(L"a\r\nb") == ERROR_SUCCESS; }, "crlf"},
            {[] { return CClipboardText::SetClipboardText(L"c\nd") == TRUE; }, "lf"}};
        for (const auto& [copy, shot] : copies)
        {
            ASSERT_TRUE(copy());
            SheetFill::Settle();
            wxTEST_DIALOG(SheetFill::Click(SheetFill::OnTab(sheet, 1, R::IDC_VIEW)),
                          CExpectInfoDialog<CStringSequenceDlg>([&](CStringSequenceDlg& viewer) {
                              viewed.push_back(Preview(viewer));
                              CScreenShot::Save(viewer, std::string("InfoRoad-string-sequence-") + shot);
                              return wxID_OK;
                          }));
        }
        auto* edit = static_cast<wxTextCtrl*>(SheetFill::OnTab(sheet, 1, R::IDC_INFO));
        ASSERT_NE(edit, nullptr);
        const auto example = [&](const wxString& name) {
            return CExpectInfoDialog<CCommonExprDlg>([name](CCommonExprDlg& dialog) {
                auto* names = static_cast<wxListBox*>(dialog.FindWindow(CCommonExprDlg::IDC_NAMES));
                EXPECT_EQ(names->GetStringSelection(), wxS("常量1"));
                EXPECT_EQ(static_cast<wxTextCtrl*>(dialog.FindWindow(CCommonExprDlg::IDC_EXPRESSION))->GetValue(),
                          wxS("\"abc\""));
                CScreenShot::Save(dialog, "InfoRoad-common-expressions");
                names->SetStringSelection(name);
                dialog.OnSelchangeExpr();
                PaintNested(dialog);
                CScreenShot::Save(dialog, "InfoRoad-common-expressions-" + std::string(name.utf8_str()));
                return wxID_OK;
            });
        };
        wxWindow* common = SheetFill::OnTab(sheet, 1, R::IDC_COMMON);
        SheetFill::Type(edit, wxEmptyString);
        wxTEST_DIALOG(SheetFill::Click(common), example(wxS("分页码4")));
        formulas.push_back(edit->GetValue().ToStdWstring());
        for (int answer : {wxID_NO, wxID_YES})
        {
            SheetFill::Type(edit, wxS("1+2"));
            std::wstring seen;
            wxTEST_DIALOG(SheetFill::Click(common), example(wxS("分页码4")), CExpectReplaceBox(seen, answer));
            replaceBoxes.push_back(seen);
            formulas.push_back(edit->GetValue().ToStdWstring());
        }
        CScreenShot::Save(sheet, "InfoRoad-formula-sheet");
        SheetFill::PressOK(sheet);
    });
    EXPECT_EQ(boxes, Asked(L"批量处理信息（表达式）"));
    EXPECT_EQ(viewed, (std::vector<std::vector<wxString>>{{wxS("a"), wxS("b")}, {wxS("c"), wxS("d")}}));
    EXPECT_EQ(formulas, (std::vector<std::wstring>{page4, L"1+2", page4}));
    EXPECT_EQ(replaceBoxes, std::vector<std::wstring>(2, L"确认替换: 确实需要用所选择的表达式替换当前表达式吗？"));
    EXPECT_EQ(CTestEnv::ReadFile(listFile), "old*\r\n");

    ExpectRows("InfoRoad-formula-list");
    std::vector<std::string> three, two;
    for (int page = 1; page <= 3; ++page)
        three.push_back(Escaped(L"第" + std::to_wstring(page) + L"页 共3页") + "@" + std::to_string(page - 1));
    for (int page = 1; page <= 2; ++page)
        two.push_back(Escaped(L"第" + std::to_wstring(page) + L"页 共2页") + "@" + std::to_string(page - 1));
    EXPECT_EQ(TextsInRegions(m_strFolder + "/三.dxf"), three);
    EXPECT_EQ(TextsInRegions(m_strFolder + "/二.dxf"), two);
    EXPECT_EQ(StoredText(kFrameFormulaProfile, L"FrameInfo"), page4);
    for (const auto& [name, value] : kTyped)
        EXPECT_EQ(StoredText(kFrameFormulaProfile, name), value) << CCodePage::Utf8(name);
}
