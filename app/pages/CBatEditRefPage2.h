#pragma once
#include <pages/CRefChangePageRules.h>
#include <kit/CQEXPropertyPage.h>

// "引用修改": whether and how the references of the treated blocks are
// moved, scaled and rotated. The external reference and block replacement
// sheets both show it; its fields are the block of values their profiles
// share. The block replacement sheet names its tab "块引用", which it
// reads from the start.
class CBatEditRefPage2 : public CQEXPropertyPage
{
public:
    enum
    {
        IDD = CRefChangePageRules::IDD
    };

    explicit CBatEditRefPage2(bool blockCaption = false);

protected:
    void BuildPage(wxWindow* page) override;
    void OnInitDialog() override;
    void ShowMessage(const wxString& message, const wxString& caption) override;

private:
    void BuildGroup(wxWindow* page, wxSizer* sizer, const CRefChangePageRules::Group& group);
    void BuildValues(wxWindow* box, wxSizer* sizer, const CRefChangePageRules::Group& group);
    void BuildRotation(wxWindow* box, wxSizer* sizer);
};
