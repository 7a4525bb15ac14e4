#pragma once
#include <framework/BatFrameBase.h>

// QUT_TJTFGS: counts the sheets of the open drawing, the frames the frame
// parameter block finds on the layouts it walks, and leaves the count in
// PageIndex for the sheet count job. The drawing is not changed.
class CBatTotal : public BatFrameBase
{
public:
    CBatTotal();
    // Writes PageIndex, so that the job reads this drawing's count.
    ~CBatTotal() override;

    // false only when the drawing's layouts cannot be listed.
    bool DoCommand();

    int PageIndex = 0;
};
