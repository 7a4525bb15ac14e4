#pragma once
#include <shell/CSystemOptionPage.h>

#include <array>

class wxMouseEvent;

// "颜色": the ten colours of the information bar, the list and the menu
// tips, one picker each. A double click on the page offers to restore them;
// the store sees them only when the sheet closes with OK.
class CSystemOptionPage5 : public CSystemOptionPage
{
public:
    enum
    {
        IDD = 15008
    };

    CSystemOptionPage5();

    void ReadOptions(const CSystemParam& param) override;
    void WriteOptions(const CSystemParam& param) const override;
    BOOL OnApply() override;

    // Asks, and on Yes shows the restore colours.
    void OnRestoreColors();

    // In the table's order: InfoBarBkColor first, MenuTipTxColor last.
    std::array<COLORREF, CSystemOptionRules::ColorCount> m_crColors{};

protected:
    void BuildMore(wxWindow* page, wxSizer* sizer) override;
    void OnInitDialog() override;

private:
    void ShowColors();
    void OnDoubleClick(wxMouseEvent& event);
};
