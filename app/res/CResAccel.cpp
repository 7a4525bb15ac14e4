#include <res/CResAccel.h>

namespace
{
// Plot and replace text by key; F11 starts a host anew, Shift+F11 quits the
// one in use first.
const CResAccel::Entry g_accel128[] = {
    {32786, L"Ctrl+P"},
    {32798, L"Ctrl+R"},
    {32843, L"F11"},
    {32842, L"Shift+F11"},
};
}

std::span<const CResAccel::Entry> CResAccel::Entries(UINT id)
{
    return id == 128 ? std::span<const Entry>(g_accel128) : std::span<const Entry>();
}

const wchar_t* CResAccel::KeyOf(UINT id, UINT command)
{
    for (const Entry& entry : Entries(id))
        if (entry.id == command)
            return entry.key;
    return nullptr;
}
