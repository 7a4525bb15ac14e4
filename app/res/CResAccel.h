#pragma once
#include <base/BaseTypes.h>

#include <span>

// The program's accelerator tables: each key (in wxWidgets' key text,
// "Ctrl+P") and the system command it gives.
class CResAccel
{
public:
    struct Entry
    {
        UINT id;
        const wchar_t* key;
    };

    // The keys of table id (128, the main window's); empty when there is none.
    static std::span<const Entry> Entries(UINT id);
    // The key of command in table id; null when it has none.
    static const wchar_t* KeyOf(UINT id, UINT command);
};
