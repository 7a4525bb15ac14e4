#pragma once
#include <pages/CFramePageRules.h>
#include <kit/CQEXPropertyPage.h>

class CColorComboEx;
class wxSizer;

// What the frame recognition page and the plot range page share: the frame
// controls with their rules, the colour combo, the layout filter and frame
// order dialogs, the paste of a picked frame and the configuration file.
// The plot range page adds the plot area, and its frame controls count
// only when it plots a window per frame.
class CFramePageBase : public CQEXPropertyPage
{
public:
    ~CFramePageBase() override = default;

    // Whether the page's window was ever made (an add-in asks).
    BOOL m_bInitialized = FALSE;

    BOOL OnKillActive() override;
    BOOL OnApply() override;

    // The page's colour combo while its window exists.
    CColorComboEx* GetColorCombo() const;

    // The buttons, as their handlers run them.
    void OnLayoutFilterRule();
    void OnFrameOrder();
    void OnPasteFrameInfo();
    void OnFrameConfig();

protected:
    CFramePageBase(const wxString& title, bool plotArea);

    void BuildPage(wxWindow* page) override;
    void OnInitDialog() override;
    void ShowMessage(const wxString& message, const wxString& caption) override;
    bool CorrectValues() override;
    void OnValuesShown() override;
    // Whether OK goes on with a block or reference frame found without its
    // size.
    virtual bool AskForSize();

private:
    const CFramePageRules::Buttons& Buttons() const;
    void BuildSpaces(wxWindow* page, wxSizer* sizer);
    void BuildArea(wxWindow* page, wxSizer* sizer);
    void BuildType(wxWindow* page, wxSizer* sizer);
    void BuildFilter(wxWindow* page, wxSizer* sizer);
    void BuildOffsets(wxWindow* page, wxSizer* sizer);
    void BuildButtons(wxWindow* page, wxSizer* sizer);
    void BindHandlers(wxWindow* page);
    // The controls and the colour combo into the values.
    void TakeControls();
    void TakeColor();

    bool m_bPlotArea;
};
