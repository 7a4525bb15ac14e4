// The catalog's workbook opened through the desktop's opener: the path is
// its one argument, and a missing file or opener is a reason, not a start.
#include <jobsui/CDesktopOpener.h>
#include "CFakeXdgOpen.h"
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(DesktopOpenerTest, TheWorkbookIsTheOpenersOneArgument)
{
    CFakeXdgOpen opener;
    const std::string book = CTestEnv::NewFolder("catalog") + "/QUTCatalog-2026 $(id);.xlsx";
    CTestEnv::WriteFile(book, "x");
    CDesktopOpener desktop;
    std::wstring error;
    EXPECT_TRUE(desktop.Open(std::filesystem::path(book).wstring(), error));
    EXPECT_EQ(opener.WaitForArguments(), std::vector<std::string>{book});

    EXPECT_FALSE(desktop.Open(std::filesystem::path(book + ".none").wstring(), error));
    EXPECT_EQ(error, L"文件不存在");
    opener.RemoveOpener();
    EXPECT_FALSE(desktop.Open(std::filesystem::path(book).wstring(), error));
    EXPECT_EQ(error, L"桌面没有打开这种文件的程序（xdg-open 不可用）");
}
