#pragma once
#include <base/BaseTypes.h>

#include <wx/bmpcbox.h>

#include <vector>

// The combo in which a page chooses a colour index (0 by block, 1 to 255,
// 256 by layer): the nine standard colours with their swatches, one item
// for a colour from 8 to 255 when it is chosen, and "自定义" last, which
// opens the colour dialog.
class CColorComboEx : public wxBitmapComboBox
{
public:
    static constexpr int StandardItems = 10;

    CColorComboEx(wxWindow* parent, wxWindowID id);

    // Fills the standard items and selects color; an index outside 0 to
    // 256 selects "随块" (0) and gives FALSE.
    BOOL Init(int color);
    // Selects color, replacing the custom item; outside 0 to 256 FALSE and
    // nothing changes.
    BOOL SetColor(int color);
    int GetColor() const { return m_nColor; }
    // The colour index item holds, -1 for "自定义".
    int GetItemColor(int item) const;

private:
    static wxBitmap Swatch(int color);
    void OnSelChange(wxCommandEvent& event);

    int m_nColor = 0;
    std::vector<int> m_itemColors;
};
