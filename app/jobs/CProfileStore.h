#pragma once
#include <jobs/CJobSheet.h>
#include <shared/CProfileSchema.h>

#include <string>
#include <vector>

// A job's parameters as its profile declares them: each holds its default
// until the job reads the profile, and the sheet edits them in place. Reals
// are kept as the text the user typed.
class CProfileStore
{
public:
    explicit CProfileStore(const CProfileSchema& schema);
    // The values point into the store: a copy would leave them pointing
    // into the original.
    CProfileStore(const CProfileStore&) = delete;
    CProfileStore& operator=(const CProfileStore&) = delete;

    const CProfileSchema& Schema() const { return m_schema; }

    int Int(const CProfileField& field) const;
    // A text or a real as its text.
    const std::wstring& Text(const CProfileField& field) const;
    void Set(const CProfileField& field, int value);
    void Set(const CProfileField& field, const std::wstring& value);
    void Set(const CProfileField& field, const wchar_t* value) { Set(field, std::wstring(value)); }

    // Every parameter in the profile's order, for reading, the sheet and
    // writing back.
    const std::vector<CJobSheet::Value>& Values() const { return m_values; }

private:
    struct Slot
    {
        int n = 0;
        std::wstring text;
    };
    // The slot of a parameter of this profile; a field of another profile
    // is a programming error and throws.
    const Slot& SlotOf(const CProfileField& field) const;
    Slot& SlotOf(const CProfileField& field);

    const CProfileSchema& m_schema;
    std::vector<Slot> m_slots;
    std::vector<CJobSheet::Value> m_values;
};
