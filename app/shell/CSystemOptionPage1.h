#pragma once
#include <shell/CSystemOptionPage.h>

// "启动": how the AutoCAD platform is chosen, the release dialog's
// countdown, the tip of the day and the main window's state at start-up;
// "重置日积月累" starts the tips again at once, whatever becomes of the sheet.
class CSystemOptionPage1 : public CSystemOptionPage
{
public:
    enum
    {
        IDD = 15004
    };

    CSystemOptionPage1();

    // Asks, and on Yes writes TipIndex 1 to the store.
    void OnResetTips();

protected:
    void BuildMore(wxWindow* page, wxSizer* sizer) override;
};
