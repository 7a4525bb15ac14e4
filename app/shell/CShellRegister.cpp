/*
 * Registers the program for the current user on an XDG desktop as the handler of .mop list files,
 * and unregisters it. Register resolves the data and config folders and builds the desktop
 * entries, whose Exec quotes the path read from /proc/self/exe. It reads mimeapps.list before
 * writing anything, then writes the MIME package, icons and entries, sets the default, and
 * refreshes the caches with update-mime-database and update-desktop-database. Unregister removes
 * the package and the default, and with all also the entries and icons; it runs the tools only
 * when something was actually deleted. Failures leave their text in m_strError, which GetMessage
 * prefixes for Apply's message box or RunCommandLine's error output.
 */
#include <shell/CShellRegister.h>

#include <kit/CShellOpen.h>

#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <base/CSafeFile.h>
#include <res/CResPicture.h>

#include <wx/msgdlg.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Handed to posix_spawn so the cache tools inherit this program's environment, PATH-dependent
// lookups included.
extern char** environ;

namespace
{
// Compared against whole trimmed lines, so a header with trailing spaces or a CR still matches.
const char kDefaultsGroup[] = "[Default Applications]";
const std::wstring kIconName = L"runvale";
// mimeapps.list is small; a larger one is no file of the desktop's.
constexpr long long kMaxDefaults = 1 << 20;

// The icon name here matches the file WriteIcons puts under mimetypes, so the type's icon resolves
// once the MIME cache is rebuilt.
const char kMimePackage[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
    "  <mime-type type=\"application/x-runvale-list\">\n"
    "    <comment>紫檀木批量处理列表文件</comment>\n"
    "    <icon name=\"application-x-runvale-list\"/>\n"
    "    <glob pattern=\"*.mop\"/>\n"
    "  </mime-type>\n"
    "</mime-info>\n";

// Only absolute values count; an unset or relative variable yields empty, as the XDG base
// directory rules require.
std::wstring AbsoluteEnv(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || value[0] != '/')
        return {};
    return CFilePath::FromNative(value);
}

// Example: XDG_DATA_HOME unset and HOME=/home/u gives /home/u/.local/share; with neither usable
// the result is empty, which Folders reports.
std::wstring XdgHome(const char* name, const wchar_t* below)
{
    std::wstring folder = AbsoluteEnv(name);
    if (!folder.empty())
        return folder;
    const std::wstring home = AbsoluteEnv("HOME");
    return home.empty() ? std::wstring() : CFilePath::Join(home, below);
}

// Strips a trailing CR as well, so lines of a CRLF file compare like LF ones.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Only the key before the first '=' is compared with kMimeType; the value, whatever handler it
// names, is ignored.
bool IsOurKey(std::string_view line)
{
    const size_t equals = line.find('=');
    return equals != std::string_view::npos
           && Trim(line.substr(0, equals)) == CCodePage::Utf8(CShellRegister::kMimeType);
}
}

// readlink neither terminates nor signals truncation, so a result that fills the buffer is
// discarded; m_strProgram then stays empty and MakeExec refuses it.
CShellRegister::CShellRegister()
{
    char buffer[4096];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    if (length > 0 && static_cast<size_t>(length) < sizeof buffer)
        m_strProgram.assign(buffer, length);
}

std::wstring CShellRegister::DataHome()
{
    return XdgHome("XDG_DATA_HOME", L".local/share");
}

std::wstring CShellRegister::ConfigHome()
{
    return XdgHome("XDG_CONFIG_HOME", L".config");
}

std::wstring CShellRegister::GetMessage() const
{
    return L"无法关联mop文件：" + m_strError;
}

