/*
 * Writes a registry key tree in the registry editor's text format, and reads that format back into
 * entries that are applied later in one transaction. Export reads the whole tree at once, then
 * AppendKey and AppendValue build each section, and AppendHexData wraps long hex lists. Parse
 * splits the text into lines, checks the header and hands each line to ParseLine. ParseLine keeps
 * the index of the last [key] entry, so every value entry takes that key's root and path.
 * ParseValueLine, ParseQuoted, ParseData and ParseHex decode one value. Apply then runs the
 * entries in order inside one batch, carrying the handle of the last opened key from entry to
 * entry.
 */
#include <registry/CRegEditFile.h>

#include <base/CCodePage.h>
#include <registry/CRegKeyPath.h>
#include <base/CStrUtil.h>

#include <charconv>
#include <string_view>
#include <cwctype>

// Export writes this first, and Parse requires it, trimmed, as the first line that is not blank.
const wchar_t* const CRegEditFile::Header = L"Windows Registry Editor Version 5.00";

namespace
{
// Hex lists wrap before this column, as the registry editor wraps them.
const size_t kHexWrapColumn = 77;

// A quoted text of the format, from UTF-8 (whose longer characters have no
// byte that is a quote or a backslash).
void AppendQuoted(std::string_view text, std::string& out)
{
    out += '"';
    for (char c : text)
    {
        // Only the backslash and the quote are escaped, the two escapes ParseQuoted accepts; e.g.
        // a\b"c becomes "a\\b\"c".
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    out += '"';
}

// The characters of UTF-8 text from a position on: every byte but the
// continuation bytes of longer characters.
size_t Characters(const std::string& text, size_t from)
{
    size_t count = 0;
    // Continuation bytes have the form 10xxxxxx; e.g. "é" is the two bytes C3 A9 and counts as one
    // character.
    for (size_t i = from; i < text.size(); ++i)
        count += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    return count;
}

void AppendHexByte(unsigned char b, std::string& out)
{
    static const char digits[] = "0123456789abcdef";
    // High nibble first, so 0x4f gives "4f".
    out += digits[b >> 4];
    out += digits[b & 15];
}

// 1 to 8 hex digits, nothing else.
bool ParseHexNumber(const std::wstring& text, DWORD& number)
{
    // Eight digits at most keep the value within a DWORD, so number cannot overflow; a negative
    // HexValue rejects any character that is not a hex digit.
    if (text.empty() || text.size() > 8)
        return false;
    number = 0;
    for (wchar_t c : text)
    {
        int digit = CStrUtil::HexValue(c);
        if (digit < 0)
            return false;
        number = number * 16 + static_cast<DWORD>(digit);
    }
    return true;
}

std::wstring LineError(size_t index, const std::wstring& what)
{
    return L"line " + std::to_wstring(index + 1) + L": " + what;
}

bool StartsNoCase(const std::wstring& text, const wchar_t* prefix)
{
    // The prefix is matched, ignoring case, against at most the first wcslen(prefix) characters of
    // the text.
    return CStrUtil::EqualNoCase(text.substr(0, std::wcslen(prefix)), prefix);
}

std::wstring TrimmedLeft(std::wstring text)
{
    return CStrUtil::TrimLeft(text);
}

std::wstring Trimmed(std::wstring text)
{
    return CStrUtil::Trim(text);
}

std::string Utf16Text(std::string_view text)
{
    std::string bytes;
    CCodePage::ToUtf16LE(CCodePage::Wide(std::string(text)), bytes);
    // The two zero bytes end the text with a UTF-16 null, which ParseData cuts off again when it
    // reads the value back.
    return bytes + std::string(2, '\0');
}
}

LONG CRegEditFile::Export(HKEY key, const std::wstring& fullName, std::string& bytes)
{
    // One read of the whole tree: the file shows one state of it, and a large
    // tree costs one transaction instead of several per key.
    std::vector<RegTreeKey> keys;
    // A failing read returns its status before bytes is touched.
    LONG status = RegReadTree(key, keys);
    if (status != ERROR_SUCCESS)
        return status;
    // The top name is converted once; each key's path and each value are then appended as UTF-8
    // bytes.
    const std::string name = CCodePage::Utf8(fullName);
    bytes = CCodePage::Utf8(Header) + "\n";
    // Made about at its size at once: the text of a large tree is megabytes.
    size_t size = bytes.size();
    for (const RegTreeKey& tree : keys)
    {
        // This is only an estimate for reserve. 6 covers a key line's brackets, backslash and line
        // breaks, and 8 covers a value's quotes, '=' and line break. Hex text is longer than its
        // data, so the string may still grow past this size.
        size += name.size() + tree.path.size() + 6;
        for (const RegStoredValue& value : tree.values)
            size += value.name.size() + value.data.size() + 8;
    }
    bytes.reserve(size);
    for (const RegTreeKey& tree : keys)
        AppendKey(name, tree, bytes);
    // The file ends with a blank line after the last section.
    bytes += "\n";
    return ERROR_SUCCESS;
}

void CRegEditFile::AppendKey(const std::string& top, const RegTreeKey& key, std::string& bytes)
{
    // Each section starts on a new line after a blank one; e.g. top "HKEY_CURRENT_USER\x" and path
    // "a" give [HKEY_CURRENT_USER\x\a].
    bytes += "\n[";
    bytes += top;
    // An empty path is the top key itself, written without a trailing backslash.
    if (!key.path.empty())
    {
        bytes += '\\';
        bytes += key.path;
    }
    bytes += "]\n";
    for (const RegStoredValue& value : key.values)
    {
        AppendValue(value, bytes);
        bytes += '\n';
    }
}

void CRegEditFile::AppendValue(const RegStoredValue& value, std::string& bytes)
{
    // Kept so the hex wrap column can be counted from the start of this value's line, name
    // included.
    const size_t lineStart = bytes.size();
    // An empty name is the key's default value, written as @.
    if (value.name.empty())
        bytes += '@';
    else
        AppendQuoted(value.name, bytes);
    bytes += '=';
    const bool text = CRegKeyData::IsText(value.type);
    // Text data is cut at its first NUL, or kept whole when it has none; data of any other type
    // keeps every byte.
    const std::string_view data =
        std::string_view(value.data).substr(0, text ? value.data.find('\0') : std::string::npos);
    // A line break cannot stand inside a quoted text of this format, so such
    // a text goes as hex(1), UTF-16 as the registry editor writes it.
    if (value.type == REG_SZ && data.find_first_of("\r\n") == std::string::npos)
        AppendQuoted(data, bytes);
    else if (value.type == REG_DWORD && data.size() == sizeof(DWORD))
    {
        // The bytes are printed from last to first, so data 01 00 00 00 gives dword:00000001. A
        // REG_DWORD whose data is not four bytes goes to the hex(type) branch instead.
        bytes += "dword:";
        for (size_t i = sizeof(DWORD); i-- > 0;)
            AppendHexByte(static_cast<unsigned char>(data[i]), bytes);
    }
    else if (value.type == REG_BINARY)
        AppendHexData("hex:", data, Characters(bytes, lineStart), bytes);
    else
    {
        // to_chars writes the type in lower-case hex with no terminator, and the prefix takes the
        // range up to ptr; e.g. type 2 gives "hex(2):" and type 0x10 gives "hex(10):".
        char digits[16];
        const std::string prefix =
            "hex(" + std::string(digits, std::to_chars(digits, digits + sizeof(digits), value.type, 16).ptr) + "):";
        // Text types reaching here (REG_EXPAND_SZ, or a REG_SZ with a line break) go out as UTF-16
        // ending in a null; every other type goes out as its raw bytes.
        const std::string utf16 = text ? Utf16Text(data) : std::string();
        AppendHexData(prefix, text ? std::string_view(utf16) : data, Characters(bytes, lineStart), bytes);
    }
}

// column: the characters on the line before prefix (a name's character
// counts one, whatever its length in UTF-8).
void CRegEditFile::AppendHexData(const std::string& prefix, std::string_view data, size_t column,
                                 std::string& bytes)
{
    bytes += prefix;
    column += prefix.size();
    for (size_t i = 0; i < data.size(); ++i)
    {
        AppendHexByte(static_cast<unsigned char>(data[i]), bytes);
        // No comma and no wrap follow the last byte, and empty data writes only the prefix.
        if (i + 1 == data.size())
            break;
        bytes += ',';
        column += 3;
        // Example: for name "ab", the text "ab"= is 5 characters, and hex: brings the column to 9.
        // Each byte with its comma adds 3, so the first break comes after the 23rd byte (column
        // 78). Every continuation line starts at column 2 and holds 25 bytes.
        if (column >= kHexWrapColumn)
        {
            bytes += "\\\n  ";
            column = 2;
        }
    }
}

bool CRegEditFile::Parse(const std::wstring& text, std::vector<Entry>& entries,
                         std::wstring& error)
{
    entries.clear();
    std::vector<std::wstring> lines;
    // A leading byte order mark is skipped.
    size_t start = !text.empty() && text[0] == 0xFEFF ? 1 : 0;
    // The <= lets an empty text, or one ending in '\n', yield a last empty line, so each line
    // keeps its own index.
    while (start <= text.size())
    {
        size_t end = text.find(L'\n', start);
        std::wstring line = text.substr(start, end == std::wstring::npos ? end : end - start);
        // A line that ended in CR LF loses its CR.
        if (!line.empty() && line.back() == L'\r')
            line.pop_back();
        lines.push_back(line);
        if (end == std::wstring::npos)
            break;
        start = end + 1;
    }
    size_t index = 0;
    // Blank lines may come before the header; the error then names the first line that is not
    // blank, or the line past the end.
    while (index < lines.size() && Trimmed(lines[index]).empty())
        ++index;
    if (index == lines.size() || Trimmed(lines[index]) != Header)
    {
        error = LineError(index, L"the file does not begin with \"" + std::wstring(Header) + L"\"");
        return false;
    }
    size_t section = std::wstring::npos;
    // ParseLine advances index itself: by one line, or past a hex list's continuation lines.
    for (++index; index < lines.size();)
        if (!ParseLine(lines, index, entries, section, error))
            return false;
    return true;
}

bool CRegEditFile::ParseLine(const std::vector<std::wstring>& lines, size_t& index,
                             std::vector<Entry>& entries, size_t& section, std::wstring& error)
{
    // Leading blanks are dropped, and a line starting with ';' is a comment.
    const std::wstring line = TrimmedLeft(lines[index]);
    if (line.empty() || line[0] == L';')
    {
        ++index;
        return true;
    }
    Entry entry;
    // Stored 1-based for the messages ApplyEntry may write later.
    entry.line = static_cast<int>(index + 1);
    if (line[0] == L'[')
    {
        if (!ParseKeyLine(line, entry, error))
        {
            error = LineError(index, error);
            return false;
        }
        ++index;
        // An index rather than a reference, because push_back may move the stored entries.
        section = entries.size();
        entries.push_back(entry);
        return true;
    }
    const wchar_t* wrong = nullptr;
    if (line[0] != L'"' && line[0] != L'@')
        wrong = L"the line is neither a [key], a value nor a comment";
    else if (section == std::wstring::npos)
        wrong = L"a value must follow the [key] it belongs to";
    else if (entries[section].kind == Entry::DeleteKey)
        wrong = L"a value cannot follow a [-key] that deletes its key";
    if (wrong)
    {
        error = LineError(index, wrong);
        return false;
    }
    // A value entry copies its key's root, path and full name, so ApplyEntry never has to look
    // back.
    entry.root = entries[section].root;
    entry.path = entries[section].path;
    entry.fullName = entries[section].fullName;
    // The error names the value's first line, even when a continuation line failed.
    const size_t first = index;
    if (!ParseValueLine(lines, index, entry, error))
    {
        error = LineError(first, error);
        return false;
    }
    entries.push_back(entry);
    return true;
}

bool CRegEditFile::ParseKeyLine(const std::wstring& line, Entry& entry, std::wstring& error)
{
    // The length check rejects a lone "[" before the name is cut out.
    const std::wstring trimmed = Trimmed(line);
    if (trimmed.size() < 2 || trimmed.back() != L']')
    {
        error = L"a key line must end with ']'";
        return false;
    }
    std::wstring name = trimmed.substr(1, trimmed.size() - 2);
    // The registry calls take names up to their first NUL: one inside would
    // silently name another key.
    if (name.find(L'\0') != std::wstring::npos)
    {
        error = L"a key name cannot hold a NUL character";
        return false;
    }
    entry.kind = Entry::Key;
    // A leading '-' makes the section a deletion; e.g. [-HKCU\x] deletes HKCU\x with its whole
    // subtree.
    if (!name.empty() && name[0] == L'-')
    {
        entry.kind = Entry::DeleteKey;
        name.erase(0, 1);
    }
    if (!CRegKeyPath::Parse(name, entry.root, entry.path, entry.fullName))
    {
        error = L"\"" + name + L"\" is not a key below HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER or "
                               L"HKEY_CLASSES_ROOT";
        return false;
    }
    // [-HKLM] parses to an empty path and is refused.
    if (entry.kind == Entry::DeleteKey && entry.path.empty())
    {
        error = L"a root key cannot be deleted";
        return false;
    }
    return true;
}

bool CRegEditFile::ParseValueLine(const std::vector<std::wstring>& lines, size_t& index,
                                  Entry& entry, std::wstring& error)
{
    const std::wstring line = TrimmedLeft(lines[index]);
    size_t pos = 0;
    std::wstring name;
    // The caller has checked that the line starts with '@' or '"'; '@' leaves the name empty,
    // which means the default value.
    if (line[0] == L'@')
        pos = 1;
    else if (!ParseQuoted(line, pos, name, error))
        return false;
    if (name.find(L'\0') != std::wstring::npos)
    {
        error = L"a value name cannot hold a NUL character";
        return false;
    }
    while (pos < line.size() && std::iswspace(line[pos]))
        ++pos;
    if (pos == line.size() || line[pos] != L'=')
    {
        error = L"'=' must follow the value's name";
        return false;
    }
    std::wstring data = Trimmed(line.substr(pos + 1));
    // Hex lists may go on over lines that end in '\'.
    while (StartsNoCase(data, L"hex") && !data.empty() && data.back() == L'\\')
    {
        if (++index == lines.size())
        {
            error = L"the hex list ends in '\\' but no line follows";
            return false;
        }
        data.pop_back();
        data += Trimmed(lines[index]);
    }
    // index is left on the line after the value's last line.
    ++index;
    entry.value.name = name;
    return ParseData(data, entry, error);
}

bool CRegEditFile::ParseQuoted(const std::wstring& line, size_t& pos, std::wstring& text,
                               std::wstring& error)
{
    text.clear();
    // pos starts on the opening quote and, on success, ends just past the closing one.
    for (++pos; pos < line.size(); ++pos)
    {
        wchar_t c = line[pos];
        if (c == L'"')
        {
            ++pos;
            return true;
        }
        if (c == L'\\')
        {
            // A backslash at the very end of the line reads as NUL, which the check below rejects.
            c = pos + 1 < line.size() ? line[++pos] : L'\0';
            if (c != L'\\' && c != L'"')
            {
                error = L"only \\\\ and \\\" may follow a backslash in a quoted text";
                return false;
            }
        }
        text += c;
    }
    error = L"a quoted text is not closed";
    return false;
}

bool CRegEditFile::ParseData(const std::wstring& data, Entry& entry, std::wstring& error)
{
    CRegKeyData::Value& value = entry.value;
    entry.kind = Entry::Value;
    // A lone '-' deletes the value; its type and bytes stay unset.
    if (data == L"-")
    {
        entry.kind = Entry::DeleteValue;
        return true;
    }
    if (!data.empty() && data[0] == L'"')
    {
        size_t pos = 0;
        std::wstring text;
        if (!ParseQuoted(data, pos, text, error))
            return false;
        // The caller trimmed the data, so anything left after the closing quote is real text.
        if (pos != data.size())
        {
            error = L"text follows the closing quote";
            return false;
        }
        value.type = REG_SZ;
        value.bytes = CRegKeyData::TextBytes(text);
        return true;
    }
    if (StartsNoCase(data, L"dword:"))
    {
        DWORD number = 0;
        // e.g. dword:ff gives 255; no digits, or more than eight, fail.
        if (!ParseHexNumber(data.substr(6), number))
        {
            error = L"dword: must be followed by 1 to 8 hex digits";
            return false;
        }
        value.type = REG_DWORD;
        value.bytes.assign(reinterpret_cast<const char*>(&number), sizeof(number));
        return true;
    }
    // Example: for "hex(2):41,00", colon is 6, kind is "hex(2)", and substr(4, 1) gives "2" as the
    // type. "hex():" fails because its digits are empty. kind has at least four characters in that
    // branch, since it starts with hex(.
    const size_t colon = data.find(L':');
    const std::wstring kind = data.substr(0, colon);
    bool known = colon != std::wstring::npos;
    if (known && CStrUtil::EqualNoCase(kind, L"hex"))
        value.type = REG_BINARY;
    else
        known = known && StartsNoCase(kind, L"hex(") && kind.back() == L')' &&
                ParseHexNumber(kind.substr(4, kind.size() - 5), value.type);
    if (!known)
    {
        error = L"the data must be \"text\", dword:, hex:, hex(type): or -";
        return false;
    }
    if (!ParseHex(data.substr(colon + 1), value.bytes, error))
        return false;
    // Types other than the two text types keep the hex bytes exactly as written.
    if (!CRegKeyData::IsText(value.type))
        return true;
    // Texts in hex are UTF-16, as the registry editor writes them.
    std::wstring text;
    // An odd byte count cannot be UTF-16.
    if (value.bytes.size() % 2 != 0 || !CCodePage::FromUtf16LE(value.bytes, text))
    {
        error = L"the hex text is not UTF-16";
        return false;
    }
    // The text is cut at its first null, then stored as TextBytes, the same form a quoted text
    // takes.
    value.bytes = CRegKeyData::TextBytes(text.substr(0, text.find(L'\0')));
    return true;
}

bool CRegEditFile::ParseHex(const std::wstring& list, std::string& bytes, std::wstring& error)
{
    bytes.clear();
    std::wstring rest = Trimmed(list);
    if (rest.empty())
        return true;
    // One trailing comma is dropped; an empty item, as in 01,,02, is rejected below.
    if (rest.back() == L',')
        rest.pop_back();
    size_t start = 0;
    for (;;)
    {
        size_t comma = rest.find(L',', start);
        std::wstring item =
            Trimmed(rest.substr(start, comma == std::wstring::npos ? comma : comma - start));
        DWORD byte = 0;
        // Items longer than two digits are rejected, so each item fits one byte.
        if (item.size() > 2 || !ParseHexNumber(item, byte))
        {
            error = L"\"" + item + L"\" is not a hex byte";
            return false;
        }
        bytes += static_cast<char>(byte);
        if (comma == std::wstring::npos)
            return true;
        start = comma + 1;
    }
}

bool CRegEditFile::Apply(const std::vector<Entry>& entries, std::wstring& error)
{
    // A write batch; if it cannot begin, no entry is applied.
    if (RegBeginBatch(true) != ERROR_SUCCESS)
    {
        error = RegLastErrorText();
        return false;
    }
    // The handle of the key last opened by a Key entry; the Value and DeleteValue entries after it
    // write through it.
    HKEY current = nullptr;
    bool ok = true;
    for (const Entry& entry : entries)
        if (!(ok = ApplyEntry(entry, current, error)))
            break;
    if (current)
        RegCloseKey(current);
    // The batch commits only when every entry succeeded. An end failure replaces the error only in
    // that case, so an entry's earlier failure message is kept.
    if (RegEndBatch(ok) != ERROR_SUCCESS && ok)
    {
        error = RegLastErrorText();
        ok = false;
    }
    return ok;
}

bool CRegEditFile::ApplyEntry(const Entry& entry, HKEY& current, std::wstring& error)
{
    // A new section closes the previous key's handle before it opens or deletes its own key.
    if (entry.kind == Entry::Key || entry.kind == Entry::DeleteKey)
    {
        if (current)
            RegCloseKey(current);
        current = nullptr;
    }
    LONG status = ERROR_SUCCESS;
    switch (entry.kind)
    {
    case Entry::Key:
        status = RegCreateKeyEx(entry.root, entry.path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                KEY_READ | KEY_WRITE, nullptr, &current, nullptr);
        break;
    case Entry::DeleteKey: status = RegDeleteTree(entry.root, entry.path.c_str()); break;
    case Entry::Value: status = CRegKeyData::WriteValue(current, entry.value); break;
    case Entry::DeleteValue: status = RegDeleteValue(current, entry.value.name.c_str()); break;
    }
    // Deleting a key or a value that does not exist counts as done.
    if (status == ERROR_SUCCESS ||
        (status == ERROR_FILE_NOT_FOUND &&
         (entry.kind == Entry::DeleteKey || entry.kind == Entry::DeleteValue)))
        return true;
    // entry.line is 1-based and LineError adds one, hence the minus one.
    error = LineError(static_cast<size_t>(entry.line - 1),
                      L"[" + entry.fullName + L"]: " + RegLastErrorText());
    return false;
}
