/*
 * Implements the runvale-reg command line. Run takes the arguments (made wide by WideArgs) and
 * dispatches on the lower-cased command. Query, add, delete and export parse the key through
 * ParseKey and their options through ParseOptions into an Options; import reads a file instead.
 * Each then works through the registry calls (RegOpenKeyEx, RegCreateKeyEx, RegDeleteTree, ...)
 * and CRegKeyData or CRegEditFile. Listings and messages go to m_out as UTF-8 through Print and
 * Write, errors to m_err through Fail, and every operation returns the exit status, 0 or 1.
 * Overwrites and deletes ask through Confirm unless /f or /y is given.
 */
#include <registry/CRegTool.h>

#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <registry/CRegEditFile.h>
#include <registry/CRegKeyPath.h>
#include <base/CSafeFile.h>
#include <base/CStrUtil.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace
{
// An import reads the whole file and holds all its entries before it
// changes anything; a file beyond this is refused rather than exhausting
// memory (registry editor files of a real installation are kilobytes).
const long long kMaxImportSize = 64LL << 20;
// PrintBlock hands its buffer to the stream once it reaches 64 KiB, so a block holds at most about
// this much plus one value line in memory, however many values the key has.
const size_t kOutputPiece = 64 << 10;

// Printed to standard output by Usage (exit 0), or to standard error by Run when there are no
// arguments at all (exit 1).
const wchar_t kUsage[] =
    L"runvale-reg: inspect and edit the Runvale registry store.\n"
    L"\n"
    L"Usage:\n"
    L"  runvale-reg query KEY [/v NAME | /ve] [/s]\n"
    L"  runvale-reg add KEY [/v NAME | /ve] [/t REG_SZ|REG_DWORD|REG_BINARY] [/d DATA] [/f]\n"
    L"  runvale-reg delete KEY [/v NAME | /ve | /va] [/f]\n"
    L"  runvale-reg export KEY FILE [/y]\n"
    L"  runvale-reg import FILE\n"
    L"\n"
    L"  KEY      ROOT\\SUBKEY, ROOT one of HKLM, HKCU, HKCR (or HKEY_LOCAL_MACHINE,\n"
    L"           HKEY_CURRENT_USER, HKEY_CLASSES_ROOT)\n"
    L"  /v NAME  the value NAME           /ve  the default (unnamed) value\n"
    L"  /va      all values of the key    /s   the key and all keys below it\n"
    L"  /t TYPE  the value's type; REG_SZ when not given\n"
    L"  /d DATA  text for REG_SZ; a number (decimal, or hex with 0x) for REG_DWORD;\n"
    L"           hex digits, two per byte, for REG_BINARY\n"
    L"  /f, /y   overwrite or delete without asking\n"
    L"\n"
    L"add without /v, /ve, /t and /d creates the key only. delete KEY deletes the key\n"
    L"with everything below it.\n"
    L"\n"
    L"Without /f (or /y for export), overwriting an existing value or file and every\n"
    L"delete ask \"(Yes/No)?\" when standard input is a terminal. When it is not (a\n"
    L"script, a pipe), runvale-reg asks nothing: it refuses with an error and exit\n"
    L"status 1, so a script never waits for an answer nor destroys what it did not\n"
    L"mean to. Scripts pass /f (or /y).\n"
    L"\n"
    L"export and import use the registry editor's text format (\"Windows Registry\n"
    L"Editor Version 5.00\") in UTF-8. import reads regular files of up to 64 MB and\n"
    L"applies a file whole or not at all.\n"
    L"\n"
    L"Exit status: 0 on success, 1 on failure (errors on standard error).\n"
    L"The store: $RUNVALE_REGISTRY, else $XDG_CONFIG_HOME/runvale/registry.db, else\n"
    L"~/.config/runvale/registry.db.\n";

// Matched case-insensitively, so "/H" and "HELP" count too; Run tests both the command and the
// argument after it, so "query /?" also shows the page.
bool IsHelp(const std::wstring& arg)
{
    static const wchar_t* const forms[] = {L"/?", L"-?", L"/h", L"-h", L"--help", L"help"};
    for (const wchar_t* form : forms)
        if (CStrUtil::EqualNoCase(arg, form))
            return true;
    return false;
}

// Empty text is refused, so an empty /d for REG_DWORD and a bare "0x" both fail here. Base 16
// accepts any digit HexValue knows, in either case.
bool IsDigits(const std::wstring& text, int base)
{
    if (text.empty())
        return false;
    for (wchar_t c : text)
    {
        if (!(base == 16 ? CStrUtil::HexValue(c) >= 0 : CStrUtil::IsDigit(c)))
            return false;
    }
    return true;
}

// Decimal, or hex after 0x; nothing else, nothing outside 32 bits.
bool ParseDword(const std::wstring& text, DWORD& number)
{
    // The prefix counts only with at least one character after it: "0x1F" gives hex digits "1F" =
    // 31, while "0x" alone stays decimal text and fails IsDigits.
    const bool hex = text.size() > 2 && text[0] == L'0' && CStrUtil::ToLower(text[1]) == L'x';
    const std::wstring digits = hex ? text.substr(2) : text;
    // The 12-digit cap keeps wcstoull far from overflow (12 hex digits are 48 bits), so the 32-bit
    // test below sees the true value; "4294967296" passes here and is refused there. Thirteen
    // digits are refused even when leading zeros keep the value small.
    if (!IsDigits(digits, hex ? 16 : 10) || digits.size() > 12)
        return false;
    const unsigned long long value = std::wcstoull(digits.c_str(), nullptr, hex ? 16 : 10);
    if (value > 0xFFFFFFFFull)
        return false;
    number = static_cast<DWORD>(value);
    return true;
}

bool ParseBinary(const std::wstring& text, std::string& bytes)
{
    // An odd length is refused; empty text is accepted and adds no bytes, which gives an empty
    // REG_BINARY. Bytes are appended to what the string already holds.
    if (text.size() % 2 != 0 || (!text.empty() && !IsDigits(text, 16)))
        return false;
    for (size_t i = 0; i < text.size(); i += 2)
        bytes += static_cast<char>(std::wcstoul(text.substr(i, 2).c_str(), nullptr, 16));
    return true;
}

void AppendHexText(const std::string& bytes, std::string& out)
{
    // Upper-case digits, two per byte, no separators: 0x0A 0xFF gives "0AFF", the same form
    // ParseBinary reads.
    static const char digits[] = "0123456789ABCDEF";
    for (unsigned char b : bytes)
    {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
}

void AppendNumber(unsigned long long number, std::string& out)
{
    // The buffer holds "0x" and up to 16 digits, enough for any 64-bit number; to_chars writes
    // lower-case digits with no padding, so 255 gives "0xff" and 0 gives "0x0".
    char digits[24] = "0x";
    out.append(digits, std::to_chars(digits + 2, digits + sizeof(digits), number, 16).ptr);
}

template <class Text>
Text ValueLabel(const Text& name)
{
    // Works for std::string and std::wstring alike: the text is built from the char range of the
    // label, so an empty name in either shows as "(Default)".
    static const char label[] = "(Default)";
    return name.empty() ? Text(label, label + sizeof(label) - 1) : name;
}

// A control character in a name would act on the terminal instead of
// showing: it shows as ^X (C0 and DEL) or M-^X (C1, two bytes in UTF-8), as
// cat -v shows them. The name is UTF-8: no byte of a longer character is
// below 0x80, so every other byte passes as it is.
void AppendShown(const std::string& name, std::string& out)
{
    // Runs of bytes that need no change are copied in one append from shown up to the byte being
    // replaced.
    size_t shown = 0;   // bytes up to here are out already
    for (size_t i = 0; i < name.size(); ++i)
    {
        unsigned char c = static_cast<unsigned char>(name[i]);
        const unsigned char next = i + 1 < name.size() ? static_cast<unsigned char>(name[i + 1]) : 0;
        // C1 controls U+0080 to U+009F are encoded in UTF-8 as 0xC2 followed by 0x80 to 0x9F.
        const bool c1 = c == 0xC2 && next >= 0x80 && next < 0xA0;
        if (!c1 && c >= 0x20 && c != 0x7F)
            continue;
        out.append(name, shown, i - shown);
        if (c1)
        {
            out += "M-";
            // Moving the second byte down by 0x80 reuses the C0 spelling: C2 9B (U+009B) becomes
            // 0x1B, shown as "M-^[".
            c = static_cast<unsigned char>(next - 0x80);
            ++i;
        }
        out += '^';
        // DEL shows as "^?"; any other control adds 0x40, so 0x01 shows as "^A" and 0x1B as "^[".
        out += c == 0x7F ? '?' : static_cast<char>(c + 0x40);
        shown = i + 1;
    }
    // Copies whatever follows the last replaced byte, or the whole name when nothing was replaced.
    out.append(name, shown, std::string::npos);
}

// The line of a key's name in a listing.
std::string KeyLine(const std::string& fullName)
{
    std::string line;
    AppendShown(fullName, line);
    return line + "\n";
}
}

// The streams are held by reference and must outlive the tool; interactive decides whether Confirm
// may ask on in or must refuse.
CRegTool::CRegTool(std::istream& in, std::ostream& out, std::ostream& err, bool interactive)
    : m_in(in), m_out(out), m_err(err), m_bInteractive(interactive)
{
}

// argv[0] is skipped and args cleared first; the first argument that is not UTF-8 stops the
// conversion, and the error gives its 1-based position.
bool CRegTool::WideArgs(int argc, char** argv, std::vector<std::wstring>& args,
                        std::wstring& error)
{
    args.clear();
    for (int i = 1; i < argc; ++i)
    {
        std::wstring arg;
        std::wstring why;
        if (!CCodePage::FromUtf8(argv[i], arg, &why))
        {
            error = L"argument " + std::to_wstring(i) + L" is not UTF-8 text: " + why;
            return false;
        }
        args.push_back(arg);
    }
    return true;
}

// The command is compared lower-cased, so "QUERY" works, while the error for an unknown one echoes
// it as typed.
int CRegTool::Run(const std::vector<std::wstring>& args)
{
    if (args.empty())
    {
        m_err << CCodePage::Utf8(kUsage);
        return 1;
    }
    const std::wstring command = CStrUtil::Lower(args[0]);
    if (IsHelp(command) || (args.size() > 1 && IsHelp(args[1])))
        return Usage();
    if (command == L"query")
        return Query(args);
    if (command == L"add")
        return Add(args);
    if (command == L"delete")
        return Delete(args);
    if (command == L"export")
        return Export(args);
    if (command == L"import")
        return Import(args);
    return Fail(L"ERROR: Invalid operation \"" + args[0] + L"\".\n"
                L"Type \"runvale-reg /?\" for usage.");
}

// Takes KEY and then /v, /ve or /s. The key is opened before anything is printed, so a missing key
// gives only the error on standard error.
int CRegTool::Query(const std::vector<std::wstring>& args)
{
    Options options;
    if (args.size() < 2)
        return Syntax(args[0]);
    if (!ParseKey(args[1], options) || !ParseOptions(args[0], args, 2, L"v ve s", options))
        return 1;
    HKEY key = nullptr;
    LONG status = RegOpenKeyEx(options.root, options.path.c_str(), 0, KEY_READ, &key);
    if (status != ERROR_SUCCESS)
        return FailStatus(status);
    Print(L"\n");
    int result = 0;
    const std::string fullName = CCodePage::Utf8(options.fullName);
    // One read transaction for the whole listing, however many keys it has.
    bool batch = RegBeginBatch(false) == ERROR_SUCCESS;
    if (options.value)
    {
        int found = 0;
        result = QueryValue(key, options, fullName, found);
        if (result == 0 && options.recurse)
            Print(L"End of search: " + std::to_wstring(found) + L" match(es) found.\n");
    }
    else
        result = QueryAll(key, fullName, options.recurse);
    // Committed even after a failed listing; the batch was opened for reading only, so this ends
    // it and changes nothing.
    if (batch)
        RegEndBatch(true);
    RegCloseKey(key);
    return result;
}

// reg's layout: the key's name and its values, then a blank line, then the
// subkeys by full name (or, with /s, each subkey's own block). A key without
// values shows no block of its own at the top level.
int CRegTool::QueryAll(HKEY key, const std::string& fullName, bool recurse)
{
    if (recurse)
        return QueryTree(key, fullName);
    std::vector<CRegKeyData::Value> values;
    std::vector<std::wstring> subKeys;
    LONG status = CRegKeyData::ReadValues(key, values);
    if (status == ERROR_SUCCESS)
        status = CRegKeyData::ReadSubKeys(key, subKeys);
    if (status != ERROR_SUCCESS)
        return FailStatus(status);
    std::vector<RegStoredValue> stored;
    stored.reserve(values.size());
    for (const CRegKeyData::Value& value : values)
        stored.push_back(CRegKeyData::Stored(value));
    if (!stored.empty())
        PrintBlock(fullName, stored);
    for (const std::wstring& name : subKeys)
        Write(KeyLine(fullName + "\\" + CCodePage::Utf8(name)));
    return 0;
}

// The whole tree is read at once and each key's block printed in order.
int CRegTool::QueryTree(HKEY key, const std::string& fullName)
{
    // Entry 0 stands for the queried key itself and prints under fullName, only when it has
    // values; every later entry prints under fullName, '\' and its path, even with no values (its
    // name line and a blank line).
    std::vector<RegTreeKey> keys;
    LONG status = RegReadTree(key, keys);
    if (status != ERROR_SUCCESS)
        return FailStatus(status);
    for (size_t i = 0; i < keys.size(); ++i)
    {
        if (i == 0 && keys[i].values.empty())
            continue;
        PrintBlock(i == 0 ? fullName : fullName + "\\" + keys[i].path, keys[i].values);
    }
    return 0;
}

// A block is the key's name line, one line per value, then a blank line; names go through
// AppendShown so control characters cannot reach the terminal raw.
void CRegTool::PrintBlock(const std::string& fullName, const std::vector<RegStoredValue>& values)
{
    std::string text;
    AppendShown(fullName, text);
    text += '\n';
    for (const RegStoredValue& value : values)
    {
        AppendValue(value, text);
        // A key of many values goes out piece by piece, never whole in memory.
        if (text.size() >= kOutputPiece)
        {
            Write(text);
            text.clear();
        }
    }
    text += "\n";
    Write(text);
}

// found counts matches across the whole walk. A missing value is not an error here: without /s it
// fails for a named value and shows "(value not set)" for the default; with /s, keys without the
// value are passed over silently.
int CRegTool::QueryValue(HKEY key, const Options& options, const std::string& fullName, int& found)
{
    CRegKeyData::Value value;
    LONG status = CRegKeyData::ReadValue(key, options.valueName, value);
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
        return FailStatus(status);
    if (status == ERROR_SUCCESS)
    {
        PrintBlock(fullName, {CRegKeyData::Stored(value)});
        ++found;
    }
    if (!options.recurse)
    {
        if (status == ERROR_SUCCESS)
            return 0;
        if (!options.valueName.empty())
            return FailStatus(status);
        // Every key has a default value on Windows, set or not.
        Write(KeyLine(fullName) + "    (Default)    REG_SZ    (value not set)\n\n");
        return 0;
    }
    std::vector<std::wstring> subKeys;
    status = CRegKeyData::ReadSubKeys(key, subKeys);
    if (status != ERROR_SUCCESS)
        return FailStatus(status);
    for (const std::wstring& name : subKeys)
    {
        HKEY subKey = nullptr;
        // A subkey that cannot be opened is passed over rather than ending the search; the first
        // other failure below stops the walk and its status is returned.
        if (RegOpenKeyEx(key, name.c_str(), 0, KEY_READ, &subKey) != ERROR_SUCCESS)
            continue;
        int result = QueryValue(subKey, options, fullName + "\\" + CCodePage::Utf8(name), found);
        RegCloseKey(subKey);
        if (result != 0)
            return result;
    }
    return 0;
}

// Columns are separated by four spaces, for example "    Count    REG_DWORD    0x2a".
void CRegTool::AppendValue(const RegStoredValue& value, std::string& text)
{
    text += "    ";
    AppendShown(ValueLabel(value.name), text);
    text += "    ";
    AppendType(value.type, text);
    text += "    ";
    AppendData(value, text);
    text += '\n';
}

void CRegTool::AppendType(DWORD type, std::string& text)
{
    switch (type)
    {
    case REG_NONE: text += "REG_NONE"; break;
    case REG_SZ: text += "REG_SZ"; break;
    case REG_EXPAND_SZ: text += "REG_EXPAND_SZ"; break;
    case REG_BINARY: text += "REG_BINARY"; break;
    case REG_DWORD: text += "REG_DWORD"; break;
    case REG_MULTI_SZ: text += "REG_MULTI_SZ"; break;
    case REG_QWORD: text += "REG_QWORD"; break;
    // A type number with no name shows as hex, for example 0x20.
    default: AppendNumber(type, text); break;
    }
}

// Numbers whole: a REG_QWORD shows all its 64 bits.
void CRegTool::AppendData(const RegStoredValue& value, std::string& text)
{
    // Text ends at its first NUL, or at the end when it has none. DWORD and QWORD show as numbers
    // only when the data has exactly their size, read in the machine's byte order; any other data
    // shows as hex bytes.
    if (CRegKeyData::IsText(value.type))
        text.append(value.data, 0, value.data.find('\0'));
    else if (value.type == REG_DWORD && value.data.size() == sizeof(DWORD))
    {
        DWORD number = 0;
        std::memcpy(&number, value.data.data(), sizeof(number));
        AppendNumber(number, text);
    }
    else if (value.type == REG_QWORD && value.data.size() == sizeof(unsigned long long))
    {
        unsigned long long number = 0;
        std::memcpy(&number, value.data.data(), sizeof(number));
        AppendNumber(number, text);
    }
    else
        AppendHexText(value.data, text);
}

// Takes KEY and then /v, /ve, /t, /d or /f. The value is built from /t and /d before anything is
// opened, so bad data is refused with the store unchanged. Without a value, RegCreateKeyEx creates
// or opens the key and either counts as success.
int CRegTool::Add(const std::vector<std::wstring>& args)
{
    Options options;
    if (args.size() < 2)
        return Syntax(args[0]);
    if (!ParseKey(args[1], options) || !ParseOptions(args[0], args, 2, L"v ve t d f", options))
        return 1;
    // reg sets the default value when a type or data comes without a name.
    options.value = options.value || options.hasType || options.hasData;
    CRegKeyData::Value value;
    if (options.value && !MakeValue(options, value))
        return 1;
    if (!options.value)
    {
        HKEY key = nullptr;
        LONG status = RegCreateKeyEx(options.root, options.path.c_str(), 0, nullptr,
                                     REG_OPTION_NON_VOLATILE, KEY_READ, nullptr, &key, nullptr);
        if (status != ERROR_SUCCESS)
            return FailStatus(status);
        RegCloseKey(key);
        return Done();
    }
    HKEY key = nullptr;
    LONG exists = RegOpenKeyEx(options.root, options.path.c_str(), 0, KEY_READ, &key);
    if (exists == ERROR_SUCCESS)
    {
        // A key that does not exist yet leaves exists non-zero, so a new key's value is written
        // without asking.
        exists = RegQueryValueEx(key, value.name.c_str(), nullptr, nullptr, nullptr, nullptr);
        RegCloseKey(key);
    }
    if (exists == ERROR_SUCCESS && !options.force)
    {
        const Answer answer =
            Confirm(L"Value " + ValueLabel(value.name) + L" exists, overwrite",
                    L"ERROR: The value " + ValueLabel(value.name) +
                        L" exists and was left as it is: standard input is not a terminal to "
                        L"ask on. Add /f to overwrite it.");
        // No ends the command as cancelled with exit 0; Refused (not a terminal) has already
        // reported and exits 1.
        if (answer != Yes)
            return answer == No ? Cancelled() : 1;
    }
    return AddValue(options, value);
}

bool CRegTool::MakeValue(const Options& options, CRegKeyData::Value& value)
{
    // The type is compared upper-cased, so "reg_dword" works. Without /d the data is empty: an
    // empty REG_SZ, an empty REG_BINARY, and a refused REG_DWORD.
    const std::wstring type = options.hasType ? CStrUtil::Upper(options.type) : L"REG_SZ";
    value.name = options.valueName;
    if (type == L"REG_SZ")
    {
        value.type = REG_SZ;
        value.bytes = CRegKeyData::TextBytes(options.data);
        return true;
    }
    if (type == L"REG_DWORD")
    {
        DWORD number = 0;
        if (!ParseDword(options.data, number))
            return Refuse(L"ERROR: REG_DWORD data must be a number from 0 to 4294967295, or "
                          L"from 0x0 to 0xffffffff: /d \"" + options.data + L"\".");
        value.type = REG_DWORD;
        // The four bytes are stored in the machine's byte order, the same order AppendData reads
        // them back in.
        value.bytes.assign(reinterpret_cast<const char*>(&number), sizeof(number));
        return true;
    }
    if (type == L"REG_BINARY")
    {
        value.type = REG_BINARY;
        if (ParseBinary(options.data, value.bytes))
            return true;
        return Refuse(L"ERROR: REG_BINARY data must be hex digits, two per byte: /d \"" +
                      options.data + L"\".");
    }
    return Refuse(L"ERROR: Unsupported type \"" + options.type +
                  L"\": use REG_SZ, REG_DWORD or REG_BINARY.");
}

// The key is created when missing, with write access this time, and closed whether or not the
// write succeeds.
int CRegTool::AddValue(const Options& options, const CRegKeyData::Value& value)
{
    HKEY key = nullptr;
    LONG status = RegCreateKeyEx(options.root, options.path.c_str(), 0, nullptr,
                                 REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr, &key,
                                 nullptr);
    if (status == ERROR_SUCCESS)
    {
        status = CRegKeyData::WriteValue(key, value);
        RegCloseKey(key);
    }
    return status == ERROR_SUCCESS ? Done() : FailStatus(status);
}

// Takes KEY and then /v, /ve, /va or /f; a named value together with /va is a syntax error, and
// deleting a bare root key is refused. The key, and the value when one is named, must exist before
// anything is asked, so a missing one fails at once.
int CRegTool::Delete(const std::vector<std::wstring>& args)
{
    Options options;
    if (args.size() < 2)
        return Syntax(args[0]);
    if (!ParseKey(args[1], options) || !ParseOptions(args[0], args, 2, L"v ve va f", options))
        return 1;
    if (options.value && options.allValues)
        return Syntax(args[0]);
    const bool wholeKey = !options.value && !options.allValues;
    if (wholeKey && options.path.empty())
        return Fail(L"ERROR: A root key cannot be deleted.");
    HKEY key = nullptr;
    LONG status = RegOpenKeyEx(options.root, options.path.c_str(), 0, KEY_READ, &key);
    if (status != ERROR_SUCCESS)
        return FailStatus(status);
    if (options.value)
        status = RegQueryValueEx(key, options.valueName.c_str(), nullptr, nullptr, nullptr, nullptr);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        return FailStatus(status);
    // The question names the whole key, one value (by its label) or all values, whichever is being
    // deleted.
    std::wstring question = L"Permanently delete the registry key " + options.fullName;
    if (options.value)
        question = L"Delete the registry value " + ValueLabel(options.valueName);
    else if (options.allValues)
        question = L"Delete all values under the registry key " + options.fullName;
    const Answer answer =
        options.force ? Yes
                      : Confirm(question, L"ERROR: Nothing was deleted: standard input is not a "
                                          L"terminal to ask on. Add /f to delete without asking.");
    if (answer != Yes)
        return answer == No ? Cancelled() : 1;
    if (!wholeKey)
        return DeleteValues(options);
    // As reg does, deleting a key takes everything below it.
    status = RegDeleteTree(options.root, options.path.c_str());
    return status == ERROR_SUCCESS ? Done() : FailStatus(status);
}

// For /va every value is read first and then deleted by name; for /v the one delete happens before
// the loop, which then has nothing to do. The first error other than a vanished value stops the
// deletes, and those already made stay made.
int CRegTool::DeleteValues(const Options& options)
{
    HKEY key = nullptr;
    LONG status = RegOpenKeyEx(options.root, options.path.c_str(), 0, KEY_READ | KEY_SET_VALUE, &key);
    if (status != ERROR_SUCCESS)
        return FailStatus(status);
    std::vector<CRegKeyData::Value> values;
    if (options.value)
        status = RegDeleteValue(key, options.valueName.c_str());
    else
        status = CRegKeyData::ReadValues(key, values);
    for (size_t i = 0; status == ERROR_SUCCESS && i < values.size(); ++i)
    {
        status = RegDeleteValue(key, values[i].name.c_str());
        if (status == ERROR_FILE_NOT_FOUND)
            status = ERROR_SUCCESS;   // deleted by someone else meanwhile
    }
    RegCloseKey(key);
    return status == ERROR_SUCCESS ? Done() : FailStatus(status);
}

// Takes KEY, FILE and then only /y. The key is opened before the file is checked, so a missing key
// fails without asking about the file.
int CRegTool::Export(const std::vector<std::wstring>& args)
{
    Options options;
    if (args.size() < 3)
        return Syntax(args[0]);
    if (!ParseKey(args[1], options) || !ParseOptions(args[0], args, 3, L"y", options))
        return 1;
    const std::wstring& file = args[2];
    HKEY key = nullptr;
    LONG status = RegOpenKeyEx(options.root, options.path.c_str(), 0, KEY_READ, &key);
    if (status != ERROR_SUCCESS)
        return FailStatus(status);
    Answer answer = Yes;
    if (!options.force && CFilePath::Exists(file))
        answer = Confirm(L"File " + file + L" already exists. Overwrite",
                         L"ERROR: " + file + L" exists and was left as it is: standard input is "
                         L"not a terminal to ask on. Add /y to overwrite it.");
    int result = answer == Yes ? WriteExport(key, options, file)
                               : (answer == No ? Cancelled() : 1);
    RegCloseKey(key);
    return result;
}

// The whole text is built in memory first, so a failed export leaves the file as it was; WriteAll
// writes the bytes or reports why not.
int CRegTool::WriteExport(HKEY key, const Options& options, const std::wstring& file)
{
    std::string bytes;
    LONG status = CRegEditFile::Export(key, options.fullName, bytes);
    if (status != ERROR_SUCCESS)
        return FailStatus(status);
    std::wstring error;
    if (!CSafeFile::WriteAll(file, bytes, error))
        return Fail(L"ERROR: Cannot write " + file + L": " + error);
    return Done();
}

// Takes exactly one FILE and no options. ReadRegular refuses anything but a regular file and
// anything over kMaxImportSize.
int CRegTool::Import(const std::vector<std::wstring>& args)
{
    if (args.size() != 2)
        return Syntax(args[0]);
    const std::wstring& file = args[1];
    std::string bytes;
    std::wstring error;
    if (!CFilePath::ReadRegular(file, kMaxImportSize, bytes, error))
        return Fail(L"ERROR: Cannot read " + file + L": " + error);
    // A file shorter than the mark compares unequal, so empty and one-byte files fall through to
    // the UTF-8 check.
    if (bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 2, "\xFE\xFF") == 0)
        return Fail(L"ERROR: " + file + L" is UTF-16 text; runvale-reg reads registry files "
                                        L"in UTF-8.");
    // A UTF-8 byte order mark is dropped so the header line begins the text.
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        bytes.erase(0, 3);
    std::wstring text;
    if (!CCodePage::FromUtf8(bytes, text, &error))
        return Fail(L"ERROR: " + file + L" is not UTF-8 text: " + error);
    std::vector<CRegEditFile::Entry> entries;
    // Checked whole first: a file with a mistake changes nothing.
    if (!CRegEditFile::Parse(text, entries, error) || !CRegEditFile::Apply(entries, error))
        return Fail(L"ERROR: " + file + L", " + error);
    return Done();
}

