#pragma once
#include <base/BaseTypes.h>

#include <string>
#include <vector>

class wxWindow;

// Registers list files (*.mop) with the desktop for the current user: a MIME
// type application/x-runvale-list, the entry runvale.desktop that opens a
// list with the program and is the type's default, the program's icon and,
// when asked, two hidden entries that convert a list's paths. Everything goes
// below $XDG_DATA_HOME and $XDG_CONFIG_HOME (a relative value is ignored, as
// the XDG rules say, for ~/.local/share and ~/.config); the desktop's caches
// are then refreshed with update-mime-database and update-desktop-database.
class CShellRegister
{
public:
    static constexpr wchar_t kMimeType[] = L"application/x-runvale-list";
    static constexpr wchar_t kOpenEntry[] = L"runvale.desktop";
    static constexpr wchar_t kRelativeEntry[] = L"runvale_changeR.desktop";
    static constexpr wchar_t kAbsoluteEntry[] = L"runvale_changeA.desktop";

    // The running program (/proc/self/exe) is the one registered.
    CShellRegister();
    virtual ~CShellRegister() = default;

    // The program the entries start, in place of the running one.
    // (native bytes, as the file system names it).
    void SetProgram(const std::string& program) { m_strProgram = program; }

    // The list settings' FileExp and FileChn after OK: FileExp 1 writes the
    // type, the open entry and the default, with FileChn 1 also the two
    // conversion entries (FileChn 0 leaves those as they are); FileExp 0
    // removes the type and the default, the entries stay. TRUE on success;
    // else GetError() tells why.
    BOOL Apply(BOOL fileExp, BOOL fileChn);
    // Apply, telling a failure in the box of GetMessage() over owner.
    BOOL Apply(BOOL fileExp, BOOL fileChn, wxWindow* owner);
    BOOL Register(BOOL pathVerbs);
    // all: also the entries and the icons.
    BOOL Unregister(BOOL all);
    const std::wstring& GetError() const { return m_strError; }
    // "无法关联mop文件：<reason>", the box that tells a failed Apply.
    std::wstring GetMessage() const;

    // The program's own command lines: "--register-desktop" registers with
    // the conversion entries, "--unregister-desktop" removes all. Returns -1
    // when args (without the program's name) are neither, else the exit
    // status, having written the reason of a failure to standard error.
    static int RunCommandLine(const std::vector<std::wstring>& args);

    // The Exec value of an entry: the program quoted and escaped as the
    // desktop entry rules want, then its backslashes doubled for the key
    // file, followed by arguments. False with the reason for a program the
    // rules cannot carry: a '%', a control character or text that is not
    // UTF-8 (GLib refuses such an entry even with "%%"), and for a path that
    // is not absolute.
    static bool MakeExec(const std::string& program, const std::string& arguments, std::string& exec,
                         std::wstring& error);
    // mimeapps.list with our default set (entry not empty) or removed (entry
    // empty): only our key in [Default Applications] changes, every other
    // byte stays. Returns whether the text changed.
    static bool EditDefaults(std::string& text, const std::string& entry);
    // $XDG_DATA_HOME and $XDG_CONFIG_HOME, or the defaults below $HOME;
    // empty when no absolute folder is to be had.
    static std::wstring DataHome();
    static std::wstring ConfigHome();

private:
    bool Folders();
    bool WriteFile(const std::wstring& path, const std::string& bytes);
    bool RemoveFile(const std::wstring& path);
    bool WriteEntry(const std::wstring& name, const std::string& entry);
    bool WriteIcons();
    // mimeapps.list's text and whether it exists; FALSE with the reason
    // when what stands there is no readable regular file.
    bool ReadDefaults(std::string& text, bool& exists);
    // Our default set or removed in mimeapps.list, written back when it changed.
    bool SetDefault(bool set);
    bool RunTool(const char* tool, const std::wstring& folder);
    bool Entry(const std::string& name, const std::string& arguments, bool hidden, std::string& entry);

    std::string m_strProgram;
    std::wstring m_strData;
    std::wstring m_strConfig;
    std::wstring m_strError;
    // A file of ours was removed since Unregister began.
    bool m_bRemoved = false;
};
