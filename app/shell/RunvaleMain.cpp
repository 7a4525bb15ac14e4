// The program's entry: our own options are answered before the display is
// opened, so --help and the desktop registration work without one;
// everything else is the application's.
#include <base/CCodePage.h>
#include <shell/CRunvaleApp.h>
#include <shell/CRunvaleCommandLine.h>
#include <shell/CShellRegister.h>

#include <wx/init.h>

#include <clocale>
#include <cstdio>

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    std::vector<std::wstring> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(CCodePage::Wide(argv[i]));
    const int registered = CShellRegister::RunCommandLine(args);
    if (registered >= 0)
        return registered;
    const CRunvaleCommandLine line = CRunvaleCommandLine::Parse(args);
    if (line.m_nAction == CRunvaleCommandLine::kHelp)
    {
        std::fputs(CCodePage::Utf8(CRunvaleCommandLine::Usage()).c_str(), stdout);
        return 0;
    }
    if (line.m_nAction == CRunvaleCommandLine::kBadOption)
    {
        std::fprintf(stderr, "runvale: 未知的选项 %s\n%s", CCodePage::Utf8(line.m_strOption).c_str(),
                     CCodePage::Utf8(CRunvaleCommandLine::Usage()).c_str());
        return 2;
    }
    wxApp::SetInstance(new CRunvaleApp);
    return wxEntry(argc, argv);
}
