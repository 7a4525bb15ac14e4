/*
 * Keeps one slot per profile parameter and a parallel list of values whose pointers address those
 * slots, so the sheet and the job read and write the same storage; lookups match a field by its
 * address, not by its name.
 */
#include <jobs/CProfileStore.h>

#include <stdexcept>

CProfileStore::CProfileStore(const CProfileSchema& schema) : m_schema(schema)
{
    const std::vector<const CProfileField*> fields = schema.Parameters();
    // m_slots is sized once here and never resized afterwards, so the pointers taken below into
    // its elements stay valid for the store's lifetime.
    m_slots.resize(fields.size());
    m_values.reserve(fields.size());
    for (size_t i = 0; i < fields.size(); ++i)
    {
        const CProfileField& field = *fields[i];
        Slot& slot = m_slots[i];
        CJobSheet::Value value;
        value.name = field.Name();
        value.field = &field;
        // Only kInt uses the integer slot; every other kind, reals included, lives in the text
        // slot.
        if (field.kind == CProfileField::kInt)
        {
            slot.n = field.nDefault;
            value.pInt = &slot.n;
        }
        else
        {
            slot.text = field.TextDefault();
            value.pText = &slot.text;
        }
        m_values.push_back(value);
    }
}

int CProfileStore::Int(const CProfileField& field) const
{
    return SlotOf(field).n;
}

const std::wstring& CProfileStore::Text(const CProfileField& field) const
{
    return SlotOf(field).text;
}

void CProfileStore::Set(const CProfileField& field, int value)
{
    SlotOf(field).n = value;
}

void CProfileStore::Set(const CProfileField& field, const std::wstring& value)
{
    SlotOf(field).text = value;
}

const CProfileStore::Slot& CProfileStore::SlotOf(const CProfileField& field) const
{
    // m_values[i] and m_slots[i] share an index, so the value whose field pointer matches gives
    // the slot; a same-named field of another schema does not match.
    for (size_t i = 0; i < m_values.size(); ++i)
        if (m_values[i].field == &field)
            return m_slots[i];
    throw std::logic_error("not a parameter of this profile");
}

CProfileStore::Slot& CProfileStore::SlotOf(const CProfileField& field)
{
    // The non-const overload reuses the const lookup; removing const is sound here because the
    // slot belongs to this non-const store.
    return const_cast<Slot&>(static_cast<const CProfileStore&>(*this).SlotOf(field));
}
