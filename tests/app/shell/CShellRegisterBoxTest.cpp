// A registration the settings ask for that fails is told in a box.
#include <shell/CShellRegister.h>

#include "CTestEnv.h"

#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <cstdlib>

namespace
{
// Answers the expected message box with OK after checking that its text begins with the
// registration failure heading.
class CFailureBox : public wxExpectModal<wxMessageDialog>
{
public:
    CFailureBox() : wxExpectModal<wxMessageDialog>(wxID_OK) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        EXPECT_TRUE(dialog->GetMessage().StartsWith(wxS("无法关联mop文件：程序路径含有“%”")));
        return wxID_OK;
    }
};
}

TEST(CShellRegisterBoxTest, AFailedRegistrationIsToldInABox)
{
    const std::string dir = CTestEnv::NewFolder("xdg");
    ::setenv("XDG_DATA_HOME", (dir + "/data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
    CShellRegister shell;
    shell.SetProgram(dir + "/100%/runvale");
    BOOL done = TRUE;
    // wxTEST_DIALOG fails unless this box is shown while Apply runs; the % in the program path
    // makes registration fail, so Apply returns FALSE.
    wxTEST_DIALOG(done = shell.Apply(TRUE, FALSE, nullptr), CFailureBox());
    EXPECT_FALSE(done);
}
