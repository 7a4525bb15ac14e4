#pragma once
#include <ui/CPageControls.h>

class wxWindow;

// The controls of a dialog as its enabling rules reach them: any window
// inside it with the id.
class CDialogControls : public CPageControls
{
public:
    explicit CDialogControls(wxWindow& dialog) : m_dialog(dialog) {}

    void EnableControl(int id, bool enable) override;
    void ShowControl(int id, bool show) override;
    void SetControlWritable(int id, bool writable) override;

private:
    wxWindow& m_dialog;
};
