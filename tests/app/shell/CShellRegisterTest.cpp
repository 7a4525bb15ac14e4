/*
 * Tests desktop registration: how MakeExec quotes the program path for an Exec line, how
 * EditDefaults edits mimeapps.list text, and full Register, Apply and Unregister runs. The folder
 * tests point XDG_DATA_HOME and XDG_CONFIG_HOME at a new folder each and check results with
 * desktop-file-validate and gio, so those tools must be installed. The program is a copy of
 * /bin/true under a path that needs every escape.
 */
#include <shell/CShellRegister.h>

#include "CTestEnv.h"

#include <base/CCodePage.h>
#include <base/CFilePath.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

// The program is wrapped in double quotes with the argument text after it; a path holding %,
// control characters or invalid UTF-8, and an empty or relative path, are refused.
TEST(CShellRegisterTest, ExecQuotesTheProgramForTheDesktopAndTheKeyFile)
{
    struct Case
    {
        std::string program;
        std::string exec;   // empty: refused
    } cases[] = {
        {"/opt/runvale/runvale", "\"/opt/runvale/runvale\" %f"},
        {"/a b/清单 '1'/runvale", "\"/a b/清单 '1'/runvale\" %f"},
        // " ` $ \ escaped for the desktop, then every backslash doubled.
        {"/a\"b", "\"/a\\\\\"b\" %f"},
        {"/a`b$c", "\"/a\\\\`b\\\\$c\" %f"},
        {"/a\\b", "\"/a\\\\\\\\b\" %f"},
        {"/a%b", ""},
        {"/a%%b", ""},
        {"/a\nb", ""},
        {"/a\tb", ""},
        {"/a\x7f", ""},
        {"/a\xff\xfe", ""},
        {"/a\xe6\xb8", ""},
        {"", ""},
        {"runvale", ""},
    };
    for (const Case& c : cases)
    {
        std::string exec;
        std::wstring error;
        // For the program /a"b, the quote becomes \" for the desktop, the key file then doubles
        // that backslash, and the result is "/a\\"b" %f.
        const bool made = CShellRegister::MakeExec(c.program, " %f", exec, error);
        EXPECT_EQ(made, !c.exec.empty()) << c.program;
        if (made)
            EXPECT_EQ(exec, c.exec) << c.program;
        else
            EXPECT_FALSE(error.empty()) << c.program;
    }
}

// Only application/x-runvale-list inside [Default Applications] is set or removed; the group is
// added when missing, our key goes first in it, and all other lines stay byte for byte, CRLF,
// comments and invalid bytes included.
TEST(CShellRegisterTest, DefaultsChangeOnlyOurKey)
{
    const std::string ours = "application/x-runvale-list=runvale.desktop;\n";
    struct Case
    {
        const char* name;
        std::string before;
        bool set;
        std::string after;   // equal to before: no change
    } cases[] = {
        {"new file", "", true, "[Default Applications]\n" + ours},
        {"no group, no end of line", "[Added Associations]\nx/y=a.desktop;", true,
         "[Added Associations]\nx/y=a.desktop;\n[Default Applications]\n" + ours},
        {"other keys kept", "[Default Applications]\r\ntext/plain=ed.desktop;\r\n  # note\n", true,
         "[Default Applications]\r\n" + ours + "text/plain=ed.desktop;\r\n  # note\n"},
        {"old value replaced", "[Default Applications]\napplication/x-runvale-list = other.desktop;\nb/c=d;\n", true,
         "[Default Applications]\n" + ours + "b/c=d;\n"},
        {"already set", "[Default Applications]\n" + ours, true, "[Default Applications]\n" + ours},
        {"key of another group stays",
         "[Added Associations]\napplication/x-runvale-list=x.desktop;\n[Default Applications]\n" + ours, false,
         "[Added Associations]\napplication/x-runvale-list=x.desktop;\n[Default Applications]\n"},
        {"removed, rest exact", "[Default Applications]\na/b=c;\n" + ours + "\xff odd bytes\n", false,
         "[Default Applications]\na/b=c;\n\xff odd bytes\n"},
        {"nothing to remove", "[Default Applications]\na/b=c;", false, "[Default Applications]\na/b=c;"},
        {"similar key stays", "[Default Applications]\napplication/x-runvale-listing=c;\n", false,
         "[Default Applications]\napplication/x-runvale-listing=c;\n"},
    };
    for (const Case& c : cases)
    {
        std::string text = c.before;
        // An empty desktop name removes the key; any other name sets it to that entry.
        const bool changed = CShellRegister::EditDefaults(text, c.set ? "runvale.desktop" : "");
        EXPECT_EQ(text, c.after) << c.name;
        // The flag must be true exactly when the text differs, so the already-set and
        // nothing-to-remove cases report no change.
        EXPECT_EQ(changed, c.after != c.before) << c.name;
    }
}

