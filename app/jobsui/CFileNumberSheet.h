#pragma once
#include <jobs/CJobSheet.h>

#include <functional>

class CFileNumberDlg;
class wxWindow;

// The numbering job's sheet: its values by their profile names shown in the
// numbering dialog, and on OK the user's values back. "Sample", the first
// listed file's name, goes in for the preview and never comes back.
class CFileNumberSheet : public CJobSheet
{
public:
    // The dialog, open and shown, to a test in place of the user; it ends
    // the dialog with OK or Cancel.
    using Driver = std::function<void(CFileNumberDlg&)>;

    explicit CFileNumberSheet(wxWindow* parent = nullptr) : m_pParent(parent) {}
    ~CFileNumberSheet() override = default;

    void SetDriver(Driver driver) { m_driver = std::move(driver); }

    // The dialog has its own title, which is the job's caption.
    BOOL DoUI(const std::wstring& caption, const std::vector<Value>& values) override;

private:
    int Show(CFileNumberDlg& dialog) const;
    static void ToDialog(const Value& value, CFileNumberDlg& dialog);
    static void FromDialog(const Value& value, const CFileNumberDlg& dialog);

    wxWindow* m_pParent;
    Driver m_driver;
};
