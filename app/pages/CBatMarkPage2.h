#pragma once
#include <pages/CMarkPageRules.h>
#include <kit/CQEXPropertyPage.h>

// "签名栏目": the frame corner the signatures are placed from, their
// height, and the centre and angle of each of the three.
class CBatMarkPage2 : public CQEXPropertyPage
{
public:
    enum
    {
        IDD = CMarkPageRules::IDD_PLACE
    };

    CBatMarkPage2();

protected:
    void BuildPage(wxWindow* page) override;
    void OnInitDialog() override;
};
