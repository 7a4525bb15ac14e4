/*
 * Chooses the private temporary folder from environment variables in a fixed order, refuses a
 * location that is not an absolute path, and leaves creating and checking the folder to
 * CPrivateFolder.
 */
#include <base/CTempFolder.h>

#include <base/CFilePath.h>
#include <base/CPrivateFolder.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
// An unset variable and an empty one both count as absent, so an empty RUNVALE_TMPDIR falls
// through to the next choice.
const char* Env(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}
}

std::wstring CTempFolder::Location()
{
    std::string folder;
    if (const char* own = Env("RUNVALE_TMPDIR"))
        folder = own;
    else if (const char* runtime = Env("XDG_RUNTIME_DIR"))
        folder = CPrivateFolder::WithoutTrailingSlash(runtime) + "/runvale";
    else
    {
        const char* tmp = Env("TMPDIR");
        folder = CPrivateFolder::WithoutTrailingSlash(tmp ? tmp : "/tmp") + "/runvale-" + std::to_string(::geteuid());
    }
    return CFilePath::FromNative(CPrivateFolder::WithoutTrailingSlash(folder));
}

// Only $RUNVALE_TMPDIR may need parents: the other places exist already.
bool CTempFolder::Get(std::wstring& folder, std::wstring& error)
{
    std::wstring location = Location();
    std::string native = CFilePath::Native(location);
    // A relative RUNVALE_TMPDIR, such as "tmp", is refused here before any folder is made.
    if (native.empty() || native[0] != '/')
    {
        error = L"临时文件夹“" + location + L"”不是绝对路径";
        return false;
    }
    bool own = Env("RUNVALE_TMPDIR") != nullptr;
    return CPrivateFolder(L"临时文件夹", 077, L"对其他用户开放").Get(location, own, folder, error);
}

bool CTempFolder::File(const std::wstring& name, std::wstring& path, std::wstring& error)
{
    return CPrivateFolder::File(&Get, name, path, error);
}
