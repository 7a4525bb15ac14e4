#pragma once
#include <base/BaseTypes.h>

#include <cstddef>

class wxMenu;

// The program's menus (rv_res) as wx menus: each command under its wx id
// (CCommandIds), with its prompt's hint as its help text; an item that
// takes a check mark is a check item. The caller owns what it is given.
class CResMenuLoader
{
public:
    // The index'th pop-up of menu id; null when there is none.
    static wxMenu* LoadPopup(UINT id, size_t index);
};
