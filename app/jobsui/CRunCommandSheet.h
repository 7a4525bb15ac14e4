#pragma once
#include <jobs/CJobSheet.h>

#include <functional>

class CRunCommandDlg;
class wxWindow;

// The run-command job's parameters shown as CRunCommandDlg: the job's four
// values go into the dialog, and come back from it only on OK.
class CRunCommandSheet : public CJobSheet
{
public:
    // The dialog, shown, to a test in place of the user; it ends the dialog
    // with OK or Cancel.
    using Driver = std::function<void(CRunCommandDlg&)>;

    explicit CRunCommandSheet(wxWindow* parent = nullptr);

    void SetDriver(Driver driver) { m_driver = std::move(driver); }

    BOOL DoUI(const std::wstring& caption, const std::vector<Value>& values) override;

private:
    int Show(CRunCommandDlg& dialog) const;

    wxWindow* m_pParent;
    Driver m_driver;
};
