#include "CHostRun.h"
#include "CTestEnv.h"

#include <gtest/gtest.h>

namespace
{
class HostConsoleTest : public ::testing::Test
{
protected:
    void SetUp() override { CTestEnv::NewRegistry(); }

    static std::string Host(const std::vector<std::string>& args, const std::string& input, int expectedCode = 0)
    {
        std::vector<std::string> all = {CADHOST};
        all.insert(all.end(), args.begin(), args.end());
        std::string output;
        int code = -1;
        EXPECT_TRUE(CHostRun::Run(all, input, output, code)) << output;
        EXPECT_EQ(code, expectedCode) << output;
        return output;
    }
};

TEST_F(HostConsoleTest, ThePlugInMarksTheTitleWhileItIsLoaded)
{
    std::string arx = RUNVALE2007;
    std::string out = Host({}, "(ARXLOAD \"" + arx + "\")\nARXUNLOAD\nRunvale2007.arx\n");
    size_t marked = out.find("窗口标题：AutoCAD（紫檀木批量处理中）");
    size_t restored = out.find("窗口标题：AutoCAD 2007\n", marked);
    EXPECT_NE(marked, std::string::npos) << out;
    EXPECT_NE(restored, std::string::npos) << out;
    EXPECT_NE(out.find("Runvale2007.arx 已卸载。"), std::string::npos) << out;
}

TEST_F(HostConsoleTest, QuitEndsTheHostAndTheEndOfInputDoesToo)
{
    std::string out = Host({}, "(princ \"one\")\nQUIT\n(princ \"two\")\n");
    EXPECT_NE(out.find("one"), std::string::npos) << out;
    EXPECT_EQ(out.find("two"), std::string::npos) << out;
    EXPECT_NE(Host({}, "(princ \"last\")").find("last"), std::string::npos);
}

TEST_F(HostConsoleTest, RegisteringMakesTheHostStandForThatRelease)
{
    EXPECT_NE(Host({"--register", "R16.2"}, "").find(""), std::string::npos);
    std::string out = Host({}, "(getvar \"ACADVER\")\n");
    EXPECT_NE(out.find("窗口标题：AutoCAD 2006"), std::string::npos) << out;
    EXPECT_NE(out.find("\"16.2\""), std::string::npos) << out;
    EXPECT_NE(Host({"--register", "R99"}, "", 1).find("R99"), std::string::npos);
}
}
