#pragma once
#include <base/CProfileField.h>

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The values of one command profile, in the order the program writes them:
// one declaration that the job, its sheet and the command all read, so a
// name, kind or default is spelt once. A profile may be made of blocks that
// several profiles share (the frame block, the output naming block), in the
// order given. The key names the profile and the command alike.
class CProfileSchema
{
public:
    using Rows = std::span<const CProfileField>;

    constexpr CProfileSchema(std::wstring_view key, Rows a, Rows b = {}, Rows c = {}, Rows d = {})
        : m_key(key), m_blocks{a, b, c, d}
    {
    }
    // The same profile whose command the program types as the key is
    // spelt, in capitals, rather than in lower case.
    constexpr CProfileSchema TypedAsKey() const
    {
        CProfileSchema typed = *this;
        typed.m_bLowerCase = false;
        return typed;
    }

    // The field of that name; a name the profile lacks does not compile.
    consteval const CProfileField& Field(std::wstring_view name) const
    {
        if (const CProfileField* row = Find(name))
            return *row;
        throw "no profile value of that name";
    }
    // The same at run time; nullptr when the profile lacks the name.
    constexpr const CProfileField* Find(std::wstring_view name) const
    {
        for (const Rows& block : m_blocks)
            for (const CProfileField& row : block)
                if (row.name == name)
                    return &row;
        return nullptr;
    }

    // Every value in order, parameters and results as they stand.
    template <class Visit>
    constexpr void ForEach(Visit&& visit) const
    {
        for (const Rows& block : m_blocks)
            for (const CProfileField& row : block)
                visit(row);
    }
    // The parameters, in the order the program writes them.
    std::vector<const CProfileField*> Parameters() const;
    // The values only the command writes.
    std::vector<const CProfileField*> Results() const;
    std::vector<std::wstring> ResultNames() const;

    // The profile's key, as the registry and the host's command table know it.
    std::wstring Key() const { return std::wstring(m_key); }
    // What the program types at the host's command line to run the command:
    // the key, in lower case unless TypedAsKey, and a blank.
    std::wstring CommandText() const;

private:
    std::vector<const CProfileField*> RowsOf(bool results) const;

    std::wstring_view m_key;
    std::array<Rows, 4> m_blocks;
    bool m_bLowerCase = true;
};
