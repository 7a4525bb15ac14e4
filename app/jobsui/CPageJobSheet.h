#pragma once
#include <jobs/CJobSheet.h>

#include <functional>
#include <vector>

class CDataExchange;
class CQEXPropertyPage;
class CUIPropertySheet;
class wxWindow;

// A job's parameter sheet shown as a CUIPropertySheet of pages whose
// controls are bound to the fields of the job's profile. The job's values
// go into every page that edits their field before the sheet is shown; on
// OK each comes back from the first page that was shown and edits it, so a
// page never shown hands back the job's values untouched. Cancel leaves
// them all as they were.
class CPageJobSheet : public CJobSheet
{
public:
    // The sheet, open and shown, to a test in place of the user; it ends
    // the sheet with OK or Cancel.
    using Driver = std::function<void(CUIPropertySheet&)>;

    // The pages, in tab order, are not owned.
    explicit CPageJobSheet(std::vector<CQEXPropertyPage*> pages, wxWindow* parent = nullptr);

    void SetDriver(Driver driver) { m_driver = std::move(driver); }

    BOOL DoUI(const std::wstring& caption, const std::vector<Value>& values) override;

    // A match rule among the values: the profile keeps its code, the list
    // shows its index.
    struct MatchRule
    {
        const CProfileField* field;
        BOOL textRules;
    };
    // DoUI with the rules turned into indexes for the pages and back into
    // codes after OK only, so Cancel leaves the job's codes untouched and a
    // code the list lacks comes back as 1, also from a page never shown.
    BOOL DoUI(const std::wstring& caption, const std::vector<Value>& values, const std::vector<MatchRule>& rules);

    // A value with a profile field into, or out of, the controls bound to
    // that field; a dialog bound the same way shares them.
    static void PutValue(CDataExchange& dx, const Value& value);
    static void TakeValue(const CDataExchange& dx, const Value& value);

private:
    int Show(CUIPropertySheet& sheet) const;

    std::vector<CQEXPropertyPage*> m_pages;
    wxWindow* m_pParent;
    Driver m_driver;
};
