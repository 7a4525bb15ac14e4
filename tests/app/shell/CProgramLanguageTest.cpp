// The program's language as its start sets it (the locale from the
// environment, then the language before the toolkit), in a process of its
// own: what the C library, GLib and Pango then give is Chinese, readable,
// and drawn with Simplified Chinese shapes, whatever LANG the test runs under.
#include <kit/CProgramLanguage.h>
#include <shell/CAddinManager.h>

#include "CTestEnv.h"

#include <base/CFilePath.h>

#include <gtest/gtest.h>

#include <glib.h>
#include <pango/pangocairo.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace
{
class CProgramLanguageTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::setlocale(LC_ALL, "");
        CProgramLanguage::BeforeToolkit();
    }

    // What GLib writes on the standard error while call runs.
    static std::string StandardError(const std::function<void()>& call)
    {
        const std::string path = CTestEnv::NewFolder("stderr") + "/said";
        std::fflush(stderr);
        const int saved = ::dup(2);
        const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(file, 2);
        ::close(file);
        call();
        std::fflush(stderr);
        ::dup2(saved, 2);
        ::close(saved);
        return CTestEnv::ReadFile(path);
    }
};

TEST_F(CProgramLanguageTest, TheCLibrarysTextsAreReadableChinese)
{
    EXPECT_STREQ(std::strerror(ENOENT), "没有那个文件或目录");

    // The loader's reason for an add-in whose library is missing, as the
    // add-in host says it.
    const std::string folder = CTestEnv::NewFolder("addins");
    ::chmod(folder.c_str(), 0755);
    const std::string path = folder + "/Missing.so";
    std::filesystem::copy_file(RUNVALE_MISSING_LIBRARY_ADDIN, path);
    ::chmod(path.c_str(), 0755);
    CAddinInfo record;
    std::wstring why;
    EXPECT_FALSE(CAddinManager::LoadAddin(CFilePath::FromNative(path), record, TRUE, &why));
    const std::string said = CFilePath::Native(why);
    EXPECT_NE(said.find("“libPlainLibraryFixture.so”：无法打开共享库：没有那个文件或目录"), std::string::npos) << said;
    EXPECT_EQ(said.find('?'), std::string::npos) << said;
}

TEST_F(CProgramLanguageTest, GLibsWarningsReachTheTerminalUnchanged)
{
    GError* error = nullptr;
    gchar* contents = nullptr;
    ASSERT_FALSE(g_file_get_contents("/nonexistent/runvale", &contents, nullptr, &error));
    const std::string message = error->message;
    const std::string said = StandardError([&] { g_warning("%s", error->message); });
    g_error_free(error);
    EXPECT_NE(message.find("没有那个文件或目录"), std::string::npos) << message;
    EXPECT_NE(said.find(message), std::string::npos) << said;
    EXPECT_EQ(said.find('?'), std::string::npos) << said;
}

// The full-width colon of every label sits low and left in Simplified
// Chinese, centred in Japanese: the face decides.
TEST_F(CProgramLanguageTest, ChineseIsDrawnWithSimplifiedChineseFaces)
{
    PangoFontMap* fonts = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(fonts);
    PangoFontDescription* sans = pango_font_description_from_string("Sans 10");
    pango_context_set_font_description(context, sans);
    const char* label = "文件名称：";
    PangoAttrList* attributes = pango_attr_list_new();
    GList* items = pango_itemize(context, label, 0, static_cast<int>(std::strlen(label)), attributes, nullptr);
    ASSERT_NE(items, nullptr);
    for (GList* item = items; item; item = item->next)
    {
        auto* piece = static_cast<PangoItem*>(item->data);
        PangoFontDescription* face = pango_font_describe(piece->analysis.font);
        EXPECT_STREQ(pango_font_description_get_family(face), "Noto Sans CJK SC");
        pango_font_description_free(face);
        pango_item_free(piece);
    }
    g_list_free(items);
    pango_attr_list_unref(attributes);
    pango_font_description_free(sans);
    g_object_unref(context);
}
} // namespace
