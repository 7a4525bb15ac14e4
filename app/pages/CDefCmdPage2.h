#pragma once
#include <base/BaseTypes.h>
#include <kit/CQEXPropertyPage.h>

#include <string>

// "脚本": the AutoLISP statements of the user command being edited, kept
// whole (a body is no profile text), lines ending LF.
class CDefCmdPage2 : public CQEXPropertyPage
{
public:
    enum
    {
        IDC_BODY = 1004,
    };

    CDefCmdPage2();
    ~CDefCmdPage2() override = default;

    BOOL OnKillActive() override;
    BOOL OnApply() override;

    std::wstring m_strBody;

protected:
    void BuildPage(wxWindow* page) override;
    void OnInitDialog() override;

private:
    // The edit into the member; FALSE after naming a character the store
    // and the script cannot hold.
    BOOL TakeBody();
};
