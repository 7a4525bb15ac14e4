// runvale-reg: the registry tool's program entry.
#include <base/CCodePage.h>
#include <registry/CRegTool.h>

#include <exception>
#include <iostream>
#include <unistd.h>

int main(int argc, char** argv)
{
    // The tool writes only through the streams: a listing of many lines
    // need not pass each one through stdio.
    std::ios::sync_with_stdio(false);
    try
    {
        std::vector<std::wstring> args;
        std::wstring error;
        if (!CRegTool::WideArgs(argc, argv, args, error))
        {
            std::cerr << "ERROR: " << CCodePage::Utf8(error) << "\n";
            return 1;
        }
        CRegTool tool(std::cin, std::cout, std::cerr, isatty(STDIN_FILENO) != 0);
        return tool.Run(args);
    }
    catch (const std::exception& e)
    {
        std::cerr << "ERROR: " << e.what() << "\n";
        return 1;
    }
}
