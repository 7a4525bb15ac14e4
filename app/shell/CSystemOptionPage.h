#pragma once
#include <kit/CQEXPropertyPage.h>
#include <shell/CSystemOptionRules.h>

class wxSizer;

// What the five pages of "系统参数设置" share: each lays out and exchanges
// the options the table gives its page, in the table's order, and holds
// their values from before the sheet shows until after it closes.
class CSystemOptionPage : public CQEXPropertyPage
{
public:
    explicit CSystemOptionPage(int page);

    int GetPageNumber() const { return m_nPage; }
    // The page's options from the store, and back after OK.
    virtual void ReadOptions(const CSystemParam& param);
    virtual void WriteOptions(const CSystemParam& param) const;

protected:
    void BuildPage(wxWindow* page) override;
    // After the table's controls, before the page is laid out.
    virtual void BuildMore(wxWindow* /*page*/, wxSizer* /*sizer*/) {}
    // A Yes/No question with the question icon; true for Yes.
    bool Ask(const wxString& question, const wxString& caption);

private:
    void BuildOption(wxWindow* page, wxSizer* sizer, const CSystemOptionRules::Option& option);

    int m_nPage;
};
