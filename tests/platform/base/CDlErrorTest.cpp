#include <base/CDlError.h>

#include <gtest/gtest.h>

#include <string>

// The loader's reasons as glibc words them, said again in Chinese with the
// names kept; the module the caller names is not named twice.
TEST(CDlErrorTest, TheLoadersReasonsAreSaidInChinese)
{
    const std::string module = "/opt/插件/a.arx";
    const struct
    {
        const char* said;
        std::wstring reads;
    } cases[] = {
        {"/opt/插件/a.arx: cannot open shared object file: No such file or directory",
         L"无法打开共享库：没有那个文件或目录"},
        {"/opt/插件/a.arx: undefined symbol: _Z3fooi", L"缺少符号“_Z3fooi”"},
        {"/opt/插件/a.arx: undefined symbol: foo, version V2", L"缺少符号“foo”（版本“V2”）"},
        {"/opt/插件/a.arx: invalid ELF header", L"不是有效的 ELF 文件"},
        {"/opt/插件/a.arx: file too short", L"文件过短，不是完整的共享库"},
        {"/opt/插件/a.arx: wrong ELF class: ELFCLASS32", L"ELF 文件的位数不符：ELFCLASS32"},
        {"/opt/插件/a.arx: cannot read file data: Is a directory", L"无法读取文件数据：是一个目录"},
        // A library the module needs is named, as the loader names it.
        {"libgone.so.3: cannot open shared object file: No such file or directory",
         L"“libgone.so.3”：无法打开共享库：没有那个文件或目录"},
        {"/lib/x86_64-linux-gnu/libc.so.6: version `GLIBC_2.99' not found (required by /opt/插件/a.arx)",
         L"“/lib/x86_64-linux-gnu/libc.so.6”：缺少版本“GLIBC_2.99”（“/opt/插件/a.arx”需要）"},
        // Nothing known: passed on, said to be the loader's own words.
        {"/opt/插件/a.arx: something new", L"动态链接器报告：something new"},
        {"", L"动态链接器没有说明原因"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDlError::Reason(c.said, module), c.reads) << c.said;
    EXPECT_EQ(CDlError::Reason(nullptr, module), L"动态链接器没有说明原因");
}

// Without the module's name, its own path stays in the reason.
TEST(CDlErrorTest, AnUnnamedModuleKeepsItsPath)
{
    EXPECT_EQ(CDlError::Reason("/x/b.arx: invalid ELF header"), L"“/x/b.arx”：不是有效的 ELF 文件");
    EXPECT_EQ(CDlError::Reason("/x/b.arx: invalid ELF header", "/x/other.arx"), L"“/x/b.arx”：不是有效的 ELF 文件");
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
