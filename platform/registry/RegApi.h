#pragma once
// The registry as the system's code calls it: the Win32 registry calls, with
// their names, arguments and status codes, over the per-user SQLite store
// (CRegStore). Texts are wide; the store keeps them as UTF-8.
//
// Every call is one transaction on the store and nothing is cached: a key
// handle only remembers which key it names and with which access it was
// opened, so another process's change is seen by the next call.
#include <base/BaseTypes.h>

#include <string>
#include <vector>

struct RegKeyHandle;
using HKEY = RegKeyHandle*;
using PHKEY = HKEY*;
using REGSAM = DWORD;

// Predefined roots; never closed.
#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000002u)))

// Status codes (the Win32 error numbers).
constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_ACCESS_DENIED = 5;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_OUTOFMEMORY = 14;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_MORE_DATA = 234;
constexpr LONG ERROR_NO_MORE_ITEMS = 259;
constexpr LONG ERROR_BADDB = 1009;        // the store's file is not a registry database
constexpr LONG ERROR_CANTOPEN = 1011;     // the store cannot be opened or created
constexpr LONG ERROR_CANTREAD = 1012;
constexpr LONG ERROR_CANTWRITE = 1013;
constexpr LONG ERROR_KEY_DELETED = 1018;  // the handle's key has been deleted
constexpr LONG ERROR_KEY_HAS_CHILDREN = 1020;
constexpr LONG ERROR_LOCK_VIOLATION = 33; // the store stayed busy past its timeout

// Value types.
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;
constexpr DWORD REG_QWORD = 11;

// Access rights.
constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Options of RegCreateKeyEx.
constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
// Dispositions of RegCreateKeyEx.
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Opening with any write right (KEY_SET_VALUE, KEY_CREATE_SUB_KEY) fails with
// ERROR_ACCESS_DENIED on a read-only key, or when the store's file is not
// writable. subKey may be empty or null (the key itself) and may end in '\'.
LONG RegOpenKeyEx(HKEY key, const wchar_t* subKey, DWORD options, REGSAM access, PHKEY result);
// Creates subKey with all missing parents; class must be empty or null.
LONG RegCreateKeyEx(HKEY key, const wchar_t* subKey, DWORD reserved, const wchar_t* keyClass,
                    DWORD options, REGSAM access, void* security, PHKEY result,
                    DWORD* disposition);
LONG RegCloseKey(HKEY key);

// Type and size only when data is null. For REG_SZ the size counts bytes of
// wide characters including the terminating null, as the wide Win32 call does
// (so a text of n characters has size (n + 1) * sizeof(wchar_t)). A buffer too
// small gives ERROR_MORE_DATA with the size needed and leaves data untouched.
// name null or empty: the key's default value.
LONG RegQueryValueEx(HKEY key, const wchar_t* name, DWORD* reserved, DWORD* type, BYTE* data,
                     DWORD* size);
// REG_SZ data is a wide text; size in bytes as above (the text ends at its
// first null or at size). REG_DWORD data is 4 bytes.
LONG RegSetValueEx(HKEY key, const wchar_t* name, DWORD reserved, DWORD type, const BYTE* data,
                   DWORD size);
LONG RegDeleteValue(HKEY key, const wchar_t* name);
// Fails with ERROR_KEY_HAS_CHILDREN (Win32 answers ERROR_ACCESS_DENIED; both
// are failures to the callers) when the key has subkeys.
LONG RegDeleteKey(HKEY key, const wchar_t* subKey);
// The key, its subkeys and values; subKey null or empty: everything below key.
LONG RegDeleteTree(HKEY key, const wchar_t* subKey);

// Enumeration in name order (case-insensitive). nameLength in characters
// without the null on return, with it on input.
LONG RegEnumKeyEx(HKEY key, DWORD index, wchar_t* name, DWORD* nameLength, DWORD* reserved,
                  wchar_t* keyClass, DWORD* classLength, void* lastWriteTime);
LONG RegEnumValue(HKEY key, DWORD index, wchar_t* name, DWORD* nameLength, DWORD* reserved,
                  DWORD* type, BYTE* data, DWORD* dataSize);
LONG RegQueryInfoKey(HKEY key, DWORD* subKeys, DWORD* values);

// Not a Win32 call: marks a key read-only (or writable again); what an
// administrator's permissions do on Windows. Changing the mark needs a store
// that can be written; the mark itself never blocks this call.
LONG RegSetKeyReadOnly(HKEY key, const wchar_t* subKey, bool readOnly);

// A value as the registry calls give it: texts as wide characters with
// their terminating null.
struct RegValueItem
{
    std::wstring name;   // empty: the default value
    DWORD type = REG_NONE;
    std::string bytes;
};

// Not Win32 calls: every value (every subkey's name) of a key in name order,
// in one call. Enumerating by index searches the key once per index; a key
// with many values is read in one pass this way.
LONG RegEnumAllValues(HKEY key, std::vector<RegValueItem>& values);
LONG RegEnumAllKeys(HKEY key, std::vector<std::wstring>& names);

// A value as the store keeps it: its name in UTF-8, a text's data in UTF-8
// without a terminating null, any other data as it was written.
struct RegStoredValue
{
    std::string name;   // empty: the default value
    DWORD type = REG_NONE;
    std::string data;
};

// A key of a tree: its path below the tree's top key ('\'-joined names in
// UTF-8, empty for the top key itself) and its values.
struct RegTreeKey
{
    std::string path;
    std::vector<RegStoredValue> values;
};
// Not a Win32 call: the key and every key below it, each before its subkeys,
// subkeys and values in name order, read in one transaction. What a listing
// of a whole tree needs, without opening each key, and in the UTF-8 that a
// listing or file is written in, so no row is converted there and back.
// Names are as the wide calls give them (bytes that are not UTF-8 become
// U+FFFD); a text that is not UTF-8 is ERROR_BADDB, as RegQueryValueEx says.
LONG RegReadTree(HKEY key, std::vector<RegTreeKey>& keys);

// Not Win32 calls: the calls of this thread between them run in one
// transaction of the user's store (a write one when asked), each as a part
// that fails alone; ending with commit false, or a commit that fails, undoes
// them all. For applying a long list of changes whole, or reading a large
// tree as one state, at the cost of one transaction.
LONG RegBeginBatch(bool write);
LONG RegEndBatch(bool commit);

// Not a Win32 call: the store's message for the last failing call of this
// thread (file name and SQLite's reason), for tools that explain failures.
std::wstring RegLastErrorText();
