#pragma once
#include <pages/CXrefPageRules.h>
#include <kit/CQEXPropertyPage.h>

// The external reference job's first page, "外部参照": which external
// references are treated and what is done to them. Its fields are the
// job's profile's; the two rules are list indexes while it is shown.
class CBatEditRefPage1 : public CQEXPropertyPage
{
public:
    enum
    {
        IDD = CXrefPageRules::IDD
    };

    CBatEditRefPage1();

protected:
    void BuildPage(wxWindow* page) override;
    void OnInitDialog() override;
    void ShowMessage(const wxString& message, const wxString& caption) override;

private:
    void BuildSearch(wxWindow* page, wxSizer* sizer);
    void BuildOperation(wxWindow* page, wxSizer* sizer);
    void OnChoose();
};
