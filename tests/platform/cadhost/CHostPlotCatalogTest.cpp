/*
 * Tests how the host's plot catalogue reads a support folder: device files under plotters named
 * .pc3 in any letter case, and style tables under "plot styles"; what Load reports for files it
 * cannot read; how the no-device entry 无 is written in drawings; and that the host loads the
 * catalogue when it starts and gives plug-ins its profiles.
 */
#include <base/CFilePath.h>
#include <cadhost/AcApProfileManager.h>
#include <cadhost/CHostApp.h>
#include <cadhost/CHostPlotCatalog.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
class HostPlotCatalogTest : public testing::Test
{
protected:
    // Each test gets its own new support folder with both subfolders; "plot styles" has a space in
    // its name.
    HostPlotCatalogTest() : m_strSupport(CTestEnv::NewFolder("support"))
    {
        std::filesystem::create_directories(m_strSupport + "/plotters");
        std::filesystem::create_directories(m_strSupport + "/plot styles");
    }

    void Write(const std::string& name, const std::string& text) const
    {
        CTestEnv::WriteFile(m_strSupport + "/" + name, text);
    }

    std::string m_strSupport;
};

TEST_F(HostPlotCatalogTest, DevicesAndTablesAreListedByNameAfterTheNoDevice)
{
    // A media line has five fields separated by bars: canonical name, local name, width, height
    // and units. Lines starting with ";" and CRLF line ends are accepted.
    Write("plotters/pdf.pc3", "; a device\ndriver=PDF\r\nmedia=ISO_A4_(210.00_x_297.00_MM)|ISO A4 (210.00 x 297.00 毫米)|210|297|mm\n");
    Write("plotters/Bitmap.PC3", "driver=PNG\nmedia=VGA_(640.00_x_480.00_Pixels)|VGA|640|480|px\n");
    Write("plotters/readme.txt", "not a device");
    Write("plot styles/monochrome.ctb", "");
    Write("plot styles/Acad.stb", "");
    Write("plot styles/notes.txt", "");
    CHostPlotCatalog catalog;
    EXPECT_EQ(catalog.Load(CFilePath::FromNative(m_strSupport)), L"");
    EXPECT_EQ(catalog.GetDeviceNames(), (std::vector<std::wstring>{L"无", L"Bitmap.PC3", L"pdf.pc3"}));
    EXPECT_EQ(catalog.GetStyleTableNames(), (std::vector<std::wstring>{L"Acad.stb", L"monochrome.ctb"}));
    // Device and media lookups ignore letter case: PDF.pc3 finds pdf.pc3, and the lower-case media
    // name finds the A4 entry.
    const CHostPlotDevice* pdf = catalog.FindDevice(L"PDF.pc3");
    ASSERT_NE(pdf, nullptr);
    EXPECT_EQ(pdf->GetDriver(), L"PDF");
    const CHostPlotDevice::Media* a4 = pdf->FindMedia(L"iso_a4_(210.00_x_297.00_mm)");
    ASSERT_NE(a4, nullptr);
    EXPECT_EQ(a4->m_strLocale, L"ISO A4 (210.00 x 297.00 毫米)");
    EXPECT_EQ(a4->m_dHeight, 297.0);
    // 无 counts as a device but has no device object.
    EXPECT_EQ(catalog.FindDevice(L"无"), nullptr);
    EXPECT_TRUE(catalog.IsDevice(L"无"));
    EXPECT_FALSE(catalog.IsDevice(L"Plotter.pc3"));
}

