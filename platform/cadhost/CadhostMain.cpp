/*
 * Widens every argument, program name included, and returns the host application's Run result as
 * the exit status.
 */
#include <base/CCodePage.h>
#include <cadhost/CHostApp.h>

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::wstring> args;
    for (int i = 0; i < argc; ++i)
        args.push_back(CCodePage::Wide(argv[i]));
    CHostApp app;
    return app.Run(args);
}
