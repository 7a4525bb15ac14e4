#pragma once
// runvale-reg: the command line of Windows' reg tool over the registry store
// (query, add, delete, export, import). Output goes to the streams given, so
// the tool runs the same from main() and from a test.
#include <registry/CRegKeyData.h>
#include <registry/RegApi.h>

#include <istream>
#include <ostream>
#include <string>
#include <vector>

class CRegTool
{
public:
    // interactive: standard input is a terminal, so questions may be asked.
    CRegTool(std::istream& in, std::ostream& out, std::ostream& err, bool interactive);
    virtual ~CRegTool() = default;

    // args: the arguments after the program name. Returns the exit status:
    // 0 on success, 1 on any failure.
    int Run(const std::vector<std::wstring>& args);
    // Command-line bytes are UTF-8; false (with the reason) when one is not.
    static bool WideArgs(int argc, char** argv, std::vector<std::wstring>& args,
                         std::wstring& error);

private:
    struct Options
    {
        HKEY root = nullptr;
        std::wstring path;
        std::wstring fullName;
        std::wstring valueName;
        std::wstring type;
        std::wstring data;
        bool value = false;      // /v or /ve
        bool allValues = false;  // /va
        bool recurse = false;    // /s
        bool force = false;      // /f or /y
        bool hasType = false;
        bool hasData = false;
    };
    enum Answer { Yes, No, Refused };

    int Query(const std::vector<std::wstring>& args);
    int Add(const std::vector<std::wstring>& args);
    int Delete(const std::vector<std::wstring>& args);
    int Export(const std::vector<std::wstring>& args);
    int Import(const std::vector<std::wstring>& args);

    bool ParseKey(const std::wstring& key, Options& options);
    bool ParseOptions(const std::wstring& command, const std::vector<std::wstring>& args,
                      size_t first, const std::wstring& allowed, Options& options);
    bool ParseOption(const std::vector<std::wstring>& args, size_t& index,
                     const std::wstring& allowed, Options& options);
    bool MakeValue(const Options& options, CRegKeyData::Value& value);

    // fullName: the key's name as listed, in UTF-8.
    int QueryAll(HKEY key, const std::string& fullName, bool recurse);
    int QueryTree(HKEY key, const std::string& fullName);
    void PrintBlock(const std::string& fullName, const std::vector<RegStoredValue>& values);
    int QueryValue(HKEY key, const Options& options, const std::string& fullName, int& found);
    // A value's line of a listing, appended to text in UTF-8.
    static void AppendValue(const RegStoredValue& value, std::string& text);
    static void AppendType(DWORD type, std::string& text);
    static void AppendData(const RegStoredValue& value, std::string& text);

    int AddValue(const Options& options, const CRegKeyData::Value& value);
    int DeleteValues(const Options& options);
    int WriteExport(HKEY key, const Options& options, const std::wstring& file);

    Answer Confirm(const std::wstring& question, const std::wstring& refusal);
    int Cancelled();
    int Done();
    int Fail(const std::wstring& text);
    bool Refuse(const std::wstring& text);
    int FailStatus(LONG status);
    int Syntax(const std::wstring& command);
    int Usage();
    void Print(const std::wstring& text);
    void Write(const std::string& bytes);

    std::istream& m_in;
    std::ostream& m_out;
    std::ostream& m_err;
    bool m_bInteractive;
};
