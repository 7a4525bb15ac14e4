#pragma once
#include <pages/CMarkPageRules.h>
#include <kit/CQEXPropertyPage.h>

class CColorComboEx;

// "签名设置": the layer and colour of the signature references, whether the
// signature blocks' entities take the colour by block, and what earlier
// runs left is cleared before signing.
class CBatMarkPage4 : public CQEXPropertyPage
{
public:
    enum
    {
        IDD = CMarkPageRules::IDD_SETTINGS
    };

    CBatMarkPage4();

    BOOL OnApply() override;

protected:
    void BuildPage(wxWindow* page) override;
    void OnInitDialog() override;
    void ShowMessage(const wxString& message, const wxString& caption) override;

private:
    wxSizer* NoteGroup(wxWindow* page, const wxString& title, const wxString& note, wxWindow*& box);

    CColorComboEx* m_pColor = nullptr;
};
