#include <registry/RegApi.h>

#include <base/CCodePage.h>
#include <registry/CRegError.h>
#include <registry/CRegStore.h>

#include <cstring>
#include <new>
#include <vector>

// What a handle remembers: the store it was opened in, its key and the
// rights it was opened with. Never any data of the key.
struct RegKeyHandle
{
    static constexpr std::uint32_t LiveMark = 0x52474B59u;
    std::uint32_t mark = LiveMark;
    std::string storePath;
    CRegStore::KeyId keyId = 0;
    REGSAM access = 0;
};

namespace
{
using KeyId = CRegStore::KeyId;
using Parts = std::vector<std::string>;

// The key a call starts from.
struct CallKey
{
    std::string storePath;
    KeyId keyId = 0;
    REGSAM access = 0;
};

bool IsTextType(DWORD type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ;
}

bool WantsWrite(REGSAM access)
{
    return (access & (KEY_SET_VALUE | KEY_CREATE_SUB_KEY)) != 0;
}

bool IsPredefined(HKEY key)
{
    const auto raw = reinterpret_cast<std::uintptr_t>(key);
    return raw >= 0x80000000u && raw <= 0x80000002u;
}

LONG Resolve(HKEY key, CallKey& call)
{
    if (IsPredefined(key))
    {
        const auto raw = reinterpret_cast<std::uintptr_t>(key);
        static const KeyId roots[] = {CRegStore::RootClassesRoot, CRegStore::RootCurrentUser,
                                      CRegStore::RootLocalMachine};
        call.storePath = CRegStore::DefaultPath();
        call.keyId = roots[raw - 0x80000000u];
        call.access = KEY_ALL_ACCESS;
        return ERROR_SUCCESS;
    }
    if (!key || key->mark != RegKeyHandle::LiveMark)
        return ERROR_INVALID_HANDLE;
    call.storePath = key->storePath;
    call.keyId = key->keyId;
    call.access = key->access;
    return ERROR_SUCCESS;
}

bool IsRoot(KeyId id)
{
    return id == CRegStore::RootLocalMachine || id == CRegStore::RootCurrentUser ||
           id == CRegStore::RootClassesRoot;
}

LONG ToUtf8(const wchar_t* text, std::string& out)
{
    out.clear();
    if (!text)
        return ERROR_SUCCESS;
    return CCodePage::ToUtf8(text, out) ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER;
}

// Windows' registry is at most 512 levels deep. The bound also keeps the
// tools that walk a tree level by level within their stack.
const size_t kMaxLevels = 512;

// Splits a key path at '\'. One trailing '\' is accepted, as Windows does;
// an empty component anywhere else is a malformed path, and so is one of
// more levels than the registry has.
LONG SplitPath(const wchar_t* subKey, Parts& parts)
{
    parts.clear();
    std::string path;
    if (ToUtf8(subKey, path) != ERROR_SUCCESS)
        return ERROR_INVALID_PARAMETER;
    if (!path.empty() && path.back() == '\\')
        path.pop_back();
    if (path.empty())
        return ERROR_SUCCESS;
    size_t start = 0;
    for (;;)
    {
        size_t end = path.find('\\', start);
        std::string part = path.substr(start, end == std::string::npos ? end : end - start);
        if (part.empty())
            return ERROR_INVALID_PARAMETER;
        parts.push_back(part);
        if (parts.size() > kMaxLevels)
        {
            CRegError::Note(L"注册表项路径不能超过512层。");
            return ERROR_INVALID_PARAMETER;
        }
        if (end == std::string::npos)
            return ERROR_SUCCESS;
        start = end + 1;
    }
}

// The handle's own key; gone means deleted under the handle.
LONG StartKey(CRegStore& store, const CallKey& call, CRegStore::KeyRow& row)
{
    LONG status = store.GetKey(call.keyId, row);
    return status == ERROR_FILE_NOT_FOUND ? ERROR_KEY_DELETED : status;
}

LONG Walk(CRegStore& store, const Parts& parts, CRegStore::KeyRow& row)
{
    for (const std::string& part : parts)
    {
        LONG status = store.FindKey(row.id, part, row);
        if (status != ERROR_SUCCESS)
            return status;
    }
    return ERROR_SUCCESS;
}

// Opens the store for one call and finds the key at subKey below the call's
// key. The caller commits.
LONG FindTarget(CRegStore& store, const CallKey& call, const wchar_t* subKey, bool write,
                CRegStore::KeyRow& row)
{
    Parts parts;
    LONG status = SplitPath(subKey, parts);
    if (status == ERROR_SUCCESS)
        status = store.Begin(write);
    if (status == ERROR_SUCCESS)
        status = StartKey(store, call, row);
    return status == ERROR_SUCCESS ? Walk(store, parts, row) : status;
}

// The call's key, when the handle was opened with the right the call needs.
LONG ResolveWith(HKEY key, REGSAM right, CallKey& call)
{
    LONG status = Resolve(key, call);
    if (status == ERROR_SUCCESS && !(call.access & right))
        status = ERROR_ACCESS_DENIED;
    return status;
}

// One transaction on the key at subKey below the call's key: body runs on it
// and the store commits when body succeeds; any failure rolls back.
template <class Body>
LONG InKey(const CallKey& call, const wchar_t* subKey, bool write, Body&& body)
{
    CRegStore store(call.storePath);
    CRegStore::KeyRow row;
    LONG status = FindTarget(store, call, subKey, write, row);
    if (status == ERROR_SUCCESS)
        status = body(store, row);
    return status == ERROR_SUCCESS ? store.Commit() : status;
}

LONG NotWritable(const CRegStore& store, const std::string& path)
{
    if (!store.CanWrite())
        CRegError::Note(L"注册表存储“" + CCodePage::Wide(path) + L"”是只读的：无法写入其文件或文件夹。");
    return ERROR_ACCESS_DENIED;
}

// The key may be changed in this call: not marked read-only, store writable.
LONG CheckWritable(const CRegStore& store, const CallKey& call, const CRegStore::KeyRow& row)
{
    if (!store.CanWrite())
        return NotWritable(store, call.storePath);
    return row.readOnly ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
}

// A change of the call's own key: a write transaction in which body runs
// only when the key may be changed.
template <class Body>
LONG ChangeKey(const CallKey& call, Body&& body)
{
    return InKey(call, nullptr, true, [&](CRegStore& store, const CRegStore::KeyRow& row) {
        LONG status = CheckWritable(store, call, row);
        return status == ERROR_SUCCESS ? body(store, row) : status;
    });
}

LONG NewHandle(const CallKey& call, KeyId id, REGSAM access, PHKEY result)
{
    auto* handle = new RegKeyHandle;
    handle->storePath = call.storePath;
    handle->keyId = id;
    handle->access = access;
    *result = handle;
    return ERROR_SUCCESS;
}

// Registry calls never throw: they are reached from the plug-in, and an
// exception must not cross into it.
template <class F>
LONG Guarded(F&& body)
{
    CRegError::BeginCall();
    LONG status = ERROR_SUCCESS;
    try
    {
        status = body();
    }
    catch (const std::bad_alloc&)
    {
        status = ERROR_OUTOFMEMORY;
    }
    catch (...)
    {
        status = ERROR_INVALID_PARAMETER;
    }
    return CRegError::EndCall(status);
}

// The caller's bytes of a value as the store keeps them: texts as UTF-8
// without their terminating null, everything else as given.
LONG StoredData(DWORD type, const BYTE* data, DWORD size, std::string& stored)
{
    if (!IsTextType(type))
    {
        stored = size ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
        return ERROR_SUCCESS;
    }
    std::wstring text;
    for (DWORD at = 0; at + sizeof(wchar_t) <= size; at += sizeof(wchar_t))
    {
        wchar_t c = 0;
        std::memcpy(&c, data + at, sizeof(c));   // the caller's buffer need not be aligned
        if (c == L'\0')
            break;
        text += c;
    }
    return CCodePage::ToUtf8(text, stored) ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER;
}

LONG NotText(const CRegStore::ValueRow& value)
{
    CRegError::Note(L"注册表值“" + CCodePage::Wide(value.name) + L"”不是UTF-8文本。");
    return ERROR_BADDB;
}

// The stored value as the caller sees it: texts as wide characters with
// their terminating null.
LONG CallerData(const CRegStore::ValueRow& value, std::string& bytes)
{
    if (!IsTextType(value.type))
    {
        bytes = value.data;
        return ERROR_SUCCESS;
    }
    std::wstring text;
    if (!CCodePage::FromUtf8(value.data, text))
        return NotText(value);
    bytes.assign(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * sizeof(wchar_t));
    return ERROR_SUCCESS;
}

// Hands data to a caller's buffer as Win32 does: sizes always, bytes only
// when they fit, ERROR_MORE_DATA (buffer untouched) when they do not.
LONG GiveData(const std::string& bytes, BYTE* data, DWORD* size)
{
    const DWORD needed = static_cast<DWORD>(bytes.size());
    const bool fits = !data || (size && *size >= needed);
    if (data && fits)
        std::memcpy(data, bytes.data(), bytes.size());
    if (size)
        *size = needed;
    return fits ? ERROR_SUCCESS : ERROR_MORE_DATA;
}

// Copies a name with its null into a buffer of *length characters; on
// return *length holds the characters without the null, or, when the buffer
// is too small, the size it needs (with the null) and nothing is copied.
LONG GiveName(const std::string& utf8, wchar_t* name, DWORD* length, bool copy)
{
    std::wstring text = CCodePage::Wide(utf8);
    if (*length < text.size() + 1)
    {
        *length = static_cast<DWORD>(text.size() + 1);
        return ERROR_MORE_DATA;
    }
    if (copy)
    {
        std::wmemcpy(name, text.c_str(), text.size() + 1);
        *length = static_cast<DWORD>(text.size());
    }
    return ERROR_SUCCESS;
}

LONG CreatePath(CRegStore& store, const CallKey& call, const Parts& parts,
                CRegStore::KeyRow& row, DWORD& disposition)
{
    disposition = REG_OPENED_EXISTING_KEY;
    for (const std::string& part : parts)
    {
        const bool atStart = row.id == call.keyId;
        CRegStore::KeyRow parent = row;
        LONG status = store.FindKey(parent.id, part, row);
        if (status == ERROR_SUCCESS)
            continue;
        if (status != ERROR_FILE_NOT_FOUND)
            return status;
        if (!store.CanWrite())
            return NotWritable(store, call.storePath);
        if (parent.readOnly || (atStart && !(call.access & KEY_CREATE_SUB_KEY)))
            return ERROR_ACCESS_DENIED;
        status = store.AddKey(parent.id, part, row);
        if (status != ERROR_SUCCESS)
            return status;
        disposition = REG_CREATED_NEW_KEY;
    }
    return ERROR_SUCCESS;
}

LONG OpenKey(HKEY key, const wchar_t* subKey, REGSAM access, PHKEY result)
{
    CallKey call;
    KeyId found = 0;
    LONG status = Resolve(key, call);
    if (status == ERROR_SUCCESS)
        status = InKey(call, subKey, false, [&](CRegStore& store, const CRegStore::KeyRow& row) {
            found = row.id;
            return WantsWrite(access) ? CheckWritable(store, call, row) : ERROR_SUCCESS;
        });
    return status == ERROR_SUCCESS ? NewHandle(call, found, access, result) : status;
}

LONG CreateKey(HKEY key, const wchar_t* subKey, REGSAM access, PHKEY result, DWORD* disposition)
{
    CallKey call;
    Parts parts;
    LONG status = Resolve(key, call);
    if (status == ERROR_SUCCESS)
        status = SplitPath(subKey, parts);
    if (status != ERROR_SUCCESS)
        return status;
    CRegStore store(call.storePath);
    CRegStore::KeyRow row;
    DWORD made = REG_OPENED_EXISTING_KEY;
    status = store.Begin(true);
    if (status == ERROR_SUCCESS)
        status = StartKey(store, call, row);
    if (status == ERROR_SUCCESS)
        status = CreatePath(store, call, parts, row, made);
    if (status == ERROR_SUCCESS && WantsWrite(access))
        status = CheckWritable(store, call, row);
    if (status == ERROR_SUCCESS)
        status = store.Commit();
    if (status != ERROR_SUCCESS)
        return status;
    if (disposition)
        *disposition = made;
    return NewHandle(call, row.id, access, result);
}

LONG QueryValue(HKEY key, const wchar_t* name, DWORD* type, BYTE* data, DWORD* size)
{
    CallKey call;
    std::string valueName;
    CRegStore::ValueRow value;
    LONG status = ResolveWith(key, KEY_QUERY_VALUE, call);
    if (status == ERROR_SUCCESS)
        status = ToUtf8(name, valueName);
    if (status == ERROR_SUCCESS)
        status = InKey(call, nullptr, false, [&](CRegStore& store, const CRegStore::KeyRow& row) {
            return store.GetValue(row.id, valueName, value);
        });
    std::string bytes;
    if (status == ERROR_SUCCESS)
        status = CallerData(value, bytes);
    if (status != ERROR_SUCCESS)
        return status;
    if (type)
        *type = value.type;
    return GiveData(bytes, data, size);
}

LONG SetValue(HKEY key, const wchar_t* name, DWORD type, const BYTE* data, DWORD size)
{
    CallKey call;
    std::string valueName;
    std::string stored;
    LONG status = ResolveWith(key, KEY_SET_VALUE, call);
    if (status == ERROR_SUCCESS)
        status = ToUtf8(name, valueName);
    if (status == ERROR_SUCCESS)
        status = StoredData(type, data, size, stored);
    if (status != ERROR_SUCCESS)
        return status;
    return ChangeKey(call, [&](CRegStore& store, const CRegStore::KeyRow& row) {
        return store.SetValue(row.id, valueName, type, stored);
    });
}

LONG DeleteValue(HKEY key, const wchar_t* name)
{
    CallKey call;
    std::string valueName;
    LONG status = ResolveWith(key, KEY_SET_VALUE, call);
    if (status == ERROR_SUCCESS)
        status = ToUtf8(name, valueName);
    if (status != ERROR_SUCCESS)
        return status;
    return ChangeKey(call, [&](CRegStore& store, const CRegStore::KeyRow& row) {
        return store.DeleteValue(row.id, valueName);
    });
}

// Deletes the key found for a delete call, unless it is a root, still has
// subkeys (for a single key), or it or a key below it is read-only.
LONG DeleteFound(CRegStore& store, const CallKey& call, KeyId id, bool tree, bool self)
{
    DWORD subKeys = 0;
    bool readOnly = false;
    LONG status = self && IsRoot(id) ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
    if (status == ERROR_SUCCESS && !tree)
        status = store.CountSubKeys(id, subKeys);
    if (status == ERROR_SUCCESS && subKeys != 0)
        status = ERROR_KEY_HAS_CHILDREN;
    if (status == ERROR_SUCCESS)
        status = store.TreeHasReadOnly(id, readOnly);
    if (status == ERROR_SUCCESS && !store.CanWrite())
        status = NotWritable(store, call.storePath);
    if (status == ERROR_SUCCESS && readOnly)
        status = ERROR_ACCESS_DENIED;
    return status == ERROR_SUCCESS ? store.DeleteTree(id, self) : status;
}

// Deleting needs no right on the handle (the key's own mark decides), as
// Win32 checks the deleted key and not the handle it is named through.
LONG DeleteKeys(HKEY key, const wchar_t* subKey, bool tree)
{
    CallKey call;
    LONG status = Resolve(key, call);
    if (status != ERROR_SUCCESS)
        return status;
    if (!tree && !subKey)
        return ERROR_INVALID_PARAMETER;
    // RegDeleteTree without a subkey empties the key and keeps it; that
    // removes the key's own values, which needs the right to set them.
    const bool self = !tree || (subKey && *subKey);
    if (!self && !(call.access & KEY_SET_VALUE))
        return ERROR_ACCESS_DENIED;
    return InKey(call, subKey, true, [&](CRegStore& store, const CRegStore::KeyRow& row) {
        return DeleteFound(store, call, row.id, tree, self);
    });
}

LONG EnumKey(HKEY key, DWORD index, wchar_t* name, DWORD* nameLength, wchar_t* keyClass,
             DWORD* classLength)
{
    CallKey call;
    CRegStore::KeyRow child;
    LONG status = ResolveWith(key, KEY_ENUMERATE_SUB_KEYS, call);
    if (status == ERROR_SUCCESS && (!name || !nameLength))
        status = ERROR_INVALID_PARAMETER;
    if (status == ERROR_SUCCESS)
        status = InKey(call, nullptr, false, [&](CRegStore& store, const CRegStore::KeyRow& row) {
            return store.SubKeyAt(row.id, index, child);
        });
    if (status == ERROR_SUCCESS)
        status = GiveName(child.name, name, nameLength, true);
    if (status != ERROR_SUCCESS)
        return status;
    // Keys have no class here.
    if (keyClass && classLength && *classLength > 0)
        keyClass[0] = L'\0';
    if (classLength)
        *classLength = 0;
    return ERROR_SUCCESS;
}

LONG EnumValue(HKEY key, DWORD index, wchar_t* name, DWORD* nameLength, DWORD* type, BYTE* data,
               DWORD* dataSize)
{
    CallKey call;
    CRegStore::ValueRow value;
    LONG status = ResolveWith(key, KEY_QUERY_VALUE, call);
    if (status == ERROR_SUCCESS && (!name || !nameLength || (data && !dataSize)))
        status = ERROR_INVALID_PARAMETER;
    if (status == ERROR_SUCCESS)
        status = InKey(call, nullptr, false, [&](CRegStore& store, const CRegStore::KeyRow& row) {
            return store.ValueAt(row.id, index, value);
        });
    std::string bytes;
    if (status == ERROR_SUCCESS)
        status = CallerData(value, bytes);
    if (status != ERROR_SUCCESS)
        return status;
    // Both buffers are checked before either is written, so a short one
    // leaves both untouched and tells the sizes needed.
    const bool dataFits = !data || *dataSize >= bytes.size();
    const LONG nameStatus = GiveName(value.name, name, nameLength, false);
    if (!dataFits)
        *dataSize = static_cast<DWORD>(bytes.size());
    if (nameStatus != ERROR_SUCCESS || !dataFits)
        return ERROR_MORE_DATA;
    GiveName(value.name, name, nameLength, true);
    if (type)
        *type = value.type;
    return GiveData(bytes, data, dataSize);
}

LONG QueryInfo(HKEY key, DWORD* subKeys, DWORD* values)
{
    CallKey call;
    DWORD keyCount = 0;
    DWORD valueCount = 0;
    LONG status = ResolveWith(key, KEY_QUERY_VALUE, call);
    if (status == ERROR_SUCCESS)
        status = InKey(call, nullptr, false, [&](CRegStore& store, const CRegStore::KeyRow& row) {
            LONG counted = store.CountSubKeys(row.id, keyCount);
            return counted == ERROR_SUCCESS ? store.CountValues(row.id, valueCount) : counted;
        });
    if (status != ERROR_SUCCESS)
        return status;
    if (subKeys)
        *subKeys = keyCount;
    if (values)
        *values = valueCount;
    return ERROR_SUCCESS;
}

// Every row that read gives for the key, in one transaction.
template <class Row>
LONG ReadRows(HKEY key, REGSAM right, std::vector<Row>& rows, LONG (CRegStore::*read)(KeyId, std::vector<Row>&))
{
    CallKey call;
    LONG status = ResolveWith(key, right, call);
    if (status != ERROR_SUCCESS)
        return status;
    return InKey(call, nullptr, false,
                 [&](CRegStore& store, const CRegStore::KeyRow& row) { return (store.*read)(row.id, rows); });
}

LONG CallerValues(const std::vector<CRegStore::ValueRow>& rows, std::vector<RegValueItem>& values)
{
    LONG status = ERROR_SUCCESS;
    values.clear();
    values.reserve(rows.size());
    for (size_t i = 0; i < rows.size() && status == ERROR_SUCCESS; ++i)
    {
        RegValueItem& value = values.emplace_back();
        value.name = CCodePage::Wide(rows[i].name);
        value.type = rows[i].type;
        status = CallerData(rows[i], value.bytes);
    }
    return status;
}

LONG EnumAllValues(HKEY key, std::vector<RegValueItem>& values)
{
    std::vector<CRegStore::ValueRow> rows;
    values.clear();
    LONG status = ReadRows(key, KEY_QUERY_VALUE, rows, &CRegStore::Values);
    return status == ERROR_SUCCESS ? CallerValues(rows, values) : status;
}

// A name as the wide calls would give it, kept in UTF-8.
void MendName(std::string& name)
{
    if (!CCodePage::IsUtf8(name))
        name = CCodePage::Utf8(CCodePage::Wide(name));
}

LONG ReadTree(HKEY key, std::vector<RegTreeKey>& keys)
{
    LONG status = ReadRows(key, KEY_QUERY_VALUE, keys, &CRegStore::Tree);
    for (size_t i = 0; i < keys.size() && status == ERROR_SUCCESS; ++i)
    {
        MendName(keys[i].path);
        for (size_t v = 0; v < keys[i].values.size() && status == ERROR_SUCCESS; ++v)
        {
            RegStoredValue& value = keys[i].values[v];
            MendName(value.name);
            if (IsTextType(value.type) && !CCodePage::IsUtf8(value.data))
                status = NotText(value);
        }
    }
    if (status != ERROR_SUCCESS)
        keys.clear();
    return status;
}

LONG EnumAllKeys(HKEY key, std::vector<std::wstring>& names)
{
    std::vector<CRegStore::KeyRow> rows;
    names.clear();
    LONG status = ReadRows(key, KEY_ENUMERATE_SUB_KEYS, rows, &CRegStore::SubKeys);
    for (size_t i = 0; i < rows.size() && status == ERROR_SUCCESS; ++i)
        names.push_back(CCodePage::Wide(rows[i].name));
    return status;
}

LONG MarkReadOnly(HKEY key, const wchar_t* subKey, bool readOnly)
{
    CallKey call;
    LONG status = Resolve(key, call);
    if (status != ERROR_SUCCESS)
        return status;
    return InKey(call, subKey, true, [&](CRegStore& store, const CRegStore::KeyRow& row) {
        if (!store.CanWrite())
            return NotWritable(store, call.storePath);
        return store.SetReadOnly(row.id, readOnly);
    });
}
}

