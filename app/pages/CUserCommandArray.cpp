#include <pages/CUserCommandArray.h>

#include <archive/CArchive.h>
#include <base/CFilePath.h>
#include <base/CSafeFile.h>
#include <base/CStrUtil.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Memory holds LF; the store holds the CR LF a multi-line edit gives on the
// system the store came from.
std::wstring BodyFromStore(std::wstring body)
{
    CStrUtil::Replace(body, L"\r\n", L"\n");
    return body;
}

std::wstring BodyToStore(std::wstring body)
{
    CStrUtil::Replace(body, L"\r\n", L"\n");
    CStrUtil::Replace(body, L"\n", L"\r\n");
    return body;
}

bool ReadCommand(CArchive& archive, CUserCommand& command)
{
    if (!archive.ReadString(command.m_strName) || !archive.ReadString(command.m_strDescription) ||
        !archive.ReadString(command.m_strBody))
        return false;
    command.m_strBody = BodyFromStore(command.m_strBody);
    return true;
}

bool Refuse(std::wstring& reason, const std::wstring& text)
{
    reason = text;
    return false;
}

// What lies at the store's place, when it is no regular file of the user.
bool CheckStore(const std::wstring& path, std::wstring& reason, bool& missing)
{
    missing = false;
    struct stat st;
    if (::lstat(CFilePath::Native(path).c_str(), &st) != 0)
    {
        missing = errno == ENOENT;
        return Refuse(reason, missing ? L"" : CFilePath::ErrnoText(errno));
    }
    if (S_ISLNK(st.st_mode))
        return Refuse(reason, L"它是符号链接");
    if (!S_ISREG(st.st_mode))
        return Refuse(reason, L"它不是普通文件");
    if (st.st_uid != ::geteuid())
        return Refuse(reason, L"它属于其他用户（uid " + std::to_wstring(st.st_uid) + L"）");
    return true;
}
}

bool CUserCommandArray::Read(const std::string& bytes, CUserCommandArray& commands, std::wstring& reason)
{
    CArchive archive(bytes);
    std::int32_t magic = 0, version = 0, count = 0;
    if (!archive.ReadInt(magic))
        return Refuse(reason, L"文件不完整");
    if (magic != kMagic)
        return Refuse(reason, L"不是用户命令文件");
    if (!archive.ReadInt(version))
        return Refuse(reason, L"文件不完整");
    if (version != kVersion)
        return Refuse(reason, L"文件版本为" + std::to_wstring(version) + L"，只能读取版本1");
    if (!archive.ReadInt(count))
        return Refuse(reason, L"文件不完整");
    if (count < 0)
        count = 0;
    // A count the bytes left cannot hold is a cut or forged file, not a
    // reason to reserve room for it.
    if (static_cast<std::size_t>(count) > archive.GetLeft() / kMinCommandSize)
        return Refuse(reason, L"文件不完整");
    // Read straight into the array and cut back on failure: a store of
    // millions of empty commands would otherwise be held twice.
    std::vector<CUserCommand>& target = commands.m_commands;
    const std::size_t before = target.size();
    target.reserve(before + static_cast<std::size_t>(count));
    bool whole = true;
    for (std::int32_t i = 0; whole && i < count; ++i)
    {
        CUserCommand command;
        whole = ReadCommand(archive, command);
        if (whole)
            target.push_back(std::move(command));
    }
    // Bytes after the commands would be lost by the next save.
    bool alone = whole && archive.GetLeft() == 0;
    if (!alone)
        target.erase(target.begin() + static_cast<std::ptrdiff_t>(before), target.end());
    if (!whole)
        return Refuse(reason, L"文件不完整");
    if (!alone)
        return Refuse(reason, L"命令之后还有多余的数据");
    return true;
}

bool CUserCommandArray::Write(const CUserCommandArray& commands, std::string& bytes, std::wstring& reason)
{
    CArchive archive;
    archive.WriteInt(kMagic);
    archive.WriteInt(kVersion);
    archive.WriteInt(static_cast<std::int32_t>(commands.GetSize()));
    for (const CUserCommand& command : commands.m_commands)
    {
        if (!command.CanStore(reason))
            return Refuse(reason, L"“" + command.m_strName + L"”：" + reason);
        archive.WriteString(command.m_strName, false);
        archive.WriteString(command.m_strDescription, false);
        archive.WriteString(BodyToStore(command.m_strBody), false);
    }
    bytes = archive.GetBytes();
    return true;
}

bool LoadUserCommands(const std::wstring& path, CUserCommandArray& commands, std::wstring& reason)
{
    bool missing = false;
    if (!CheckStore(path, reason, missing))
        return false;
    std::string bytes;
    std::wstring error;
    if (!CFilePath::ReadRegular(path, CUserCommandArray::kMaxStoreSize, bytes, error, O_NOFOLLOW))
        return Refuse(reason, error);
    return CUserCommandArray::Read(bytes, commands, reason);
}

bool SaveUserCommands(const std::wstring& path, const CUserCommandArray& commands, std::wstring& error)
{
    std::string bytes;
    if (!CUserCommandArray::Write(commands, bytes, error))
        return false;
    // The safe write would write through a link; the store is the user's
    // own file in the user's own folder, never where a link points.
    if (CFilePath::IsLink(path))
        return Refuse(error, L"用户命令文件“" + path + L"”是符号链接");
    if (bytes.size() > static_cast<std::size_t>(CUserCommandArray::kMaxStoreSize))
        return Refuse(error, L"用户命令太多，超过16 MiB");
    CSafeFile file;
    file.SetMode(0600);
    if (!file.Open(path) || !file.Write(bytes) || !file.Commit())
        return Refuse(error, L"用户命令文件“" + path + L"”无法保存：" + file.GetError());
    return true;
}

bool SetAsideUserCommands(const std::wstring& path, std::wstring& kept, std::wstring& error)
{
    kept.clear();
    constexpr int kMaxTries = 1000;
    for (int n = 1; n <= kMaxTries; ++n)
    {
        std::wstring name = path + L".bad" + (n == 1 ? L"" : L"-" + std::to_wstring(n));
        std::wstring why;
        if (CSafeFile::RenameNoReplace(path, name, why))
        {
            kept = name;
            return true;
        }
        if (!CFilePath::ExistsNoFollow(path))
            return true;
        if (!CFilePath::ExistsNoFollow(name))
            return Refuse(error, L"用户命令文件“" + path + L"”无法改名保留：" + why);
    }
    return Refuse(error, L"用户命令文件“" + path + L"”无法改名保留：已有" + std::to_wstring(kMaxTries) +
                             L"个保留的文件");
}

std::wstring UnreadableUserCommandsText(const std::wstring& path, const std::wstring& reason)
{
    return L"用户命令文件“" + path + L"”无法读取（" + reason + L"）";
}
