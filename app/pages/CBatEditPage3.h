#pragma once
#include <pages/CTextPageRules.h>
#include <kit/CQEXPropertyPage.h>

class CColorComboEx;
class wxCheckListBox;

// "文本参数": the properties of the text the sheet-information commands
// write, and which of them "修改文本" changes. Those options matter only
// for that mode, which the information page of the same sheet holds: the
// page reads it whenever it becomes active.
class CBatEditPage3 : public CQEXPropertyPage
{
public:
    enum
    {
        IDD = CTextPageRules::IDD
    };

    CBatEditPage3();

    // The handling mode: the field on the information page that holds it.
    void SetTextTypeSource(const CQEXPropertyPage* page, const CProfileField* field);

    BOOL OnSetActive() override;
    BOOL OnApply() override;

protected:
    void BuildPage(wxWindow* page) override;
    void OnInitDialog() override;
    void ShowMessage(const wxString& message, const wxString& caption) override;

private:
    void BuildText(wxWindow* page, wxSizer* sizer);
    void BuildOptions(wxWindow* page, wxSizer* sizer);
    void BuildStyle(wxWindow* page, wxSizer* sizer);

    const CQEXPropertyPage* m_pModePage = nullptr;
    const CProfileField* m_pModeField = nullptr;
    wxCheckListBox* m_pOptions = nullptr;
    CColorComboEx* m_pColor = nullptr;
};
