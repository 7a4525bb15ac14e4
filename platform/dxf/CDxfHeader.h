#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CDxfObject;

// The header variables: (9, $NAME) followed by the variable's value tags (a
// point has three), all inside the header section's head object. A drawing
// without a header section has none, and none is made for it.
class CDxfHeader
{
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    void Attach(CDxfObject* vars) { m_pVars = vars; }
    bool Exists() const { return m_pVars != nullptr; }
    CDxfObject* GetObject() const { return m_pVars; }
    std::vector<std::string_view> GetNames() const;

    // Index (in GetObject()) of the variable's first value tag, or npos.
    size_t Find(std::string_view name) const;
    // Appends (9, name) and a value tag of that code at the end of the
    // header; returns the value tag's index (npos without a header).
    size_t Add(std::string_view name, int code);

    std::wstring GetString(std::string_view name, const std::wstring& otherwise = L"") const;
    std::string_view GetRaw(std::string_view name) const;
    double GetReal(std::string_view name, double otherwise = 0.0) const;
    long long GetInt(std::string_view name, long long otherwise = 0) const;
    uint64_t GetHandle(std::string_view name) const;

    // Set the variable's first value; a missing variable is added with code.
    // False without a header or for a value the code cannot hold.
    bool SetString(std::string_view name, int code, const std::wstring& value);
    bool SetReal(std::string_view name, int code, double value);
    bool SetInt(std::string_view name, int code, long long value);
    bool SetHandle(std::string_view name, int code, uint64_t value);

private:
    bool Apply(std::string_view name, int code, const std::function<bool(size_t)>& set);

    CDxfObject* m_pVars = nullptr;
};
