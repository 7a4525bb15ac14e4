#pragma once
#include <jobs/CJobSheet.h>

#include <functional>
#include <string>

class CDefCmdDlg;
class wxWindow;

// The user script job's parameter step: the user's commands from the store
// Runvale.dat in the data folder, shown in "用户定制命令". "执行" keeps the
// commands as the dialog left them and hands the chosen command's body back
// as the value "Body"; "关闭" keeps nothing. Nothing is sent to a host here.
class CDefCmdSheet : public CJobSheet
{
public:
    // The dialog, shown, to a test in place of the user; it ends the dialog.
    using Driver = std::function<void(CDefCmdDlg&)>;

    explicit CDefCmdSheet(wxWindow* parent = nullptr) : m_pParent(parent) {}
    ~CDefCmdSheet() override = default;

    void SetDriver(Driver driver) { m_driver = std::move(driver); }

    BOOL DoUI(const std::wstring& caption, const std::vector<Value>& values) override;

private:
    int Show(CDefCmdDlg& dialog) const;
    // A store that could not be read is moved aside first, so that saving
    // the dialog's commands cannot destroy the ones it holds.
    void Keep(const std::wstring& path, bool unreadable, const CDefCmdDlg& dialog) const;
    void ShowError(const std::wstring& text) const;

    wxWindow* m_pParent;
    Driver m_driver;
};
