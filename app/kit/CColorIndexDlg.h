#pragma once
#include <base/BaseTypes.h>
#include <kit/CIconDialog.h>
#include <ui/CColorRef.h>

class CColorSwatch;
class wxTextCtrl;
class wxSizer;

// "选择颜色": picks one colour index from 0 to 256 from the standard
// colours, the greys, by layer or by block, the two palette pictures or
// the number typed, with a preview of its colour. Behind every colour
// combo's "自定义".
class CColorIndexDlg : public CIconDialog
{
public:
    enum
    {
        IDD = 129,
        IDC_HELP_BUTTON = 1000,
        IDC_STANDARD_FIRST = 1002,   // indexes 1 to 9
        IDC_STANDARD_LAST = 1010,
        IDC_GREY_FIRST = 1011,       // indexes 250 to 255
        IDC_GREY_LAST = 1016,
        IDC_BYLAYER = 1019,
        IDC_BYBLOCK = 1020,
        IDC_COLOR_EDIT = 1022,
        IDC_PREVIEW = 1023,
        IDC_PALETTE_EVEN = 1025,
        IDC_PALETTE_ODD = 1026,
    };

    // What the edit holds.
    enum TextKind
    {
        NotANumber,
        NoSuchColor,
        ColorIndex,
    };

    explicit CColorIndexDlg(wxWindow* parent);
    ~CColorIndexDlg() override = default;

    bool Create();

    // The dialog as the colour combos open it: starting from color, true
    // with the chosen one on OK.
    static bool ChooseColor(int& color);

    // A whole number, blanks around it allowed, read into index when it
    // is one.
    static TextKind ReadIndex(const wxString& text, int& index);
    static COLORREF ColorOfIndex(int index);

    void OnInitDialog(wxInitDialogEvent& event);
    void OnByBlock(wxCommandEvent& event);
    void OnByLayer(wxCommandEvent& event);
    void OnFixedColor(wxCommandEvent& event);
    void OnPaletteEven(wxCommandEvent& event);
    void OnPaletteOdd(wxCommandEvent& event);
    void OnChangeColorEdit(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    CColorSwatch* GetSwatch(int id) const;

    // The chosen index: set before the dialog is shown, read after OK.
    int m_nColor = 0;

private:
    static int FixedIndex(int id);
    wxSizer* MakeFixedRow();
    wxSizer* MakeEditRow();
    void OnPalette(CColorSwatch* palette);
    void ShowIndex(int index);

    wxWindow* m_pParent;
    CColorSwatch* m_pUpper = nullptr;
    CColorSwatch* m_pLower = nullptr;
    CColorSwatch* m_pPreview = nullptr;
    wxTextCtrl* m_pEdit = nullptr;
};
