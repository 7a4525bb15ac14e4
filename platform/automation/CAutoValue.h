#pragma once
// The declarations only: the whole JSON library is the wire's business, and
// every source that includes this header would pay for compiling it.
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// One value of an automation call, what a VARIANT is to the system: an
// argument or a result. Only the types the system passes exist; a text array
// holds names (devices, media), a point the two doubles of a plot window
// corner, an object the handle the server handed out.
class CAutoValue
{
public:
    enum Type { kNull, kBool, kInt, kDouble, kText, kTextArray, kPoint, kObject };

    using Point = std::array<double, 2>;
    // A distinct type so that a handle never passes for an integer.
    struct Object
    {
        std::int64_t handle;
        bool operator==(const Object&) const = default;
    };

    CAutoValue() = default;
    CAutoValue(bool v) : m_value(v) {}
    CAutoValue(int v) : m_value(static_cast<std::int64_t>(v)) {}
    CAutoValue(long v) : m_value(static_cast<std::int64_t>(v)) {}
    CAutoValue(long long v) : m_value(static_cast<std::int64_t>(v)) {}
    CAutoValue(double v) : m_value(v) {}
    CAutoValue(const wchar_t* v) : m_value(std::wstring(v ? v : L"")) {}
    // A narrow literal would otherwise become a flag through the pointer
    // conversion; texts of the system are wide.
    CAutoValue(const char*) = delete;
    CAutoValue(const std::wstring& v) : m_value(v) {}
    CAutoValue(const std::vector<std::wstring>& v) : m_value(v) {}
    CAutoValue(const Point& v) : m_value(v) {}
    CAutoValue(Object v) : m_value(v) {}

    static CAutoValue FromHandle(std::int64_t handle) { return CAutoValue(Object{handle}); }

    Type GetType() const { return static_cast<Type>(m_value.index()); }
    bool IsNull() const { return GetType() == kNull; }

    // Typed reads with the coercions VARIANT arguments get from the system's
    // callers (flags travel as integers, integers may stand for reals). A value
    // that cannot be read as asked throws CAutoException kTypeMismatch.
    bool AsBool() const;
    std::int64_t AsInt() const;
    double AsDouble() const;
    const std::wstring& AsText() const;
    const std::vector<std::wstring>& AsTextArray() const;
    const Point& AsPoint() const;
    // The handle of an object reference; 0 for null (no object).
    std::int64_t AsHandle() const;

    // Wire form. Texts go as UTF-8; an object as {"object": handle}. Throws
    // CAutoException kProtocol for JSON of no value type and for reals JSON
    // cannot hold (nan, infinities).
    nlohmann::json ToJson() const;
    static CAutoValue FromJson(const nlohmann::json& json);

    bool operator==(const CAutoValue& other) const;

    // For messages: the type's name ("text", "object", ...).
    static const wchar_t* TypeName(Type type);

private:
    [[noreturn]] void Mismatch(const wchar_t* wanted) const;

    std::variant<std::monostate, bool, std::int64_t, double, std::wstring, std::vector<std::wstring>,
                 Point, Object>
        m_value;
};
