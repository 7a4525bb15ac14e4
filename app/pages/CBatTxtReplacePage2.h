#pragma once
#include <pages/CTextFilterPageRules.h>
#include <kit/CQEXPropertyPage.h>

// The text replacement job's second page, "文本过滤": the kinds of entity,
// the matching, the spaces and the filters. The colour is taken by its
// combo when the page is made and given back only when it is applied.
class CBatTxtReplacePage2 : public CQEXPropertyPage
{
public:
    enum
    {
        IDD = CTextFilterPageRules::IDD
    };

    CBatTxtReplacePage2();

protected:
    void BuildPage(wxWindow* page) override;
    void OnInitDialog() override;
    void ShowMessage(const wxString& message, const wxString& caption) override;

private:
    void BuildKinds(wxWindow* page, wxSizer* sizer);
    void BuildSpaces(wxWindow* page, wxSizer* sizer);
    void BuildFilters(wxWindow* page, wxSizer* sizer);
};
