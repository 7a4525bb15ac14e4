#pragma once
#include <pages/CFramePageBase.h>

// "图框信息": how the title-block frames of a drawing are found and in
// which order they are taken. Every job that works frame by frame puts it
// first in its sheet; its fields are the frame parameter block of the
// job's profile.
class CBatExportPage1 : public CFramePageBase
{
public:
    enum
    {
        IDD = CFramePageRules::IDD_FRAME
    };

    CBatExportPage1();
};