// Registers into XDG folders of its own, with a program whose path needs
// every escape.
class CShellRegisterFolders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_strDir = CTestEnv::NewFolder("xdg");
        ::setenv("XDG_DATA_HOME", (m_strDir + "/data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (m_strDir + "/config").c_str(), 1);
        // GLib takes no entry whose program is missing.
        const std::string folder = m_strDir + "/清单 'a' \"b\" $c \\d";
        fs::create_directories(folder);
        // Copying /bin/true puts a real executable at the escaped path for the entries to name.
        fs::copy_file("/bin/true", folder + "/runvale");
        m_shell.SetProgram(folder + "/runvale");
    }
    std::string Data(const std::string& name) const { return m_strDir + "/data/" + name; }
    std::string Entry(const std::string& name) const { return Data("applications/" + name); }
    // The default application for the type is recorded in this file.
    std::string Defaults() const { return m_strDir + "/config/mimeapps.list"; }

    std::string m_strDir;
    CShellRegister m_shell;
};

// Registering with path verbs writes the main entry, two conversion entries, the MIME package and
// the icon; gio must then report runvale.desktop as the default and take a .mop file as that type.
TEST_F(CShellRegisterFolders, RegisteredEntriesValidateAndAreTheDefault)
{
    ASSERT_TRUE(m_shell.Register(TRUE)) << CCodePage::Utf8(m_shell.GetError());
    for (const char* name : {"runvale.desktop", "runvale_changeR.desktop", "runvale_changeA.desktop"})
        EXPECT_EQ(CTestEnv::CommandOutput("desktop-file-validate '" + Entry(name) + "' 2>&1; echo rc=$?"), "rc=0\n")
            << name;
    const std::string entry = CTestEnv::ReadFile(Entry("runvale_changeA.desktop"));
    // The conversion entry stays out of menus and runs the program with the file and pa.
    EXPECT_NE(entry.find("NoDisplay=true\n"), std::string::npos);
    EXPECT_NE(entry.find("Name=转为绝对路径\n"), std::string::npos);
    EXPECT_NE(entry.find("\" %f pa\n"), std::string::npos);
    EXPECT_TRUE(fs::exists(Data("mime/packages/runvale.xml")));
    EXPECT_TRUE(fs::exists(Data("icons/hicolor/32x32/apps/runvale.png")));
    // GIO reads the caches the tools wrote and the default we set.
    const std::string mime = CTestEnv::CommandOutput("gio mime application/x-runvale-list 2>&1");
    EXPECT_NE(mime.find(": runvale.desktop\n"), std::string::npos) << mime;
    CTestEnv::WriteFile(m_strDir + "/清单 1.mop", "D:\\a.dxf\r\n");
    const std::string info = CTestEnv::CommandOutput("gio info -a standard::content-type '" + m_strDir + "/清单 1.mop' 2>&1");
    EXPECT_NE(info.find("application/x-runvale-list"), std::string::npos) << info;

    // FileExp 0: the type and the default go, the entries stay.
    ASSERT_TRUE(m_shell.Apply(FALSE, TRUE));
    EXPECT_FALSE(fs::exists(Data("mime/packages/runvale.xml")));
    EXPECT_EQ(CTestEnv::ReadFile(Defaults()), "[Default Applications]\n");
    EXPECT_TRUE(fs::exists(Entry("runvale_changeR.desktop")));
    // Unregister with TRUE removes the entries and the icon as well.
    ASSERT_TRUE(m_shell.Unregister(TRUE));
    EXPECT_FALSE(fs::exists(Entry("runvale.desktop")));
    EXPECT_FALSE(fs::exists(Entry("runvale_changeR.desktop")));
    EXPECT_FALSE(fs::exists(Data("icons/hicolor/32x32/apps/runvale.png")));
}

// RunCommandLine returns -1 unless its line is one desktop option alone, and 0 once that option's
// work succeeds; the Exec line names the running test binary.
TEST_F(CShellRegisterFolders, TheProgramsCommandLinesRegisterAndRemoveAll)
{
    EXPECT_EQ(CShellRegister::RunCommandLine({L"清单.mop"}), -1);
    EXPECT_EQ(CShellRegister::RunCommandLine({L"--register-desktop", L"x"}), -1);
    ASSERT_EQ(CShellRegister::RunCommandLine({L"--register-desktop"}), 0);
    EXPECT_TRUE(fs::exists(Entry("runvale_changeA.desktop")));
    EXPECT_NE(CTestEnv::ReadFile(Entry("runvale.desktop")).find("Exec=\"" + fs::read_symlink("/proc/self/exe").string() + "\" %f\n"),
              std::string::npos);
    ASSERT_EQ(CShellRegister::RunCommandLine({L"--unregister-desktop"}), 0);
    EXPECT_FALSE(fs::exists(Entry("runvale.desktop")));
    EXPECT_FALSE(fs::exists(Data("mime/packages/runvale.xml")));
}

