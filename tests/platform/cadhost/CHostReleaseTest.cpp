/*
 * Checks how host releases are registered and then found again from an install folder. The
 * registry is fresh for each test. Detection matches folders regardless of a trailing slash,
 * matches a path naming the program or a folder reached through a symbolic link, and does not
 * match a parent folder. Registering also sets the local server of the automation class. The last
 * test checks that the main frame title shows the release and the active drawing.
 */
#include <cadhost/AcApDocManager.h>
#include <automation/CAutoRegistration.h>
#include <cadhost/CHostEditor.h>
#include <cadhost/CHostMainFrame.h>
#include <cadhost/CHostReleaseRegistry.h>
#include <base/CCodePage.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
class HostReleaseTest : public ::testing::Test
{
protected:
    // Starting every test from an empty registry keeps entries registered by an earlier test from
    // matching here.
    void SetUp() override { CTestEnv::NewRegistry(); }
};

TEST_F(HostReleaseTest, AHostStandsForTheReleaseWhoseEntryNamesItsFolder)
{
    std::wstring error;
    const CHostRelease* release = nullptr;
    // Nothing is registered yet, so even an exact folder is not found.
    EXPECT_FALSE(CHostReleaseRegistry::Detect(L"/opt/r16", release));
    ASSERT_TRUE(CHostReleaseRegistry::Register({L"R16.2"}, L"/opt/r16", L"/opt/r16/cadhost /Automation", error));
    // This folder is registered with a trailing slash and later detected without one, while the
    // earlier folder goes the other way, so the slash is ignored in both directions.
    ASSERT_TRUE(CHostReleaseRegistry::Register({L"r15.0", L"R17.1"}, L"/opt/new/", L"/opt/new/cadhost /Automation", error));
    ASSERT_TRUE(CHostReleaseRegistry::Detect(L"/opt/r16/", release));
    EXPECT_EQ(release->GetKey(), L"R16.2");
    // Several releases for one folder: the newest.
    ASSERT_TRUE(CHostReleaseRegistry::Detect(L"/opt/new", release));
    EXPECT_EQ(release->GetKey(), L"R17.1");
    // A parent of a registered folder does not count as that folder.
    EXPECT_FALSE(CHostReleaseRegistry::Detect(L"/opt", release));
    std::wstring server;
    ASSERT_TRUE(CAutoRegistration::GetLocalServer(CAutoRegistration::AcadClassId(), server));
    // The server recorded is the one from the most recent successful registration.
    EXPECT_EQ(server, L"/opt/new/cadhost /Automation");

    EXPECT_FALSE(CHostReleaseRegistry::Register({L"R18.0"}, L"/opt/x", L"x", error));
    // A refused registration reports the offending key in the error text.
    EXPECT_NE(error.find(L"R18.0"), std::wstring::npos);
}

TEST_F(HostReleaseTest, ALocationNamingTheProgramOrALinkedFolderCounts)
{
    std::string dir = CTestEnv::NewFolder("release");
    std::filesystem::create_directories(dir + "/real");
    // The link points at the real folder, so detecting through it must resolve to the same
    // registration.
    std::filesystem::create_directory_symlink(dir + "/real", dir + "/link");
    std::wstring error;
    const CHostRelease* release = nullptr;
    // The program file has to exist in the folder before a location that names it can be
    // registered.
    CTestEnv::WriteFile(dir + "/real/cadhost", "");
    std::wstring real = CCodePage::Wide(dir + "/real");
    ASSERT_TRUE(CHostReleaseRegistry::Register({L"R16.0"}, real + L"/cadhost", L"x", error));
    ASSERT_TRUE(CHostReleaseRegistry::Detect(real, release));
    EXPECT_EQ(release->GetKey(), L"R16.0");
    ASSERT_TRUE(CHostReleaseRegistry::Detect(CCodePage::Wide(dir + "/link"), release));
    EXPECT_EQ(release->GetKey(), L"R16.0");
}

TEST(HostTitleTest, TheTitleNamesTheReleaseAndTheActiveDrawing)
{
    CHostEditor editor;
    CHostMainFrame frame(editor);
    // Find must return a release for this key because the result is dereferenced directly.
    frame.SetRelease(*CHostRelease::Find(L"R16.1"));
    // With no active document, the title is just the release's name.
    frame.OnActiveDocument(nullptr);
    EXPECT_EQ(frame.GetTitle(), L"AutoCAD 2005");
    AcApDocument document(L"/d/plan.dxf", nullptr);
    frame.OnActiveDocument(&document);
    EXPECT_EQ(frame.GetTitle(), L"AutoCAD 2005 - [plan.dxf]");
    // Set by a plug-in, it stays until a plug-in sets it again.
    frame.SetWindowText(L"mine");
    frame.OnActiveDocument(nullptr);
    EXPECT_EQ(frame.GetTitle(), L"mine");
}
}