// root, path and fullName are filled together; path is empty when only a root is given, and
// fullName is what listings and questions show.
bool CRegTool::ParseKey(const std::wstring& key, Options& options)
{
    if (CRegKeyPath::Parse(key, options.root, options.path, options.fullName))
        return true;
    return Refuse(L"ERROR: Invalid key name \"" + key + L"\": it must begin with HKLM, HKCU or HKCR "
         L"(or HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER, HKEY_CLASSES_ROOT) and have no empty "
         L"part.");
}

// Options begin at index first; each ParseOption moves index past the option and its parameter,
// and the first bad one prints the syntax error for command.
bool CRegTool::ParseOptions(const std::wstring& command, const std::vector<std::wstring>& args,
                            size_t first, const std::wstring& allowed, Options& options)
{
    for (size_t index = first; index < args.size();)
    {
        if (!ParseOption(args, index, allowed, options))
        {
            Syntax(command);
            return false;
        }
    }
    return true;
}

// One option (with its parameter for /v, /t, /d); false for an unknown,
// repeated or incomplete one.
bool CRegTool::ParseOption(const std::vector<std::wstring>& args, size_t& index,
                           const std::wstring& allowed, Options& options)
{
    // Options take '/' or '-', in any case: "/V" and "-v" are the same.
    const std::wstring& arg = args[index++];
    if (arg.size() < 2 || (arg[0] != L'/' && arg[0] != L'-'))
        return false;
    const std::wstring name = CStrUtil::Lower(arg.substr(1));
    // Spaces on both sides make the match whole-word: with allowed "v ve s", "e" is not found and
    // "v" does not match inside "ve".
    if ((L" " + allowed + L" ").find(L" " + name + L" ") == std::wstring::npos)
        return false;
    const bool takesParameter = name == L"v" || name == L"t" || name == L"d";
    // An option that takes a parameter but ends the line is incomplete.
    if (takesParameter && index == args.size())
        return false;
    const std::wstring parameter = takesParameter ? args[index++] : std::wstring();
    // /v and /ve share options.value (the default value is an empty valueName) and /f and /y share
    // force, so "/v A /ve" counts as a repeat and fails.
    bool* flag = &options.value;
    if (name == L"va")
        flag = &options.allValues;
    else if (name == L"s")
        flag = &options.recurse;
    else if (name == L"f" || name == L"y")
        flag = &options.force;
    else if (name == L"t")
        flag = &options.hasType;
    else if (name == L"d")
        flag = &options.hasData;
    const bool repeated = *flag;
    *flag = true;
    if (name == L"v")
        options.valueName = parameter;
    else if (name == L"t")
        options.type = parameter;
    else if (name == L"d")
        options.data = parameter;
    return !repeated;
}