// Example: /opt/a$b/run is quoted as "/opt/a\$b/run" and written as "/opt/a\\$b/run" followed by
// arguments such as " %f pr". A % is refused outright because the desktop reads it as a field
// code.
bool CShellRegister::MakeExec(const std::string& program, const std::string& arguments, std::string& exec,
                              std::wstring& error)
{
    // GLib looks a bare name up along PATH: that would be another program,
    // and an empty one (the running program's path unknown) none.
    if (program.empty() || program[0] != '/')
    {
        error = L"程序路径不是绝对路径：" + CCodePage::Wide(program);
        return false;
    }
    if (!CCodePage::IsUtf8(program))
    {
        error = L"程序路径不是UTF-8文本";
        return false;
    }
    std::string quoted = "\"";
    for (const char c : program)
    {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f)
        {
            error = L"程序路径含有控制字符";
            return false;
        }
        if (c == '%')
        {
            error = L"程序路径含有“%”";
            return false;
        }
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    // The key file reads "\\" as one backslash, so each one the quoting
    // needs is written twice.
    exec.clear();
    for (const char c : quoted)
    {
        exec += c;
        if (c == '\\')
            exec += '\\';
    }
    exec += arguments;
    return true;
}

// Keeps every other line as it was; an empty entry only removes. Example with entry E: "[Default
// Applications]\nx=y;\n" becomes "[Default Applications]\n<kMimeType>=E;\nx=y;\n", and a file
// without the group gets one appended at its end.
bool CShellRegister::EditDefaults(std::string& text, const std::string& entry)
{
    const std::string ourLine = entry.empty() ? std::string() : CCodePage::Utf8(kMimeType) + "=" + entry + ";\n";
    std::string out;
    bool inGroup = false;
    bool sawGroup = false;
    bool placed = false;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string_view line(text.data() + start, end - start);
        start = end;
        // line is never empty here, since start was below the size, so back() is valid; the
        // newline is cut before trimming so the header comparison sees bare text.
        const std::string_view trimmed = Trim(line.substr(0, line.size() - (line.back() == '\n')));
        if (!trimmed.empty() && trimmed.front() == '[')
        {
            inGroup = trimmed == kDefaultsGroup;
            out += line;
            // Only the first Default Applications group receives the line; later groups only lose
            // their old key lines, so the type never ends up listed twice.
            if (inGroup && !sawGroup && !ourLine.empty())
            {
                // A header on the file's last line has no newline of its own.
                if (out.back() != '\n')
                    out += '\n';
                out += ourLine;
                placed = true;
            }
            sawGroup = sawGroup || inGroup;
            continue;
        }
        if (inGroup && IsOurKey(line))
            continue;
        out += line;
    }
    if (!placed && !ourLine.empty())
    {
        if (!out.empty() && out.back() != '\n')
            out += '\n';
        out += kDefaultsGroup;
        out += '\n';
        out += ourLine;
    }
    // Unchanged text returns false, and SetDefault then skips the write altogether.
    if (out == text)
        return false;
    text.swap(out);
    return true;
}

bool CShellRegister::Folders()
{
    m_strData = DataHome();
    m_strConfig = ConfigHome();
    if (m_strData.empty() || m_strConfig.empty())
    {
        m_strError = L"没有可用的用户数据文件夹（$XDG_DATA_HOME、$XDG_CONFIG_HOME 或 $HOME）";
        return false;
    }
    return true;
}

// Missing parent folders are created first; a failure to create them is reported with the folder's
// path.
bool CShellRegister::WriteFile(const std::wstring& path, const std::string& bytes)
{
    std::error_code code;
    std::filesystem::create_directories(CFilePath::Native(CFilePath::GetFolder(path)), code);
    if (code)
    {
        m_strError = CFilePath::GetFolder(path) + L"：" + CCodePage::Wide(code.message());
        return false;
    }
    return CSafeFile::WriteAll(path, bytes, m_strError);
}

// An already missing file counts as success; only a real deletion sets m_bRemoved, which decides
// whether Unregister refreshes the caches.
bool CShellRegister::RemoveFile(const std::wstring& path)
{
    if (::unlink(CFilePath::Native(path).c_str()) == 0)
    {
        m_bRemoved = true;
        return true;
    }
    if (errno == ENOENT)
        return true;
    m_strError = path + L"：" + CFilePath::ErrnoText(errno);
    return false;
}

