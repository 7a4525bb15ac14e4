#pragma once
#include <base/BaseTypes.h>

#include <span>

// The buttons of a tool-bar resource: the command id of each picture of its
// strip (CResPicture::TOOLBAR, 16 x 16 each), in order; a 0 stands for a
// separator, which has no picture.
class CResToolBar
{
public:
    // The button ids of tool bar id; empty when there is none.
    static std::span<const UINT> Buttons(UINT id);
};
