// "批量处理信息（符号）" with the user's string list as the user sets it up:
// the symbol sheet of real widgets with the marker format and a UTF-8 list
// file chosen in its dialog, then the run over a real cadhost with the real
// plug-in, which writes the list's texts in turn per sheet.
#include "CFrameTextFixture.h"
#include "CJobHostTest.h"

#include <jobs/CAppParam.h>
#include <jobs/CFrameSymbolJob.h>
#include <jobsui/CFrameSymbolSheet.h>
#include <base/CTempFolder.h>
#include <pages/CUserStringDlg.h>
#include <kit/CQEXIconFileDlg.h>
#include <kit/CUIPropertySheet.h>

#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/utils.h>

#include <sstream>

namespace
{
// Lets wxTEST_DIALOG answer the modal CUserStringDlg through a supplied function, whose result
// becomes the dialog's modal return code.
class CExpectUserStrings : public wxExpectModalBase<CUserStringDlg, CExpectUserStrings>
{
public:
    explicit CExpectUserStrings(std::function<int(CUserStringDlg&)> answer) : m_answer(std::move(answer)) {}

protected:
    int OnInvoked(CUserStringDlg* dialog) const override { return m_answer(*dialog); }

private:
    std::function<int(CUserStringDlg&)> m_answer;
};

class FrameSymbolHostTest : public CJobHostTest
{
protected:
    void TearDown() override
    {
        // Clears the file dialog's canned answer, which captures test locals by reference, before
        // any later test can reach it.
        CQEXIconFileDlg::SetTestAnswer(nullptr);
        CJobHostTest::TearDown();
    }

    std::string Texts(const std::wstring& name) const
    {
        const std::string output = CTestEnv::CommandOutput("/usr/bin/python3 '" + CFrameTextFixture::Script() + "' '" +
                                                           CFilePath::Native(Path(name)) + "' 2>&1");
        std::vector<std::string> lines;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        // The script's first output line must be the audit result with zero errors. An empty
        // output compares as "" instead of indexing an empty vector.
        EXPECT_EQ(lines.empty() ? "" : lines[0], "AUDIT 0");
        return CFrameTextFixture::Texts(lines);
    }
};
}

TEST_F(FrameSymbolHostTest, TheUsersListIsWrittenPerSheet)
{
    for (const auto& [name, frames] : {std::pair{L"three.dxf", 3}, std::pair{L"two.dxf", 2}})
    {
        Write(name, CFrameTextFixture::FrameDrawing(std::vector<std::string>(frames, "")));
        m_files.emplace_back(m_strFolder, name);
    }
    CFrameTextFixture::WriteProfile("QUT_CLTFXX", {{"XS", "-100"}, {"YS", "5"}, {"XE", "-5"}, {"YE", "40"}});
    const std::wstring list = Path(L"list.txt");
    // Three lines of UTF-8 text, the middle one padded with two spaces on each side. The padding
    // is absent from the stored list checked below, so it is trimmed.
    Write(L"list.txt", "\xE7\x94\xB2\n  \xE4\xB9\x99  \n\xE4\xB8\x99\n");
    CQEXIconFileDlg::SetTestAnswer([&](CQEXIconFileDlg&, wxArrayString& paths) {
        paths.Add(wxString(list));
        return wxID_OK;
    });
    wxString caption;
    CFrameSymbolSheet sheet;
    sheet.GetSheet().SetDriver([&](CUIPropertySheet& shown) {
        ASSERT_TRUE(shown.SelectPage(1));
        auto* format = static_cast<wxComboBox*>(sheet.GetInfoPage().GetPageWindow()->FindWindow(200));
        // SetSelection raises no event, so the combobox change is sent by hand for the page to
        // react to the new format.
        format->SetSelection(1);
        wxCommandEvent chosen(wxEVT_COMBOBOX, 200);
        chosen.SetEventObject(format);
        format->GetEventHandler()->ProcessEvent(chosen);
        // Radio SetValue fires no handler either, so the source and file-choice handlers are
        // called directly. The choice goes through the canned file dialog, and the caption is read
        // before OK closes the dialog.
        auto answer = [&](CUserStringDlg& dialog) {
            static_cast<wxRadioButton*>(dialog.FindWindow(CUserStringDlg::IDC_FROM_FILE))->SetValue(true);
            dialog.OnSourceFile();
            dialog.OnChooseFile();
            caption = static_cast<wxStaticText*>(dialog.FindWindow(CUserStringDlg::IDC_CAPTION))->GetLabel();
            wxCommandEvent ok;
            dialog.OnOK(ok);
            return dialog.GetReturnCode();
        };
        // The string dialog appears modally while OK is being pressed, so it is answered inside
        // that call.
        wxTEST_DIALOG(EXPECT_TRUE(shown.PressOK()), CExpectUserStrings(answer));
    });
    CFrameSymbolJob job;
    Lend(job);
    job.m_pSheet = &sheet;
    ASSERT_TRUE(job.Run());
    EXPECT_EQ(caption, wxS("文本预览（共有3个，空文本0个，预览前3个）"));
    std::string gbk;
    // The texts are kept in a temporary file as GBK, each followed by * and CRLF.
    ASSERT_TRUE(CCodePage::ToGbk(L"甲*\r\n乙*\r\n丙*\r\n", gbk));
    std::wstring file;
    ASSERT_TRUE(CTempFolder::File(L"QUTString.txt", file, file));
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(file)), gbk);
    // The fixture's drawings name no code page, so their texts hold the
    // escapes of 甲, 乙 and 丙.
    EXPECT_EQ(Texts(L"three.dxf"), "Model:\\U+7532 Model:\\U+4E59 Model:\\U+4E19");
    // Each drawing starts again from the first text, so the two-frame drawing gets only the first
    // two.
    EXPECT_EQ(Texts(L"two.dxf"), "Model:\\U+7532 Model:\\U+4E59");
    CAppParam profile;
    profile.SetCommandName(kFrameSymbolProfile.Key());
    std::wstring format;
    profile.ReadString(L"FrameInfo", format, L"-");
    // The profile keeps the format's label, not the texts entered for it.
    EXPECT_EQ(format, L"[用户定义，确定后输入]");
    int cycle = -1;
    profile.ReadInt(L"NextType", cycle, -1);
    EXPECT_EQ(cycle, 0);
}