// With path verbs off, an existing conversion entry, here a link to a user's file, is neither
// replaced nor written through, and the other one is not created.
TEST_F(CShellRegisterFolders, WithoutPathVerbsTheConversionEntriesAreLeftAlone)
{
    const std::string mine = "[Desktop Entry]\nType=Application\nName=mine\nExec=true\n";
    CTestEnv::WriteFile(m_strDir + "/mine", mine);
    fs::create_directories(Data("applications"));
    fs::create_symlink(m_strDir + "/mine", Entry("runvale_changeR.desktop"));
    ASSERT_TRUE(m_shell.Apply(TRUE, FALSE));
    EXPECT_TRUE(fs::is_symlink(Entry("runvale_changeR.desktop")));
    EXPECT_FALSE(fs::exists(Entry("runvale_changeA.desktop")));
    EXPECT_EQ(CTestEnv::ReadFile(m_strDir + "/mine"), mine);
}

// When mimeapps.list is a symlink the edit lands at its target and the link stays, with our key
// first in the existing group.
TEST_F(CShellRegisterFolders, ALinkedDefaultsFileIsWrittenAtItsTarget)
{
    fs::create_directories(m_strDir + "/config");
    CTestEnv::WriteFile(m_strDir + "/dotfiles", "[Default Applications]\ntext/plain=ed.desktop;\n");
    fs::create_symlink(m_strDir + "/dotfiles", Defaults());
    ASSERT_TRUE(m_shell.Register(FALSE));
    EXPECT_TRUE(fs::is_symlink(Defaults()));
    EXPECT_EQ(CTestEnv::ReadFile(m_strDir + "/dotfiles"),
              "[Default Applications]\napplication/x-runvale-list=runvale.desktop;\ntext/plain=ed.desktop;\n");
}

// A % in the program path is refused before any folder is made, with a message that starts with
// the failure heading.
TEST_F(CShellRegisterFolders, RefusalsSayWhyAndWriteNothing)
{
    m_shell.SetProgram(m_strDir + "/100%/runvale");
    EXPECT_FALSE(m_shell.Register(TRUE));
    EXPECT_EQ(m_shell.GetMessage().rfind(L"无法关联mop文件：", 0), 0u);
    EXPECT_FALSE(fs::exists(m_strDir + "/data"));

    // A FIFO in place of mimeapps.list is refused unopened.
    m_shell.SetProgram(m_strDir + "/runvale");
    fs::create_directories(m_strDir + "/config");
    ASSERT_EQ(::mkfifo(Defaults().c_str(), 0600), 0);
    EXPECT_FALSE(m_shell.Register(FALSE));
    EXPECT_FALSE(m_shell.GetError().empty());
    EXPECT_TRUE(fs::is_fifo(Defaults()));
    // Found before anything was written: no type without its default.
    EXPECT_FALSE(fs::exists(m_strDir + "/data"));
}

// FileExp 0 where nothing was registered: the desktop's folders exist,
// its tools do not, and there is nothing to refresh.
TEST_F(CShellRegisterFolders, RemovingWhatWasNeverRegisteredNeedsNoTools)
{
    fs::create_directories(Data("mime/packages"));
    fs::create_directories(Data("applications"));
    // Saved to be put back at the end, since all tests share one process environment.
    const char* path = std::getenv("PATH");
    const std::string savedPath = path ? path : "";
    ::setenv("PATH", (m_strDir + "/no-tools").c_str(), 1);
    EXPECT_TRUE(m_shell.Apply(FALSE, FALSE)) << CCodePage::Utf8(m_shell.GetError());
    // With our type there, its removal is refreshed, and the missing tool told.
    CTestEnv::WriteFile(Data("mime/packages/runvale.xml"), "<mime-info/>\n");
    // With our package present its removal must be refreshed, so the missing tool is named in the
    // error, though the package is already deleted.
    EXPECT_FALSE(m_shell.Apply(FALSE, FALSE));
    EXPECT_NE(m_shell.GetError().find(L"update-mime-database"), std::wstring::npos);
    EXPECT_FALSE(fs::exists(Data("mime/packages/runvale.xml")));
    ::setenv("PATH", savedPath.c_str(), 1);
}

// Relative or empty XDG values fall back to HOME's .local/share and .config; a relative HOME gives
// no data home, and Register then fails.
TEST_F(CShellRegisterFolders, RelativeXdgFoldersAreIgnored)
{
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    ::setenv("XDG_DATA_HOME", "data", 1);
    ::setenv("XDG_CONFIG_HOME", "", 1);
    ::setenv("HOME", m_strDir.c_str(), 1);
    EXPECT_EQ(CShellRegister::DataHome(), CFilePath::FromNative(m_strDir + "/.local/share"));
    EXPECT_EQ(CShellRegister::ConfigHome(), CFilePath::FromNative(m_strDir + "/.config"));
    ::setenv("HOME", "home", 1);
    EXPECT_TRUE(CShellRegister::DataHome().empty());
    EXPECT_FALSE(m_shell.Register(FALSE));
    ::setenv("HOME", savedHome.c_str(), 1);
}
}