// Without a terminal nothing is read: the refusal goes to standard error and the caller exits 1.
// Otherwise it asks until the trimmed answer is y, yes, n or no in any case; end of input counts
// as No.
CRegTool::Answer CRegTool::Confirm(const std::wstring& question, const std::wstring& refusal)
{
    if (!m_bInteractive)
    {
        Fail(refusal);
        return Refused;
    }
    for (;;)
    {
        Print(question + L" (Yes/No)? ");
        // The question has no newline, so the flush shows it before getline waits.
        m_out.flush();
        std::string line;
        if (!std::getline(m_in, line))
        {
            Print(L"\n");
            return No;
        }
        std::wstring answer = CCodePage::Wide(line);
        answer = CStrUtil::Lower(CStrUtil::Trim(answer));
        if (answer == L"y" || answer == L"yes")
            return Yes;
        if (answer == L"n" || answer == L"no")
            return No;
    }
}

// A declined prompt is not a failure: the exit status is 0.
int CRegTool::Cancelled()
{
    Print(L"The operation was cancelled.\n");
    return 0;
}

int CRegTool::Done()
{
    Print(L"The operation completed successfully.\n");
    return 0;
}

// Standard error is flushed at once so errors keep their place among prompts; the 1 is the exit
// status callers return.
int CRegTool::Fail(const std::wstring& text)
{
    m_err << CCodePage::Utf8(text) << "\n";
    m_err.flush();
    return 1;
}

// Apart from the not-found case, the text comes from RegLastErrorText, not from status itself.
int CRegTool::FailStatus(LONG status)
{
    if (status == ERROR_FILE_NOT_FOUND)
        return Fail(L"ERROR: The system was unable to find the specified registry key or value.");
    return Fail(L"ERROR: " + RegLastErrorText());
}

// Reports like Fail but returns false, for the parsers whose callers then return 1.
bool CRegTool::Refuse(const std::wstring& text)
{
    Fail(text);
    return false;
}

// The hint names the command lower-cased, as Run matched it.
int CRegTool::Syntax(const std::wstring& command)
{
    return Fail(L"ERROR: Invalid syntax.\nType \"runvale-reg " + CStrUtil::Lower(command) +
                L" /?\" for usage.");
}

// One page covers every operation.
int CRegTool::Usage()
{
    Print(kUsage);
    return 0;
}

void CRegTool::Print(const std::wstring& text)
{
    Write(CCodePage::Utf8(text));
}

void CRegTool::Write(const std::string& bytes)
{
    // Raw bytes, already UTF-8, with no flush; Confirm flushes before it reads.
    m_out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