TEST_F(HostPlotCatalogTest, ADeviceFileWithALineItDoesNotUnderstandIsLeftOutAndNamed)
{
    const struct
    {
        const char* name;
        const char* text;
        const wchar_t* reason;
    } cases[] = {
        {"unknown.pc3", "driver=PDF\npaper=A4\n", L"无法识别的行“paper=A4”"},
        {"fields.pc3", "driver=PDF\nmedia=A4|A4|210|297\n", L"无效的图纸“A4|A4|210|297”"},
        {"size.pc3", "driver=PDF\nmedia=A4|A4|0|297|mm\n", L"无效的图纸“A4|A4|0|297|mm”"},
        {"units.pc3", "driver=PDF\nmedia=A4|A4|210|297|in\n", L"无效的图纸“A4|A4|210|297|in”"},
        {"nodriver.pc3", "media=A4|A4|210|297|mm\n", L"没有 driver 行"},
        {"bytes.pc3", "driver=PDF\n\xff\xfe\n", L""},
    };
    for (const auto& c : cases)
    {
        // The plotters folder is emptied on each pass, so every catalogue sees just that case's
        // file.
        std::filesystem::remove_all(m_strSupport + "/plotters");
        std::filesystem::create_directories(m_strSupport + "/plotters");
        Write(std::string("plotters/") + c.name, c.text);
        CHostPlotCatalog catalog;
        std::wstring problems = catalog.Load(CFilePath::FromNative(m_strSupport));
        EXPECT_NE(problems.find(CFilePath::FromNative(c.name)), std::wstring::npos) << c.name;
        EXPECT_NE(problems.find(c.reason), std::wstring::npos) << c.name;
        // Each bad file is left out entirely, so only 无 remains.
        EXPECT_EQ(catalog.GetDeviceNames(), std::vector<std::wstring>{L"无"}) << c.name;
    }
}

TEST_F(HostPlotCatalogTest, TheNoDeviceIsStoredAsDrawingsStoreIt)
{
    EXPECT_EQ(CHostPlotCatalog::ToStored(L"无"), L"none_device");
    EXPECT_EQ(CHostPlotCatalog::ToStored(L"PDF.pc3"), L"PDF.pc3");
    // FromStored ignores case for none_device and turns an empty name into 无.
    EXPECT_EQ(CHostPlotCatalog::FromStored(L"None_Device"), L"无");
    EXPECT_EQ(CHostPlotCatalog::FromStored(L""), L"无");
    EXPECT_EQ(CHostPlotCatalog::FromStored(L"PDF.pc3"), L"PDF.pc3");
    CHostPlotCatalog empty;
    // A missing support folder is not reported as a problem; the catalogue then lists only 无 and
    // no style tables.
    EXPECT_EQ(empty.Load(L"/nonexistent-support-folder"), L"");
    EXPECT_EQ(empty.GetDeviceNames(), std::vector<std::wstring>{L"无"});
    EXPECT_TRUE(empty.GetStyleTableNames().empty());
}

TEST_F(HostPlotCatalogTest, TheHostLoadsItsCatalogOnceAtTheStartAndSaysWhatItCouldNotRead)
{
    Write("plotters/PDF.pc3", "driver=PDF\nmedia=A4|A4|210|297|mm\n");
    Write("plotters/broken.pc3", "driver=PDF\npaper=A4\n");
    std::wstring folder = CFilePath::FromNative(std::filesystem::path(m_strSupport).parent_path().string());
    // The folder is renamed to "support" inside its parent, because Start is given the parent and
    // the test expects the catalogue to be read from folder/support.
    std::filesystem::rename(m_strSupport, CFilePath::Native(CFilePath::Join(folder, L"support")));
    CHostApp app;
    app.Start(folder);
    CHostContext& host = app.GetContext();
    EXPECT_EQ(host.GetPlotCatalog().GetDeviceNames(), (std::vector<std::wstring>{L"无", L"PDF.pc3"}));
    EXPECT_NE(host.GetEditor().GetLog().find(L"broken.pc3"), std::wstring::npos);
    // The plug-in reaches the profiles of the host that runs, filed under its release.
    ASSERT_EQ(acProfileManagerPtr(), &host.GetProfiles());
    std::wstring key;
    acProfileManagerPtr()->ProfileRegistryKey(key, L"<<未命名配置>>");
    // The key is built from the host's release key and the profile name under HKEY_CURRENT_USER's
    // cadhost branch.
    EXPECT_EQ(key, L"HKEY_CURRENT_USER\\Software\\Autodesk\\AutoCAD\\" +
                       host.GetMainFrame().GetRelease().GetKey() + L"\\cadhost\\Profiles\\<<未命名配置>>");
}
}
