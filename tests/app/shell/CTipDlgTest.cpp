// The tip of the day on a display: it starts at TipIndex, "下一条" walks the
// tips in turn and wraps, the index of the next tip is kept whatever closes
// it, and only "关闭" stores the start-up check.
#include <shell/CTipDlg.h>
#include <shell/CTipFile.h>
#include "CScreenShot.h"
#include "COwnState.h"
#include "CTestEnv.h"

#include <archive/CArchive.h>
#include <base/CFilePath.h>
#include <shared/CProductKey.h>
#include <kit/CSystemParam.h>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <string>

namespace
{
class TipDlgTest : public testing::Test
{
protected:
    // An installation folder whose Tip.dat holds tips 1 to 5 and a record 0.
    void InstallTips()
    {
        CArchive archive;
        archive.WriteInt(5);
        for (int i = 1; i <= 5; ++i)
        {
            archive.WriteInt(i);
            archive.WriteString(L"第" + std::to_wstring(i) + L"条提示", false);
        }
        archive.WriteInt(0);
        const std::string folder = CTestEnv::NewFolder("install");
        CTestEnv::WriteFile(folder + "/Tip.dat", archive.GetBytes());
        SetLocation(folder);
    }
    static void SetLocation(const std::string& folder)
    {
        const std::wstring location = CFilePath::FromNative(folder);
        ASSERT_TRUE(CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, CProductKey::ProductKey(), L"Location",
                                                 CQEXRegeditBase::TypeString, &location, TRUE));
    }
    // The text as it shows, without the breaks that fit it to its width.
    static wxString Shown(CTipDlg& dialog)
    {
        wxString label = static_cast<wxStaticText*>(dialog.FindWindow(CTipDlg::IDC_TIP_TEXT))->GetLabel();
        label.Replace(wxS("\n"), wxEmptyString);
        return label;
    }
    void Click(CTipDlg& dialog, int id)
    {
        const wxRect button = dialog.FindWindow(id)->GetScreenRect();
        m_mouse.MouseMove(button.GetLeft() + button.width / 2, button.GetTop() + button.height / 2);
        CScreenShot::Settle(3);
        m_mouse.MouseClick();
        CScreenShot::Settle(10);
    }

    COwnState m_state;
    CSystemParam m_param;
    wxUIActionSimulator m_mouse;
};
}

TEST_F(TipDlgTest, NextWalksTheTipsAndWrapsAndTheIndexIsKept)
{
    InstallTips();
    m_param.SetTipIndex(3);
    {
        CTipDlg dialog;
        ASSERT_TRUE(dialog.Create(nullptr));
        dialog.Show();
        CScreenShot::Settle();
        EXPECT_EQ(dialog.GetTipCount(), 5);
        EXPECT_EQ(Shown(dialog), wxS("    第3条提示"));
        for (const wxString expected : {wxS("    第4条提示"), wxS("    第5条提示"), wxS("    第1条提示")})
        {
            Click(dialog, CTipDlg::IDC_NEXT_TIP);
            EXPECT_EQ(Shown(dialog), expected);
        }
        // Esc cancels, though no button is Cancel: it closes without the
        // check, but the place is kept.
        static_cast<wxCheckBox*>(dialog.FindWindow(CTipDlg::IDC_STARTUP))->SetValue(false);
        m_mouse.Char(WXK_ESCAPE);
        CScreenShot::Settle(10);
        EXPECT_FALSE(dialog.IsShown());
        EXPECT_EQ(dialog.GetReturnCode(), wxID_CANCEL);
    }
    EXPECT_EQ(m_param.GetTipIndex(), 2);
    EXPECT_EQ(m_param.GetStartupTip(), 1);
}

// A tip of a hundred thousand characters would be laid out one character at
// a time before the dialog shows: it shows cut to what the box can hold.
TEST_F(TipDlgTest, AHugeTipIsCutBeforeItIsLaidOut)
{
    CArchive archive;
    archive.WriteInt(1);
    archive.WriteInt(1);
    archive.WriteString(std::wstring(100000, L'长'), false);
    const std::string folder = CTestEnv::NewFolder("huge-tip");
    CTestEnv::WriteFile(folder + "/Tip.dat", archive.GetBytes());
    SetLocation(folder);
    m_param.SetTipIndex(1);
    CTipDlg dialog;
    ASSERT_TRUE(dialog.Create(nullptr));
    EXPECT_EQ(Shown(dialog), wxS("    ") + wxString(std::wstring(CTipFile::MaxTipLength - 1, L'长') + L"…"));
}

