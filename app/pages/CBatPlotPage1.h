#pragma once
#include <pages/CFramePageBase.h>

// "打印范围": which layouts are plotted and what area of each; plotting a
// window per frame finds the frames as the frame recognition page does.
class CBatPlotPage1 : public CFramePageBase
{
public:
    enum
    {
        IDD = CFramePageRules::IDD_PLOT
    };

    CBatPlotPage1();
};
