#pragma once
#include <base/BaseTypes.h>
#include <kit/CQEXPropertyPage.h>

#include <string>

class wxTextCtrl;

// "名称": the name and description of the user command being edited. A
// command's texts are not the profile's, so they are kept whole here rather
// than cut to a profile text's length by the page's data exchange.
class CDefCmdPage1 : public CQEXPropertyPage
{
public:
    enum
    {
        IDC_NAME = 1002,
        IDC_DESCRIPTION = 1003,
    };

    CDefCmdPage1();
    ~CDefCmdPage1() override = default;

    BOOL OnKillActive() override;
    BOOL OnApply() override;

    // Set by the dialog when editing: a command keeps its name.
    int m_nReadOnly = 0;
    wxTextCtrl* m_pNameEdit = nullptr;
    std::wstring m_strName;
    std::wstring m_strDescription;

protected:
    void BuildPage(wxWindow* page) override;
    void OnInitDialog() override;

private:
    // The edits into the members; FALSE after saying why they cannot be
    // kept, or why there must be a name when needName.
    BOOL TakeTexts(bool needName);

    CPageRules m_apply;
};
