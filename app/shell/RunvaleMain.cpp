// The program's entry: our own options are answered before the display is
// opened, so --help and the desktop registration work without one;
// everything else is the application's. The arguments are converted here
// once, as the file system's names are (a list named in GBK bytes stays that
// file); wxWidgets sees none of them, since it drops with a warning what the
// locale cannot convert.
#include <base/CFilePath.h>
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
        args.push_back(CFilePath::FromNative(argv[i]));
    const int registered = CShellRegister::RunCommandLine(args);
    if (registered >= 0)
        return registered;
    const int answered = CRunvaleCommandLine::Parse(args).AnswerOption();
    if (answered >= 0)
        return answered;
    auto* app = new CRunvaleApp;
    app->SetArguments(std::move(args));
    wxApp::SetInstance(app);
    int wxArgc = 1;
    return wxEntry(wxArgc, argv);
}
