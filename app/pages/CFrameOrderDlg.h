#pragma once
#include <kit/CIconDialog.h>

#include <array>

class wxBitmap;

// "图框排列顺序": the order several frames of one layout are taken in, as
// an item of the list and a picture of it.
class CFrameOrderDlg : public CIconDialog
{
public:
    enum
    {
        IDD = 164,
        IDC_ORDER = 1202,
        IDC_FIRST_PICTURE = 1203,   // 1203 to 1210, one per order
    };

    static const std::array<const wchar_t*, 8> kOrders;

    explicit CFrameOrderDlg(wxWindow* parent);
    bool Create();

    // The picture of an order: six frames numbered in the order it takes
    // them, with the path from the first to the last.
    static wxBitmap DrawOrder(int sortType);

    int FrameSortType = 0;

private:
    void BuildControls();
    void OnInitDialog(wxInitDialogEvent& event);
    // Shows the chosen order's picture alone.
    void ShowPicture();

    wxWindow* m_pParent;
};
