// The installed program as the README shows it: a fresh install into a
// scratch home, as scripts/run makes it, then cadhost found on PATH plots a
// drawing to PDF with PDF.pc3, and QUIT asks about the changed drawing.
#include "CAcDbFixture.h"
#include "CHostRun.h"
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
namespace fs = std::filesystem;

std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

TEST(HostInstallTest, TheInstalledCommandOnPathPlotsAPdfAsTheReadmeShows)
{
    CTestEnv::NewRegistry();
    const std::string home = CTestEnv::NewFolder("home");
    const std::string drawings = CTestEnv::NewFolder("drawings");
    CAcDbFixture::Drawing drawing;
    drawing.model = CAcDbFixture::Line(0, 0, 100, 50);
    const std::string source = CAcDbFixture::R2000(drawing);
    CTestEnv::WriteFile(drawings + "/plan.dxf", source);
    // The README's -PLOT input, then QUIT; the input then ends.
    const std::string input = "-PLOT\nN\n\n\nPDF.pc3\nY\nplan.pdf\nN\nY\nQUIT\n";
    const std::string script = "export HOME=" + Quoted(home) + "; export PATH=\"$HOME/.local/bin:$PATH\"; " +
                               Quoted(RUNVALE_SOURCE_DIR "/scripts/install") + " " + Quoted(RUNVALE_BINARY_DIR) +
                               " \"$HOME/.local\" </dev/null || exit 9; echo \"FOUND $(command -v cadhost)\"; "
                               "exec cadhost plan.dxf";
    std::string output;
    int code = -1;
    ASSERT_TRUE(CHostRun::Run({"/bin/sh", "-c", script}, input, output, code, 300, drawings)) << output;
    ASSERT_EQ(code, 0) << output;
    EXPECT_NE(output.find("FOUND " + home + "/.local/bin/cadhost"), std::string::npos) << output;
    EXPECT_NE(output.find("已打印到"), std::string::npos) << output;
    EXPECT_EQ(CTestEnv::ReadFile(drawings + "/plan.pdf").rfind("%PDF-", 0), 0u) << output;
    EXPECT_NE(output.find("是否保存对“plan.dxf”的修改?"), std::string::npos) << output;
    EXPECT_EQ(CTestEnv::ReadFile(drawings + "/plan.dxf"), source);

    // One program: the command is a link to the one beside its support folder.
    const fs::path command = home + "/.local/bin/cadhost";
    const fs::path program = home + "/.local/lib/runvale/cadhost";
    EXPECT_TRUE(fs::is_symlink(command));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(program)));
    EXPECT_EQ(fs::canonical(command), fs::canonical(program));
    EXPECT_TRUE(fs::exists(home + "/.local/lib/runvale/support/plotters/PDF.pc3"));
    EXPECT_TRUE(fs::exists(home + "/.local/lib/runvale/Runvale2007.arx"));
}
}
