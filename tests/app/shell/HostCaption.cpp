// Prints a property of the running CAD host's application, its Caption
// unless another is named (as CommandLog), as the program's connection reads
// it: the installed-tree tests check what the plug-in made of the caption and
// what the host said when it refused a plug-in.
#include <automation/CAutoClient.h>
#include <automation/CRunningObjectTable.h>
#include <base/CCodePage.h>

#include <clocale>
#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    const char* property = argc > 1 ? argv[1] : "Caption";
    std::setlocale(LC_ALL, "");
    DWORD pid = 0;
    std::wstring socket, error;
    if (!CRunningObjectTable::Lookup(L"{1365A45F-0C8F-4806-A26A-6B22AD37EC66}", pid, socket))
    {
        std::fputs("no host is running\n", stderr);
        return 1;
    }
    auto client = CAutoClient::Connect(socket, 10000, error);
    if (!client)
    {
        std::fprintf(stderr, "%s\n", CCodePage::Utf8(error).c_str());
        return 1;
    }
    try
    {
        const std::wstring value =
            client->Invoke(client->GetApplicationHandle(), property, {}, 10000).AsText();
        std::printf("%s\n", CCodePage::Utf8(value).c_str());
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
