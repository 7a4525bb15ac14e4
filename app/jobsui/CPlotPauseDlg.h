#pragma once
#include <kit/CIconDialog.h>

// The plot run's pause: OK continues plotting, Cancel asks to stop it.
class CPlotPauseDlg : public CIconDialog
{
public:
    CPlotPauseDlg() = default;
    ~CPlotPauseDlg() override = default;

    bool Create(wxWindow* parent);
};
