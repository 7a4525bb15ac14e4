#pragma once
#include <pages/CBlockReplacePageRules.h>
#include <kit/CQEXPropertyPage.h>

// The block replacement job's first page, "图块替换": the blocks looked
// for, how their attributes follow and where the new block comes from. Its
// fields are the job's profile's; the name rule is a list index while it
// is shown.
class CBatEditBlockPage1 : public CQEXPropertyPage
{
public:
    enum
    {
        IDD = CBlockReplacePageRules::IDD
    };

    CBatEditBlockPage1();

protected:
    void BuildPage(wxWindow* page) override;
    void OnInitDialog() override;
    void ShowMessage(const wxString& message, const wxString& caption) override;

private:
    void BuildSearch(wxWindow* page, wxSizer* sizer);
    void BuildSource(wxWindow* page, wxSizer* sizer);
    void ShowExplanation();
    void OnChoose();
};