TEST_F(TipDlgTest, CloseStoresTheStartupCheck)
{
    InstallTips();
    m_param.SetTipIndex(9);   // past the count: tip 1
    m_param.SetStartupTip(1);
    {
        CTipDlg dialog;
        ASSERT_TRUE(dialog.Create(nullptr));
        dialog.Show();
        CScreenShot::Settle();
        EXPECT_EQ(Shown(dialog), wxS("    第1条提示"));
        Click(dialog, CTipDlg::IDC_STARTUP);
        Click(dialog, wxID_OK);
        EXPECT_FALSE(dialog.IsShown());
        EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    }
    EXPECT_EQ(m_param.GetStartupTip(), 0);
    EXPECT_EQ(m_param.GetTipIndex(), 2);
}

TEST_F(TipDlgTest, WithoutTheTipFileTheDefaultTipStays)
{
    for (const bool located : {false, true})
    {
        if (located)
            SetLocation(CTestEnv::NewFolder("empty-install"));
        m_param.SetTipIndex(4);
        {
            CTipDlg dialog;
            ASSERT_TRUE(dialog.Create(nullptr));
            dialog.Show();
            CScreenShot::Settle();
            EXPECT_EQ(dialog.GetTipCount(), 0);
            EXPECT_EQ(Shown(dialog), wxString(CTipDlg::DefaultTip));
            Click(dialog, CTipDlg::IDC_NEXT_TIP);
            EXPECT_EQ(Shown(dialog), wxString(CTipDlg::DefaultTip));
        }
        EXPECT_EQ(m_param.GetTipIndex(), 4);
    }
}

TEST_F(TipDlgTest, TheProgramsTipsShowInTheDialog)
{
    SetLocation(CFilePath::Native(CFilePath::GetFolder(CFilePath::FromNative(RUNVALE_TIP_FILE))));
    m_param.SetTipIndex(1);
    CTipDlg dialog;
    ASSERT_TRUE(dialog.Create(nullptr));
    EXPECT_EQ(dialog.GetTitle(), wxS("日积月累"));
    EXPECT_EQ(dialog.FindWindow(CTipDlg::IDC_NEXT_TIP)->GetLabel(), wxS("下一条"));
    EXPECT_EQ(dialog.FindWindow(wxID_OK)->GetLabel(), wxS("关闭"));
    EXPECT_EQ(dialog.FindWindow(CTipDlg::IDC_STARTUP)->GetLabel(), wxS("启动时显示"));
    dialog.Show();
    CScreenShot::Settle(20);
    EXPECT_GE(dialog.GetTipCount(), 10);
    EXPECT_TRUE(Shown(dialog).StartsWith(wxS("    列表文件"))) << Shown(dialog).utf8_string();
    EXPECT_EQ(wxString(dialog.GetTipText()), Shown(dialog));
    // Every line fits the text's width.
    const wxWindow* text = dialog.FindWindow(CTipDlg::IDC_TIP_TEXT);
    EXPECT_LE(text->GetTextExtent(static_cast<const wxStaticText*>(text)->GetLabel().BeforeFirst('\n')).GetWidth(),
              text->GetSize().GetWidth());
    // Every tip is wrapped as Chinese is: no row starts with closing
    // punctuation, and a Latin word ("runvale-reg") stays on one row.
    for (int i = 0; i < dialog.GetTipCount(); ++i)
    {
        const wxString label = static_cast<const wxStaticText*>(text)->GetLabel();
        for (const wxString& row : wxSplit(label, '\n', 0))
        {
            EXPECT_EQ(wxString(wxS("，。、；：？！）”")).Find(row[0]), wxNOT_FOUND) << label.utf8_string();
            EXPECT_LE(text->GetTextExtent(row).GetWidth(), text->GetSize().GetWidth()) << row.utf8_string();
        }
        if (Shown(dialog).Contains(wxS("runvale-reg")))
        {
            EXPECT_TRUE(label.Contains(wxS("runvale-reg"))) << label.utf8_string();
        }
        if (i == 1)
            CScreenShot::Save(dialog, "tip-dialog-second");
        Click(dialog, CTipDlg::IDC_NEXT_TIP);
    }
    const std::string png = CScreenShot::Save(dialog, "tip-dialog");
    // The heading's frame is white beside the bulb, and the bulb is drawn.
    const wxPoint frame = dialog.FindWindow(CTipDlg::IDC_TIP_FRAME)->GetScreenPosition() - dialog.GetScreenPosition();
    const std::string probe = CScreenShot::Probe(
        png, "x, y = " + std::to_string(frame.x) + ", " + std::to_string(frame.y) +
                 "\nprint(sum(1 for i in range(4, 36) for j in range(4, 50) if im.getpixel((x + i, y + j))[2] < 120))");
    EXPECT_GT(std::stoi(probe), 50) << png;
}
