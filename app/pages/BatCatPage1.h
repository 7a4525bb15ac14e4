#pragma once
#include <pages/CCatalogPageRules.h>
#include <kit/CQEXPropertyPage.h>

// "目录信息": where the sheet number, the sheet name and an additional text
// are found in each frame, and how the catalog is sorted, merged, numbered
// and put out. The page refuses nothing.
class BatCatPage1 : public CQEXPropertyPage
{
public:
    enum
    {
        IDD = CCatalogPageRules::IDD
    };

    BatCatPage1();

protected:
    void BuildPage(wxWindow* page) override;
    void OnInitDialog() override;

private:
    void BuildRegions(wxWindow* page, wxSizer* sizer);
    void BuildSettings(wxWindow* page, wxSizer* sizer);
};