LONG RegOpenKeyEx(HKEY key, const wchar_t* subKey, DWORD options, REGSAM access, PHKEY result)
{
    (void)options;
    return Guarded([&]() -> LONG {
        if (!result)
            return ERROR_INVALID_PARAMETER;
        *result = nullptr;
        return OpenKey(key, subKey, access, result);
    });
}

LONG RegCreateKeyEx(HKEY key, const wchar_t* subKey, DWORD reserved, const wchar_t* keyClass,
                    DWORD options, REGSAM access, void* security, PHKEY result,
                    DWORD* disposition)
{
    (void)reserved;
    (void)security;   // keys are the user's; there is nothing else to grant
    return Guarded([&]() -> LONG {
        if (!result)
            return ERROR_INVALID_PARAMETER;
        *result = nullptr;
        // Volatile keys and key classes are not kept by this store.
        if ((keyClass && *keyClass) || options != REG_OPTION_NON_VOLATILE)
            return ERROR_INVALID_PARAMETER;
        return CreateKey(key, subKey, access, result, disposition);
    });
}

LONG RegCloseKey(HKEY key)
{
    return Guarded([&]() -> LONG {
        CallKey call;
        LONG status = Resolve(key, call);
        if (status != ERROR_SUCCESS || IsPredefined(key))
            return status;   // predefined roots are never closed
        key->mark = 0;
        delete key;
        return ERROR_SUCCESS;
    });
}

