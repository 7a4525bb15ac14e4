#pragma once
#include <framework/BatOutputBase.h>

// QUT_CFTXWJ: writes what lies inside every frame's window to a new drawing
// of its own through the host's write-block; the drawing is not changed.
class CBatSplit : public BatOutputBase
{
public:
    CBatSplit();
    ~CBatSplit() override = default;

    // false only when the drawing's layouts cannot be listed.
    bool DoCommand();
    // The new drawing's name for the current PageIndex.
    std::wstring GetSplitFileName() const;
};
