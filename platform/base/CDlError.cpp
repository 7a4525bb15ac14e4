/*
 * Turns what the dynamic loader reported into a Chinese reason for a person. Reason first drops
 * the module's own path from the front of the message. It then has Phrase render the rest; when
 * that fails, it splits off the first "name: " as the object the loader failed on and tries Phrase
 * on what follows. Phrase recognises undefined symbols and missing versions by their own patterns,
 * then the English phrases of kPhrases, and turns any errno text that follows one into the
 * program's wording through ErrnoOf. A message nothing matches is passed on raw after a fixed
 * lead-in.
 */
#include <base/CDlError.h>

#include <base/CFilePath.h>
#include <base/CStrUtil.h>

#include <cerrno>
#include <cstring>
#include <locale.h>
#include <string_view>

namespace
{
// The loader's own phrases, in the words glibc uses, with what a person reads.
struct Known
{
    std::string_view english;
    const wchar_t* chinese;
};

// Each entry is matched as a prefix of the message, in table order. The first entry whose words
// are followed either by the end of the message or by ": " wins.
constexpr Known kPhrases[] = {
    {"cannot open shared object file", L"无法打开共享库"},
    {"invalid ELF header", L"不是有效的 ELF 文件"},
    {"file too short", L"文件过短，不是完整的共享库"},
    {"wrong ELF class", L"ELF 文件的位数不符"},
    {"ELF file data encoding not little-endian", L"ELF 文件的字节序不符"},
    {"ELF file data encoding not big-endian", L"ELF 文件的字节序不符"},
    {"ELF file version ident does not match current one", L"ELF 文件的版本不符"},
    {"ELF file version does not match current one", L"ELF 文件的版本不符"},
    {"ELF file OS ABI invalid", L"ELF 文件的操作系统 ABI 无效"},
    {"ELF file ABI version invalid", L"ELF 文件的 ABI 版本无效"},
    {"nonzero padding in e_ident", L"ELF 文件头的填充字节不为零"},
    {"internal error", L"动态链接器内部错误"},
    {"only ET_DYN and ET_EXEC can be loaded", L"只能加载共享库或可执行文件"},
    {"ELF file's phentsize not the expected size", L"ELF 程序头的大小不符"},
    {"cannot dynamically load position-independent executable", L"不能动态加载位置无关的可执行文件"},
    {"cannot dynamically load executable", L"不能动态加载可执行文件"},
    {"ELF load command alignment not page-aligned", L"ELF 装入段的对齐不是页的整数倍"},
    {"ELF load command address/offset not page-aligned", L"ELF 装入段的地址或偏移未按页对齐"},
    {"ELF load command address/offset not properly aligned", L"ELF 装入段的地址或偏移未正确对齐"},
    {"failed to map segment from shared object", L"无法映射共享库的段"},
    {"cannot map zero-fill pages", L"无法映射填零页"},
    {"cannot change memory protections", L"无法更改内存保护"},
    {"object file has no dynamic section", L"目标文件没有动态节"},
    {"object file has no loadable segments", L"目标文件没有可装入的段"},
    {"cannot read file data", L"无法读取文件数据"},
    {"cannot stat shared object", L"无法读取共享库的状态"},
    {"cannot create shared object descriptor", L"无法创建共享库描述符"},
    {"cannot allocate memory in static TLS block", L"静态 TLS 块中无法分配内存"},
    {"cannot enable executable stack as shared object requires", L"无法按共享库的要求启用可执行栈"},
    {"cannot create capability list", L"无法创建能力列表"},
    {"out of memory", L"内存不足"},
};

constexpr std::string_view kUndefined = "undefined symbol: ";
constexpr std::string_view kVersion = "version `";

// The errno text glibc appends, in its own locale or in C.
std::wstring ErrnoOf(const std::string& text, bool& found)
{
    found = false;
    // A failed newlocale leaves c null, and then only the current locale's messages are compared.
    locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    std::wstring reason;
    // Tries each err from 1 up to 133 and stops at the first whose message equals the text. Both
    // the C locale's wording (strerror_l) and the current locale's (std::strerror) are compared,
    // since either may have been appended.
    for (int err = 1; err < 134 && !found; ++err)
    {
        const char* english = c ? strerror_l(err, c) : nullptr;
        if ((english && text == english) || text == std::strerror(err))
        {
            found = true;
            // On a match the program's own phrase is returned; with no match, found stays false
            // and the result is empty.
            reason = CFilePath::ErrnoText(err);
        }
    }
    if (c)
        freelocale(c);
    return reason;
}
} // namespace