LONG RegQueryValueEx(HKEY key, const wchar_t* name, DWORD* reserved, DWORD* type, BYTE* data,
                     DWORD* size)
{
    return Guarded([&]() -> LONG {
        if (reserved || (data && !size))
            return ERROR_INVALID_PARAMETER;
        return QueryValue(key, name, type, data, size);
    });
}

LONG RegSetValueEx(HKEY key, const wchar_t* name, DWORD reserved, DWORD type, const BYTE* data,
                   DWORD size)
{
    (void)reserved;
    return Guarded([&]() -> LONG {
        if (!data && size != 0)
            return ERROR_INVALID_PARAMETER;
        return SetValue(key, name, type, data, size);
    });
}

LONG RegDeleteValue(HKEY key, const wchar_t* name)
{
    return Guarded([&]() { return DeleteValue(key, name); });
}

LONG RegDeleteKey(HKEY key, const wchar_t* subKey)
{
    return Guarded([&]() { return DeleteKeys(key, subKey, false); });
}

LONG RegDeleteTree(HKEY key, const wchar_t* subKey)
{
    return Guarded([&]() { return DeleteKeys(key, subKey, true); });
}

LONG RegEnumKeyEx(HKEY key, DWORD index, wchar_t* name, DWORD* nameLength, DWORD* reserved,
                  wchar_t* keyClass, DWORD* classLength, void* lastWriteTime)
{
    (void)lastWriteTime;   // no write times are kept
    return Guarded([&]() -> LONG {
        if (reserved)
            return ERROR_INVALID_PARAMETER;
        return EnumKey(key, index, name, nameLength, keyClass, classLength);
    });
}

