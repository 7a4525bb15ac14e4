// The program's prompter on a display: its message boxes, and the continue
// question after the first plot as the system options ask for it.
#include <jobsui/CDialogPrompter.h>
#include <pages/CContinuePlotDlg.h>
#include <kit/CSystemParam.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

namespace
{
// Answers the continue dialog with code and notes the count it started from.
class ExpectContinue : public wxExpectModalBase<CContinuePlotDlg, ExpectContinue>
{
public:
    ExpectContinue(int code, int& seconds) : m_code(code), m_seconds(&seconds) {}

protected:
    int OnInvoked(CContinuePlotDlg* dialog) const override
    {
        *m_seconds = dialog->m_nSecondsLeft;
        return m_code;
    }

private:
    int m_code;
    int* m_seconds;
};

using Box = wxExpectModal<wxMessageDialog>;

class CDialogPrompterTest : public testing::Test
{
protected:
    void SetUp() override { CTestEnv::NewRegistry(); }

    CDialogPrompter m_prompter{nullptr};
};

// Shown by default, counting down PlotWait; only OK goes on.
TEST_F(CDialogPrompterTest, TheContinueQuestionCountsDownPlotWait)
{
    int seconds = 0;
    BOOL answer = FALSE;
    wxTEST_DIALOG(answer = m_prompter.ContinuePlotting(), ExpectContinue(wxID_OK, seconds));
    EXPECT_TRUE(answer);
    EXPECT_EQ(seconds, 180);
    CSystemParam().SetPlotWait(7);
    wxTEST_DIALOG(answer = m_prompter.ContinuePlotting(), ExpectContinue(wxID_CANCEL, seconds));
    EXPECT_FALSE(answer);
    EXPECT_EQ(seconds, 7);
}

// ShowPlotWaitUI 0: no question, the run goes on.
TEST_F(CDialogPrompterTest, WithoutTheOptionThereIsNoQuestion)
{
    CSystemParam().SetShowPlotWaitUI(0);
    BOOL answer = FALSE;
    {
        // Any dialog shown here fails the test.
        wxTestingModalHook hook(__FILE__, __LINE__, "ContinuePlotting");
        answer = m_prompter.ContinuePlotting();
        hook.CheckUnmetExpectations();
    }
    EXPECT_TRUE(answer);
}

TEST_F(CDialogPrompterTest, QuestionsAreYesOrNo)
{
    BOOL answer = FALSE;
    wxTEST_DIALOG(answer = m_prompter.AskYesNo(L"继续吗？", L"确认"), Box(wxYES));
    EXPECT_TRUE(answer);
    wxTEST_DIALOG(answer = m_prompter.AskYesNo(L"继续吗？", L"确认"), Box(wxNO));
    EXPECT_FALSE(answer);
    wxTEST_DIALOG(m_prompter.ShowError(L"系统未能正确检测到打印机，请稍后重新！", L"未能检测打印机"), Box(wxID_OK));
}

// The list's questions: each button its answer; closing the box cancels.
TEST_F(CDialogPrompterTest, ThreeWayQuestionsAnswerYesNoOrCancel)
{
    const struct
    {
        int button;
        int answer;
    } cases[] = {{wxYES, CJobPrompter::IDYES}, {wxNO, CJobPrompter::IDNO}, {wxCANCEL, CJobPrompter::IDCANCEL},
                 {wxID_CANCEL, CJobPrompter::IDCANCEL}};
    for (const auto& c : cases)
    {
        int answer = 0;
        wxTEST_DIALOG(answer = m_prompter.AskYesNoCancel(L"当前列表已经改变，是否需要保存", L"确认保存"), Box(c.button));
        EXPECT_EQ(answer, c.answer) << c.button;
    }
}
}
