#pragma once
#include <ui/CPageControls.h>

class wxWindow;

// The controls of a dialog or page as its enabling rules reach them: any
// window inside it with the id, never the dialog itself, whose own id may be
// the one a rule names.
class CDialogControls : public CPageControls
{
public:
    explicit CDialogControls(wxWindow& dialog) : m_dialog(dialog) {}

    void EnableControl(int id, bool enable) override;
    void ShowControl(int id, bool show) override;
    void SetControlWritable(int id, bool writable) override;

private:
    wxWindow* Find(int id) const;

    wxWindow& m_dialog;
};
