#include <shell/CRunvaleCommandLine.h>

#include <base/CCodePage.h>

#include <gtest/gtest.h>

namespace
{
using Args = std::vector<std::wstring>;
using Line = CRunvaleCommandLine;

struct Case
{
    Args args;
    Line::Action action;
    BOOL splash;
    std::wstring file;
};

std::string Shown(const Args& args)
{
    std::string shown;
    for (const std::wstring& arg : args)
        shown += "[" + CCodePage::Utf8(arg) + "]";
    return shown;
}
}

// What each command line starts: the desktop's open and conversion actions,
// the automation switches in their spellings, paths that look like
// switches, and our own options.
TEST(CRunvaleCommandLineTest, EachCommandLineAsksForWhatItSays)
{
    const Case cases[] = {
        {{}, Line::kStart, TRUE, L""},
        {{L"/home/a/list.mop"}, Line::kStart, TRUE, L"/home/a/list.mop"},
        {{L"/Embedding"}, Line::kStart, FALSE, L""},
        {{L"-AUTOMATION"}, Line::kStart, FALSE, L""},
        {{L"/automation", L"/x/b.mop"}, Line::kStart, FALSE, L"/x/b.mop"},
        {{L"/x/b.mop", L"-embedding"}, Line::kStart, FALSE, L"/x/b.mop"},
        // A path that begins like a switch is still a path.
        {{L"/Embeddings"}, Line::kStart, TRUE, L"/Embeddings"},
        {{L"-"}, Line::kStart, TRUE, L"-"},
        {{L"a.mop", L"pr"}, Line::kConvertRelative, TRUE, L"a.mop"},
        // A name is never trimmed: "a.mop " is not "a.mop".
        {{L" /x/a.mop\t", L"PR"}, Line::kConvertRelative, TRUE, L" /x/a.mop\t"},
        {{L"/x/a.mop", L"Pa"}, Line::kConvertAbsolute, TRUE, L"/x/a.mop"},
        // Another word after the list opens the list; a blank list converts nothing.
        {{L"/x/a.mop", L"prx"}, Line::kStart, TRUE, L"/x/a.mop"},
        {{L"  ", L"pr"}, Line::kStart, TRUE, L"  "},
        {{L"--help"}, Line::kHelp, TRUE, L""},
        {{L"/x/a.mop", L"--help"}, Line::kHelp, TRUE, L""},
        {{L"--version"}, Line::kBadOption, TRUE, L""},
        {{L"--", L"pr"}, Line::kBadOption, TRUE, L""},
    };
    for (const Case& c : cases)
    {
        Line line = Line::Parse(c.args);
        EXPECT_EQ(line.m_nAction, c.action) << Shown(c.args);
        EXPECT_EQ(line.m_bShowSplash, c.splash) << Shown(c.args);
        EXPECT_EQ(line.m_strFileName, c.file) << Shown(c.args);
    }
    EXPECT_EQ(Line::Parse({L"--nope"}).m_strOption, L"--nope");
    // The desktop's options come alone; with more, that is what is wrong.
    const struct
    {
        Args args;
        std::wstring problem;
    } problems[] = {
        {{L"--nope"}, L"未知的选项 --nope"},
        {{L"--register-desktop", L"extra"}, L"选项 --register-desktop 不接受其他参数：extra"},
        {{L"a.mop", L"--unregister-desktop"}, L"选项 --unregister-desktop 不接受其他参数：a.mop"},
    };
    for (const auto& c : problems)
        EXPECT_EQ(Line::Parse(c.args).Problem(), c.problem) << Shown(c.args);
}