LONG RegEnumValue(HKEY key, DWORD index, wchar_t* name, DWORD* nameLength, DWORD* reserved,
                  DWORD* type, BYTE* data, DWORD* dataSize)
{
    return Guarded([&]() -> LONG {
        if (reserved)
            return ERROR_INVALID_PARAMETER;
        return EnumValue(key, index, name, nameLength, type, data, dataSize);
    });
}

LONG RegQueryInfoKey(HKEY key, DWORD* subKeys, DWORD* values)
{
    return Guarded([&]() { return QueryInfo(key, subKeys, values); });
}

LONG RegSetKeyReadOnly(HKEY key, const wchar_t* subKey, bool readOnly)
{
    return Guarded([&]() { return MarkReadOnly(key, subKey, readOnly); });
}

LONG RegEnumAllValues(HKEY key, std::vector<RegValueItem>& values)
{
    return Guarded([&]() { return EnumAllValues(key, values); });
}

LONG RegEnumAllKeys(HKEY key, std::vector<std::wstring>& names)
{
    return Guarded([&]() { return EnumAllKeys(key, names); });
}

LONG RegReadTree(HKEY key, std::vector<RegTreeKey>& keys)
{
    return Guarded([&]() { return ReadTree(key, keys); });
}

LONG RegBeginBatch(bool write)
{
    return Guarded([&]() { return CRegStore::BeginBatch(CRegStore::DefaultPath(), write); });
}

LONG RegEndBatch(bool commit)
{
    return Guarded([&]() { return CRegStore::EndBatch(commit); });
}

std::wstring RegLastErrorText()
{
    try
    {
        return CRegError::LastText();
    }
    catch (...)
    {
        return {};
    }
}
