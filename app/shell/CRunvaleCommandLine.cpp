#include <shell/CRunvaleCommandLine.h>

#include <base/CCodePage.h>
#include <base/CStrUtil.h>

#include <cstdio>

CRunvaleCommandLine CRunvaleCommandLine::Parse(const std::vector<std::wstring>& args)
{
    CRunvaleCommandLine line;
    for (const std::wstring& arg : args)
        if (line.TakeOption(arg, args))
            return line;
    if (line.TakeConversion(args))
        return line;
    for (const std::wstring& arg : args)
    {
        if (IsServerSwitch(arg))
            line.m_bShowSplash = FALSE;
        else if (line.m_strFileName.empty())
            line.m_strFileName = arg;
    }
    return line;
}

// Our own options come before anything else, so that --help never reads
// as a list to convert.
bool CRunvaleCommandLine::TakeOption(const std::wstring& arg, const std::vector<std::wstring>& args)
{
    if (arg.rfind(L"--", 0) != 0)
        return false;
    m_nAction = arg == L"--help" ? kHelp : kBadOption;
    m_strOption = arg;
    // The desktop's options are answered alone, before anything parses
    // here: met here, they came with other arguments.
    if (arg != L"--register-desktop" && arg != L"--unregister-desktop")
        return true;
    for (const std::wstring& other : args)
        if (&other != &arg)
            m_strExtra += (m_strExtra.empty() ? L"" : L" ") + other;
    return true;
}

std::wstring CRunvaleCommandLine::Problem() const
{
    return m_strExtra.empty() ? L"未知的选项 " + m_strOption
                              : L"选项 " + m_strOption + L" 不接受其他参数：" + m_strExtra;
}

// A list file and then pr or pa, the conversion the desktop's actions on a
// list file ask for; a blank list name is no conversion. The name is taken
// as given: "a.mop " is another file than "a.mop".
bool CRunvaleCommandLine::TakeConversion(const std::vector<std::wstring>& args)
{
    if (args.size() < 2)
        return false;
    const std::wstring& list = args[0];
    std::wstring blank = list;
    if (CStrUtil::Trim(blank).empty())
        return false;
    std::wstring verb = args[1];
    CStrUtil::MakeUpper(verb);
    if (verb != L"PR" && verb != L"PA")
        return false;
    m_nAction = verb == L"PR" ? kConvertRelative : kConvertAbsolute;
    m_strFileName = list;
    return true;
}

bool CRunvaleCommandLine::IsServerSwitch(const std::wstring& arg)
{
    if (arg.size() < 2 || (arg[0] != L'/' && arg[0] != L'-'))
        return false;
    std::wstring name = arg.substr(1);
    CStrUtil::MakeUpper(name);
    return name == L"EMBEDDING" || name == L"AUTOMATION";
}

std::wstring CRunvaleCommandLine::Usage()
{
    return L"用法: runvale [列表文件] [/Embedding | /Automation]\n"
           L"      runvale 列表文件 pr|pa\n"
           L"      runvale --register-desktop | --unregister-desktop\n"
           L"      runvale --help\n"
           L"\n"
           L"  列表文件          启动后打开的列表文件(.mop)\n"
           L"  /Embedding, /Automation  不显示启动画面\n"
           L"  pr               将列表文件转换为相对路径后退出\n"
           L"  pa               将列表文件转换为绝对路径后退出\n"
           L"  --register-desktop    将列表文件关联到本程序（当前用户）\n"
           L"  --unregister-desktop  取消列表文件的关联\n";
}

int CRunvaleCommandLine::AnswerOption() const
{
    if (m_nAction == kHelp)
    {
        std::fputs(CCodePage::Utf8(Usage()).c_str(), stdout);
        return 0;
    }
    if (m_nAction != kBadOption)
        return -1;
    std::fprintf(stderr, "runvale: %s\n%s", CCodePage::Utf8(Problem()).c_str(), CCodePage::Utf8(Usage()).c_str());
    return 2;
}
