#pragma once
#include <base/BaseTypes.h>
#include <registry/RegApi.h>

#include <string>

// Typed access to one registry value, shared by the program and the plug-in.
// Every call opens the keys it needs and closes them before returning; every
// failure goes to CQEXDSDebuging with its code, and the caller sees the flag.
//
// Type codes: 0 and 4 a 32-bit integer (REG_DWORD), 1 a double (stored as
// the trimmed "%.7f" text), 2 a text (REG_SZ); 3 and others read and write
// nothing. The destination or source points at an int32_t, a double or a
// std::wstring accordingly.
class CQEXRegeditBase
{
public:
    enum
    {
        TypeInt = 0,
        TypeReal = 1,
        TypeString = 2,
        TypeNone = 3,
        TypeDword = 4
    };
    // A text read back holds at most this many characters; a longer stored
    // text is a failed read (the destination keeps its value).
    static constexpr size_t MaxReadChars = 259;
    // A text written holds at most this many characters; a longer one is a
    // failed write rather than a silently shortened value.
    static constexpr size_t MaxWriteChars = 999;

    virtual ~CQEXRegeditBase() = default;

    static BOOL ReadKeyVal(HKEY root, const std::wstring& keyPath, const std::wstring& valueName,
                           int type, void* dest);
    static BOOL WriteKeyVal(HKEY root, const std::wstring& keyPath, const std::wstring& valueName,
                            int type, const void* source, BOOL create);
    // ReadKeyVal into an int, a double or a text; when the read fails the
    // destination takes the default (a value stored with another type counts
    // as read and leaves the destination as it was).
    template <class T>
    static BOOL ReadWithDefault(HKEY root, const std::wstring& keyPath, const std::wstring& valueName,
                                int type, T& value, const T& defaultValue)
    {
        static_assert(sizeof(int) == 4, "type codes 0 and 4 read 32 bits");
        T read = value;
        BOOL ok = ReadKeyVal(root, keyPath, valueName, type, &read);
        value = ok ? read : defaultValue;
        return ok;
    }
    static BOOL DeleteNormKey(HKEY root, const std::wstring& keyPath, const std::wstring& subKey);
    static BOOL KeyExists(HKEY root, const std::wstring& keyPath);
    // Whether the value is stored, whatever it holds and whether a read of it
    // would succeed.
    static BOOL ValueExists(HKEY root, const std::wstring& keyPath, const std::wstring& valueName);
    static BOOL CreateKey(HKEY root, const std::wstring& keyPath);

private:
    // Reads through a key opened once report as ReadKeyVal does.
    friend class CQEXRegeditKeyReader;

    static BOOL Fail(const wchar_t* code, const wchar_t* operation, const wchar_t* message,
                     const std::wstring& keyPath, const std::wstring& name);
    // The types read and written as a 32-bit number.
    static bool IsIntType(int type) { return type == TypeInt || type == TypeDword; }
    static BOOL WriteValue(HKEY key, const std::wstring& valueName, int type, const void* source);
};
