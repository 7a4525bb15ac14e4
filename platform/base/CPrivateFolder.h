#pragma once
#include <string>

// A folder only its owner may use, shared by the system's data and temporary
// folders: made with mode 0700 and refused when it is a symbolic link, not a
// folder, not ours, or holds a permission bit the folder keeps from others.
// The folders differ in where they are, how a message names them and which
// bits they keep from others.
class CPrivateFolder
{
public:
    // noun names the folder in messages; closedTo are the mode bits others
    // must not hold, openText tells a folder that holds some of them.
    CPrivateFolder(std::wstring noun, unsigned closedTo, std::wstring openText);
    virtual ~CPrivateFolder() = default;

    // Makes the folder at the absolute location (with its missing parents
    // when asked), checks it, and gives it as folder.
    bool Get(const std::wstring& location, bool withParents, std::wstring& folder, std::wstring& error) const;
    // A fixed file name of the system inside the folder get gives.
    static bool File(bool (*get)(std::wstring&, std::wstring&), const std::wstring& name, std::wstring& path,
                     std::wstring& error);
    static std::string WithoutTrailingSlash(std::string path);

private:
    std::wstring Describe(const std::string& folder) const;
    bool FailErrno(std::wstring& error, const std::string& folder, const wchar_t* what, int err) const;
    bool MakeParents(const std::string& folder, std::wstring& error) const;
    bool MakeFolder(const std::string& folder, std::wstring& error) const;
    bool CheckFolder(const std::string& folder, std::wstring& error) const;

    std::wstring m_noun;
    unsigned m_closedTo;
    std::wstring m_openText;
};
