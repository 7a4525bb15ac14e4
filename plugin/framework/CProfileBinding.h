#pragma once
#include <shared/CProfileSchema.h>

#include <span>
#include <string>

// One parameter of a command's profile bound to the member that holds it.
// The member's type must match the value's kind, or the binding does not
// compile; the default is the profile's.
template <class Owner>
class CProfileBinding
{
public:
    consteval CProfileBinding(const CProfileField& field, int Owner::*member) : m_pField(&field), m_pInt(member)
    {
        Expect(CProfileField::kInt);
    }
    consteval CProfileBinding(const CProfileField& field, double Owner::*member) : m_pField(&field), m_pReal(member)
    {
        Expect(CProfileField::kReal);
    }
    consteval CProfileBinding(const CProfileField& field, std::wstring Owner::*member)
        : m_pField(&field), m_pText(member)
    {
        Expect(CProfileField::kText);
    }

    const CProfileField& Field() const { return *m_pField; }
    int Owner::*IntMember() const { return m_pInt; }
    double Owner::*RealMember() const { return m_pReal; }
    std::wstring Owner::*TextMember() const { return m_pText; }

    // Whether the bindings name every parameter of the profile once, in the
    // profile's order, and nothing else: a value the command forgot to read
    // would silently keep its member's initial value.
    static constexpr bool Covers(const CProfileSchema& schema, std::span<const CProfileBinding> bindings)
    {
        size_t next = 0;
        bool ordered = true;
        schema.ForEach([&](const CProfileField& row) {
            if (row.result)
                return;
            if (next >= bindings.size() || bindings[next].m_pField != &row)
                ordered = false;
            ++next;
        });
        return ordered && next == bindings.size();
    }

private:
    consteval void Expect(CProfileField::Kind kind) const
    {
        if (m_pField->result)
            throw "a command reads parameters, not results";
        if (m_pField->kind != kind)
            throw "the member's type does not match the value's kind";
    }

    const CProfileField* m_pField;
    int Owner::*m_pInt = nullptr;
    double Owner::*m_pReal = nullptr;
    std::wstring Owner::*m_pText = nullptr;
};
