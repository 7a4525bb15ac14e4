#pragma once
#include <framework/CMOTCmdBase.h>

// QUT_WJYLBC: zooms the drawing to its extents, so that the view the
// preview-save job saves shows the whole drawing. No parameters, no results.
class CBatView : public CMOTCmdBase
{
public:
    CBatView() = default;
    ~CBatView() override = default;

    // Always 1, whatever the zoom made of the drawing.
    int DoCommand();
};
