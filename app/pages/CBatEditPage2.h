#pragma once
#include <pages/CFrameInfoPage.h>
#include <pages/CUserStringList.h>

// The sheet-information-by-symbols page, "图幅信息": the region, the
// template whose codes the plug-in expands per frame, how numbers are
// written and how the region's texts are handled. With the format
// "[用户定义，确定后输入]" every OK asks for the user's string list, also
// when the page was never shown; the list is kept here for the sheet to
// write once the whole sheet is confirmed.
class CBatEditPage2 : public CFrameInfoPage
{
public:
    enum
    {
        IDD = CFrameInfoPageRules::IDD_SYMBOL
    };

    CBatEditPage2();

    BOOL OnApply() override;
    bool TakesPartInOK() const override;

    // The list the last confirmed user string dialog gave.
    const CUserStringList& GetUserStrings() const { return m_userStrings; }

protected:
    void BuildPage(wxWindow* page) override;
    void OnInitDialog() override;

private:
    void BuildContent(wxWindow* page, wxSizer* sizer);
    void OnShowControlChars();
    // The user string dialog over the sheet; FALSE for its Cancel.
    BOOL AskUserStrings();

    CUserStringList m_userStrings;
};
