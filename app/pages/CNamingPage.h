#pragma once
#include <pages/CNamingPageRules.h>
#include <kit/CQEXPropertyPage.h>

// The page that names the files of the split, export or plot job; the three
// pages differ in their texts, the export page's file type and the plot
// page's switch to files.
class CNamingPage : public CQEXPropertyPage
{
public:
    explicit CNamingPage(CNamingPageRules::Kind kind);

    CNamingPageRules::Kind GetKind() const { return m_kind; }

protected:
    void BuildPage(wxWindow* page) override;
    void OnInitDialog() override;
    void ShowMessage(const wxString& message, const wxString& caption) override;

private:
    void BuildToFile(wxWindow* page, wxSizer* sizer);
    void BuildFileType(wxWindow* page, wxSizer* sizer);
    void BuildNaming(wxWindow* page, wxSizer* sizer);
    void BuildHint(wxWindow* page, wxSizer* sizer);
    void OnBrowse();

    CNamingPageRules::Kind m_kind;
};
