#include "CAcDbFixture.h"
#include "CHostRun.h"
#include <framework/CQEXClipboardData.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using F = CAcDbFixture;

// A person at a real cadhost's console loads the built plug-in and types the
// frame-pick command, picking by points; the clipboard store is the one this
// process reads.
class CBatCxtkConsoleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CTestEnv::NewRegistry();
        m_strFolder = CTestEnv::NewFolder("cxtkconsole");
        F::Drawing drawing;
        drawing.layers = {{"TK"}};
        drawing.blocks = {{"A3",
                           F::Join({F::Line(0, 0, 420, 0), F::Line(420, 0, 420, 297), F::Line(420, 297, 0, 297),
                                    F::Line(0, 297, 0, 0)}),
                           0, 0, 0, ""}};
        F::Tags frame = F::Insert("A3", 0, 0);
        for (auto& tag : frame)
            if (tag.first == 8)
                tag.second = "TK";
        drawing.model = F::Join({frame, F::Circle(2000, 2000, 50)});
        CTestEnv::WriteFile(m_strFolder + "/plan.dxf", F::R2000(drawing));
    }

    // The host's output for the command typed with the given answers.
    std::string RunCommand(const std::string& answers)
    {
        const std::string input = "(ARXLOAD \"" + std::string(RUNVALE2007) + "\")\nQUT_CXTK\n" + answers + "QUIT\n";
        std::string output;
        int code = -1;
        EXPECT_TRUE(CHostRun::Run({CADHOST, "plan.dxf"}, input, output, code, 30, m_strFolder)) << output;
        EXPECT_EQ(code, 0) << output;
        return output;
    }

    static std::wstring Clipboard()
    {
        std::wstring text = L"<none>";
        CQEXClipboardData::GetText(text);
        return text;
    }

    std::string m_strFolder;
};

TEST_F(CBatCxtkConsoleTest, AWrongPickIsAskedAgainAndYesCopiesTheRecord)
{
    // The circle first, then the frame, each pick ended by Enter.
    std::string out = RunCommand("2000,2050\n\n200,150\n\nY\n");
    EXPECT_NE(out.find("请选择外部参照、块、多线或直线定义的图框"), std::string::npos) << out;
    EXPECT_NE(out.find("图框类型：图块图框\n图框大小：420×297\n图框颜色：随层\n图框层名：TK\n图块名称：A3\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(Clipboard(), L"QEXBatch:0,420,297,256,TK,A3,");
}

TEST_F(CBatCxtkConsoleTest, NoLeavesTheClipboardUntouched)
{
    ASSERT_TRUE(CQEXClipboardData::SetText(L"before"));
    std::string out = RunCommand("200,150\n\nN\n");
    EXPECT_NE(out.find("[图框信息]"), std::string::npos) << out;
    EXPECT_EQ(Clipboard(), L"before");
}
}