// hidden adds NoDisplay so the conversion entries stay out of application menus while still
// declaring the type.
bool CShellRegister::Entry(const std::string& name, const std::string& arguments, bool hidden, std::string& entry)
{
    std::string exec;
    if (!MakeExec(m_strProgram, arguments, exec, m_strError))
        return false;
    entry = "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=" + name + "\n"
            "Icon=" + CCodePage::Utf8(kIconName) + "\n"
            "Exec=" + exec + "\n"
            "Terminal=false\n"
            "Categories=Office;\n"
            "MimeType=" + CCodePage::Utf8(kMimeType) + ";\n";
    if (hidden)
        entry += "NoDisplay=true\n";
    return true;
}

bool CShellRegister::WriteEntry(const std::wstring& name, const std::string& entry)
{
    return WriteFile(CFilePath::Join(m_strData, std::wstring(L"applications/") + name), entry);
}

bool CShellRegister::WriteIcons()
{
    const std::string_view png = CResPicture::Find(CResPicture::ICON, 135);
    const std::wstring folder = CFilePath::Join(m_strData, L"icons/hicolor/32x32/");
    return WriteFile(folder + L"apps/" + kIconName + L".png", std::string(png))
           && WriteFile(folder + L"mimetypes/application-x-runvale-list.png", std::string(png));
}

// A dangling link counts as existing, so it goes to ReadRegular instead of being read as an empty
// file; a truly missing file gives empty text and success.
bool CShellRegister::ReadDefaults(std::string& text, bool& exists)
{
    const std::wstring path = CFilePath::Join(m_strConfig, L"mimeapps.list");
    text.clear();
    exists = CFilePath::Exists(path) || CFilePath::IsLink(path);
    return !exists || CFilePath::ReadRegular(path, kMaxDefaults, text, m_strError);
}

bool CShellRegister::SetDefault(bool set)
{
    // Read again right before it is written, so that a change another
    // program made meanwhile is kept.
    std::string text;
    bool exists = false;
    if (!ReadDefaults(text, exists))
        return false;
    // With no file there is no association to remove.
    if (!exists && !set)
        return true;
    // Written through a link to its target, so a mimeapps.list kept
    // elsewhere (a dotfiles folder) stays where it is.
    return !EditDefaults(text, set ? CCodePage::Utf8(kOpenEntry) : std::string())
           || WriteFile(CFilePath::Join(m_strConfig, L"mimeapps.list"), text);
}

