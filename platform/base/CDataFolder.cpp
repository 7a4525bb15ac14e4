#include <base/CDataFolder.h>

#include <base/CFilePath.h>
#include <base/CPrivateFolder.h>

#include <cstdlib>
#include <string>

namespace
{
// Only an absolute value counts: the base directory rules say a relative
// one is invalid and must be ignored.
const char* AbsoluteEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? value : nullptr;
}
}

std::wstring CDataFolder::Location()
{
    std::string folder;
    if (const char* data = AbsoluteEnv("XDG_DATA_HOME"))
        folder = CPrivateFolder::WithoutTrailingSlash(data) + "/runvale";
    else if (const char* home = AbsoluteEnv("HOME"))
        folder = CPrivateFolder::WithoutTrailingSlash(home) + "/.local/share/runvale";
    else
        return L"";
    // "/" as the data home gives "//runvale".
    if (folder.compare(0, 2, "//") == 0)
        folder.erase(0, 1);
    return CFilePath::FromNative(folder);
}

// A folder others may write into lets them plant or swap the store, so it is
// refused; one they may only read is the user's own choice.
bool CDataFolder::Get(std::wstring& folder, std::wstring& error)
{
    std::wstring location = Location();
    if (location.empty())
    {
        error = L"数据文件夹没有位置：XDG_DATA_HOME和HOME都不是绝对路径";
        return false;
    }
    return CPrivateFolder(L"数据文件夹", 022, L"可被其他用户写入").Get(location, true, folder, error);
}

bool CDataFolder::File(const std::wstring& name, std::wstring& path, std::wstring& error)
{
    return CPrivateFolder::File(&Get, name, path, error);
}
