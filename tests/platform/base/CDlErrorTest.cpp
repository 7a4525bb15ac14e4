#include <base/CDlError.h>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <string>

namespace
{
// What the loader says when it refuses path, asked as the host and the
// program ask it; empty when it loaded.
std::string Refusal(const std::string& path)
{
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle)
    {
        ::dlclose(handle);
        return {};
    }
    const char* said = ::dlerror();
    return said ? said : "";
}

// The build's paths, which are ASCII, as a reason names them.
std::wstring Quoted(const std::string& path)
{
    return L"“" + std::wstring(path.begin(), path.end()) + L"”";
}

const std::string kFixtures = DL_FIXTURES;
}

// Each way the loader refuses a module, for real, said again in Chinese with
// the names kept; the module the caller names is not named twice.
TEST(CDlErrorTest, TheLoadersReasonsAreSaidInChinese)
{
    const struct
    {
        std::string module;
        std::wstring reads;
    } cases[] = {
        {kFixtures + "/absent.arx", L"无法打开共享库：没有那个文件或目录"},
        {DL_NEEDS_SYMBOL, L"缺少符号“rv_fixture_needed”"},
        {kFixtures + "/text.arx", L"不是有效的 ELF 文件"},
        {kFixtures + "/short.arx", L"文件过短，不是完整的共享库"},
        {kFixtures + "/elf32.arx", L"ELF 文件的位数不符：ELFCLASS32"},
        {kFixtures, L"无法读取文件数据：是一个目录"},
        // A library the module needs is named, as the loader names it.
        {DL_NEEDS_GONE, L"“librvgone.so.3”：无法打开共享库：没有那个文件或目录"},
    };
    for (const auto& c : cases)
    {
        const std::string said = Refusal(c.module);
        ASSERT_FALSE(said.empty()) << c.module << " loaded";
        EXPECT_EQ(CDlError::Reason(said.c_str(), c.module), c.reads) << said;
    }
}

// A library the module needs stands in with the same name but without the
// version the module was linked against, or with the version but without
// the symbol in it.
TEST(CDlErrorTest, AVersionOrAVersionedSymbolTheModuleNeedsIsNamed)
{
    const std::string versionless = DL_VERSIONLESS, symbolless = DL_SYMBOLLESS;
    void* standIns[] = {::dlopen(versionless.c_str(), RTLD_NOW | RTLD_LOCAL),
                        ::dlopen(symbolless.c_str(), RTLD_NOW | RTLD_LOCAL)};
    ASSERT_TRUE(standIns[0] && standIns[1]) << ::dlerror();

    std::string said = Refusal(DL_NEEDS_VERSION);
    EXPECT_EQ(CDlError::Reason(said.c_str(), DL_NEEDS_VERSION),
              Quoted(versionless) + L"：缺少版本“RVFIX_2”（" + Quoted(DL_NEEDS_VERSION) + L"需要）")
        << said;
    said = Refusal(DL_NEEDS_VERSIONED_SYMBOL);
    EXPECT_EQ(CDlError::Reason(said.c_str(), DL_NEEDS_VERSIONED_SYMBOL), L"缺少符号“rv_fixture_needed”（版本“RVFIX_2”）")
        << said;
    for (void* standIn : standIns)
        ::dlclose(standIn);
}

// What the loader gives no known reason for is passed on as its own words.
TEST(CDlErrorTest, AnUnknownOrMissingReasonIsSaidToBeTheLoaders)
{
    EXPECT_EQ(CDlError::Reason("/opt/插件/a.arx: something new", "/opt/插件/a.arx"), L"动态链接器报告：something new");
    EXPECT_EQ(CDlError::Reason("", "/opt/插件/a.arx"), L"动态链接器没有说明原因");
    EXPECT_EQ(CDlError::Reason(nullptr, "/opt/插件/a.arx"), L"动态链接器没有说明原因");
}

// Without the module's name, its own path stays in the reason.
TEST(CDlErrorTest, AnUnnamedModuleKeepsItsPath)
{
    const std::string text = kFixtures + "/text.arx";
    const std::string said = Refusal(text);
    const std::wstring quoted = Quoted(text) + L"：不是有效的 ELF 文件";
    EXPECT_EQ(CDlError::Reason(said.c_str()), quoted) << said;
    EXPECT_EQ(CDlError::Reason(said.c_str(), kFixtures + "/other.arx"), quoted) << said;
}

// A name of any length or bytes stays on its one line and within a box: its
// control characters as codes, cut after 259 characters.
TEST(CDlErrorTest, NamesAreShownOnOneLineAndCut)
{
    const std::wstring ellipsis = L"…";
    const struct
    {
        std::string said;
        std::wstring reads;
    } cases[] = {
        {"/m.so: undefined symbol: " + std::string(4096, 'x'), L"缺少符号“" + std::wstring(259, L'x') + ellipsis + L"”"},
        {"/m.so: undefined symbol: a\nb\"c: d", L"缺少符号“a<U+000A>b\"c: d”"},
        {"/m.so: " + std::string(300, 'y') + "\t", L"动态链接器报告：" + std::wstring(259, L'y') + ellipsis},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDlError::Reason(c.said.c_str(), "/m.so"), c.reads) << c.said.size();
}