// Runs the tool with the folder as its only argument and standard output discarded, retrying the
// wait on EINTR; success needs a normal exit with status 0, so a tool killed by a signal also
// fails.
bool CShellRegister::RunTool(const char* tool, const std::wstring& folder)
{
    const std::string program = CShellOpen::FindProgram(tool);
    if (program.empty())
    {
        m_strError = CCodePage::Wide(tool) + L"：找不到该程序";
        return false;
    }
    const std::string native = CFilePath::Native(folder);
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(native.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int error = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (error == 0)
        while (waitpid(child, &status, 0) < 0 && errno == EINTR)
        {
        }
    if (error != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    {
        m_strError = CCodePage::Wide(tool) + L"：" + (error ? CFilePath::ErrnoText(error) : L"执行失败");
        return false;
    }
    return true;
}

// Every entry is built first, so a program path MakeExec refuses stops registration before any
// file is written; pathVerbs adds the hidden pr and pa entries.
BOOL CShellRegister::Register(BOOL pathVerbs)
{
    if (!Folders())
        return FALSE;
    std::string open, relative, absolute;
    if (!Entry("紫檀木批量处理系统", " %f", false, open)
        || (pathVerbs && (!Entry("转为相对路径", " %f pr", true, relative) || !Entry("转为绝对路径", " %f pa", true, absolute))))
        return FALSE;
    // A mimeapps.list that cannot be read stops the registration before
    // anything is written, so a refusal never leaves half of it behind.
    std::string defaults;
    bool exists = false;
    if (!ReadDefaults(defaults, exists))
        return FALSE;
    if (!WriteFile(CFilePath::Join(m_strData, L"mime/packages/runvale.xml"), kMimePackage) || !WriteIcons()
        || !WriteEntry(kOpenEntry, open))
        return FALSE;
    if (pathVerbs && (!WriteEntry(kRelativeEntry, relative) || !WriteEntry(kAbsoluteEntry, absolute)))
        return FALSE;
    // Without a default GLib may pick a conversion entry for a double click.
    if (!SetDefault(true))
        return FALSE;
    return RunTool("update-mime-database", CFilePath::Join(m_strData, L"mime"))
           && RunTool("update-desktop-database", CFilePath::Join(m_strData, L"applications"));
}

// all is TRUE only from the command line; Apply passes FALSE, leaving the entries and icons in
// place. Reading mimeapps.list first stops an unreadable one before anything is deleted.
BOOL CShellRegister::Unregister(BOOL all)
{
    if (!Folders())
        return FALSE;
    std::string defaults;
    bool exists = false;
    m_bRemoved = false;
    if (!ReadDefaults(defaults, exists) || !RemoveFile(CFilePath::Join(m_strData, L"mime/packages/runvale.xml"))
        || !SetDefault(false))
        return FALSE;
    if (all)
    {
        const std::wstring icons = CFilePath::Join(m_strData, L"icons/hicolor/32x32/");
        for (const wchar_t* name : {kOpenEntry, kRelativeEntry, kAbsoluteEntry})
            if (!RemoveFile(CFilePath::Join(m_strData, std::wstring(L"applications/") + name)))
                return FALSE;
        if (!RemoveFile(icons + L"apps/" + kIconName + L".png")
            || !RemoveFile(icons + L"mimetypes/application-x-runvale-list.png"))
            return FALSE;
    }
    // Removing what was never registered (FileExp 0 on a desktop that
    // never had the type) leaves the caches as they were, so it needs no
    // tools and cannot fail for their lack.
    if (!m_bRemoved)
        return TRUE;
    const std::wstring mime = CFilePath::Join(m_strData, L"mime");
    // A folder that does not exist has no cache to rebuild, so its tool is skipped.
    if (CFilePath::IsFolder(mime) && !RunTool("update-mime-database", mime))
        return FALSE;
    const std::wstring applications = CFilePath::Join(m_strData, L"applications");
    return !CFilePath::IsFolder(applications) || RunTool("update-desktop-database", applications);
}

// fileChn only matters when registering: it chooses whether the conversion entries are written.
BOOL CShellRegister::Apply(BOOL fileExp, BOOL fileChn)
{
    return fileExp ? Register(fileChn) : Unregister(FALSE);
}

BOOL CShellRegister::Apply(BOOL fileExp, BOOL fileChn, wxWindow* owner)
{
    if (Apply(fileExp, fileChn))
        return TRUE;
    wxMessageBox(GetMessage(), wxS("紫檀木批量处理系统"), wxOK | wxICON_INFORMATION, owner);
    return FALSE;
}

// Anything but exactly one desktop option returns -1 so the normal start goes on; 0 means done, 1
// means failed with the message on the error output.
int CShellRegister::RunCommandLine(const std::vector<std::wstring>& args)
{
    if (args.size() != 1 || (args[0] != L"--register-desktop" && args[0] != L"--unregister-desktop"))
        return -1;
    CShellRegister shell;
    const BOOL done = args[0] == L"--register-desktop" ? shell.Register(TRUE) : shell.Unregister(TRUE);
    if (done)
        return 0;
    std::cerr << CCodePage::Utf8(shell.GetMessage()) << std::endl;
    return 1;
}
