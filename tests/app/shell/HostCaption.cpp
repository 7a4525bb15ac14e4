// Prints the running CAD host's Caption, as the program's connection reads
// it: the installed-tree test checks what the plug-in made of it.
#include <automation/CAutoClient.h>
#include <automation/CRunningObjectTable.h>
#include <base/CCodePage.h>

#include <clocale>
#include <cstdio>
#include <exception>

int main()
{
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
        const std::wstring caption =
            client->Invoke(client->GetApplicationHandle(), "Caption", {}, 10000).AsText();
        std::printf("%s\n", CCodePage::Utf8(caption).c_str());
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