std::wstring CDlError::Quoted(const std::string& name)
{
    // A name is any bytes the module holds, of any length: it stays on its
    // line and within a box.
    return L"“" + CStrUtil::Shown(CFilePath::FromNative(name), CStrUtil::MaxShown) + L"”";
}

std::wstring CDlError::Reason(const char* dlerrorText, const std::string& module)
{
    // A null or empty dlerror() text gets a fixed phrase rather than an empty reason.
    if (!dlerrorText || !*dlerrorText)
        return L"动态链接器没有说明原因";
    std::string text = dlerrorText;
    // The path is dropped only when it is followed by ": " and by more text. With module
    // "/m/x.arx" (8 bytes), the text must be longer than 10 bytes and begin with "/m/x.arx: ".
    if (!module.empty() && text.size() > module.size() + 2 && text.compare(0, module.size(), module) == 0 &&
        text.compare(module.size(), 2, ": ") == 0)
        text.erase(0, module.size() + 2);
    // The loader names the object it failed on first; that is a library the
    // module needs when it is not the module itself.
    std::wstring about;
    std::wstring said = Phrase(text);
    if (said.empty())
    {
        // Example: "libz.so: cannot open shared object file: No such file or directory" fails as a
        // whole. Split at the first ": ", the rest matches a phrase, so the reason becomes the
        // quoted "libz.so", then the phrase, then the ENOENT text.
        const size_t colon = text.find(": ");
        if (colon != std::string::npos && colon > 0)
        {
            said = Phrase(text.substr(colon + 2));
            if (!said.empty())
                about = Quoted(text.substr(0, colon)) + L"：";
        }
    }
    // Neither the whole text nor the part after a name matched anything known, so the loader's own
    // words are shown in full.
    if (said.empty())
        return L"动态链接器报告：" + CStrUtil::Shown(CFilePath::FromNative(text), CStrUtil::MaxShown);
    return about + said;
}

std::wstring CDlError::Phrase(const std::string& message)
{
    // "undefined symbol: foo, version BAR" becomes the missing-symbol phrase with quoted "foo"
    // and, in brackets, quoted "BAR". Without ", version " only the symbol is quoted.
    if (message.compare(0, kUndefined.size(), kUndefined) == 0)
    {
        std::string symbol = message.substr(kUndefined.size());
        const size_t comma = symbol.find(", version ");
        if (comma == std::string::npos)
            return L"缺少符号" + Quoted(symbol);
        return L"缺少符号" + Quoted(symbol.substr(0, comma)) + L"（版本" +
               Quoted(symbol.substr(comma + std::strlen(", version "))) + L"）";
    }
    if (message.compare(0, kVersion.size(), kVersion) == 0)
    {
        // version `GLIBC_2.99' not found (required by /path/module.arx)
        const size_t quote = message.find('\'', kVersion.size());
        // For "version `V' not found (required by /p/m.arx)", quote finds the closing ' after V
        // and by finds "(required by ". Both must exist and the message must end in ')'; otherwise
        // the table below is tried.
        const size_t by = message.find("(required by ", quote == std::string::npos ? 0 : quote);
        if (quote != std::string::npos && by != std::string::npos && message.back() == ')')
        {
            const size_t from = by + std::strlen("(required by ");
            return L"缺少版本" + Quoted(message.substr(kVersion.size(), quote - kVersion.size())) + L"（" +
                   Quoted(message.substr(from, message.size() - 1 - from)) + L"需要）";
        }
    }
    for (const Known& known : kPhrases)
    {
        if (message.compare(0, known.english.size(), known.english) != 0)
            continue;
        std::string rest = message.substr(known.english.size());
        if (rest.empty())
            return known.chinese;
        // Text that runs straight on without ": " belongs to some other phrase, so the search goes
        // on.
        if (rest.compare(0, 2, ": ") != 0)
            continue;
        rest.erase(0, 2);
        bool isErrno = false;
        const std::wstring err = ErrnoOf(rest, isErrno);
        // The tail is shown as the program's errno wording when it is an errno message, and
        // otherwise as the loader wrote it.
        return std::wstring(known.chinese) + L"：" + (isErrno ? err : CFilePath::FromNative(rest));
    }
    return {};
}
