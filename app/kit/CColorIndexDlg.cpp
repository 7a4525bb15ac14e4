/*
 * Builds and runs the colour index dialog: two palette pictures, rows of standard and grey
 * swatches, by-layer and by-block buttons, and an edit whose text is the one choice. Every button
 * and palette click writes an index into the edit. The edit's change event updates the preview,
 * and OK reads the edit again, storing the index in m_nColor and ending the dialog only when
 * ReadIndex finds 0 to 256. ChooseColor wraps all this for callers, passing the index in and out.
 */
#include <kit/CColorIndexDlg.h>

#include <ui/CAciPalette.h>
#include <ui/CColorSwatch.h>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace
{
const wxSize kFixedSwatch(18, 18);
const wxSize kPreview(44, 22);
}

CColorIndexDlg::CColorIndexDlg(wxWindow* parent) : m_pParent(parent)
{
}

bool CColorIndexDlg::Create()
{
    if (!CreateIconDialog(m_pParent, wxS("选择颜色")))
        return false;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const wxSize picture(CColorSwatch::Width, CColorSwatch::Height);
    // Both palettes share one picture size; their ids send clicks to OnPaletteEven and
    // OnPaletteOdd.
    m_pUpper = new CColorSwatch(this, IDC_PALETTE_EVEN, picture, wxBORDER_NONE);
    m_pLower = new CColorSwatch(this, IDC_PALETTE_ODD, picture, wxBORDER_NONE);
    sizer->Add(m_pUpper, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    sizer->Add(m_pLower, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    sizer->Add(MakeFixedRow(), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    sizer->Add(MakeEditRow(), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(MakeOkCancel(), 1);
    auto* help = new wxButton(this, IDC_HELP_BUTTON, wxS("帮助(&H)"));
    help->Hide();
    buttons->Add(help, 0, wxLEFT, 6);
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(sizer);

    Bind(wxEVT_INIT_DIALOG, &CColorIndexDlg::OnInitDialog, this);
    Bind(wxEVT_BUTTON, &CColorIndexDlg::OnByBlock, this, IDC_BYBLOCK);
    Bind(wxEVT_BUTTON, &CColorIndexDlg::OnByLayer, this, IDC_BYLAYER);
    // One handler covers every id from the first standard swatch to the last grey one, so those
    // ids must run on without a gap, standard before grey.
    Bind(wxEVT_BUTTON, &CColorIndexDlg::OnFixedColor, this, IDC_STANDARD_FIRST, IDC_GREY_LAST);
    Bind(wxEVT_BUTTON, &CColorIndexDlg::OnPaletteEven, this, IDC_PALETTE_EVEN);
    Bind(wxEVT_BUTTON, &CColorIndexDlg::OnPaletteOdd, this, IDC_PALETTE_ODD);
    Bind(wxEVT_TEXT, &CColorIndexDlg::OnChangeColorEdit, this, IDC_COLOR_EDIT);
    // OK is bound here so that the edit is checked before the dialog ends.
    Bind(wxEVT_BUTTON, &CColorIndexDlg::OnOK, this, wxID_OK);
    return true;
}

wxSizer* CColorIndexDlg::MakeFixedRow()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    const struct
    {
        const wchar_t* title;
        int first, last;
    } groups[] = {{L"标准颜色", IDC_STANDARD_FIRST, IDC_STANDARD_LAST}, {L"灰度", IDC_GREY_FIRST, IDC_GREY_LAST}};
    for (const auto& group : groups)
    {
        auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, group.title);
        // Each swatch's id is its place in the range; FixedIndex turns it back into an index.
        for (int id = group.first; id <= group.last; ++id)
            box->Add(new CColorSwatch(box->GetStaticBox(), id, kFixedSwatch), 0, wxALL, 3);
        row->Add(box, 0, wxRIGHT, 8);
    }
    return row;
}

wxSizer* CColorIndexDlg::MakeEditRow()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* logical = new wxStaticBoxSizer(wxHORIZONTAL, this, wxS("逻辑颜色"));
    logical->Add(new wxButton(logical->GetStaticBox(), IDC_BYLAYER, wxS("随层(&L)")), 0, wxALL, 3);
    logical->Add(new wxButton(logical->GetStaticBox(), IDC_BYBLOCK, wxS("随块(&B)")), 0, wxALL, 3);
    row->Add(logical, 0, wxRIGHT, 12);
    row->Add(new wxStaticText(this, wxID_ANY, wxS("颜色(&C):")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_pEdit = new wxTextCtrl(this, IDC_COLOR_EDIT);
    row->Add(m_pEdit, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_pPreview = new CColorSwatch(this, IDC_PREVIEW, kPreview);
    row->Add(m_pPreview, 0, wxALIGN_CENTER_VERTICAL);
    return row;
}

bool CColorIndexDlg::ChooseColor(int& color)
{
    CColorIndexDlg dialog(nullptr);
    dialog.m_nColor = color;
    // A failed Create or a Cancel leaves color unchanged.
    if (!dialog.Create() || dialog.ShowModal() != wxID_OK)
        return false;
    color = dialog.m_nColor;
    return true;
}

CColorIndexDlg::TextKind CColorIndexDlg::ReadIndex(const wxString& text, int& index)
{
    // wxString(text) makes a copy because Trim works in place, and blanks around the number are
    // ignored.
    const wxString whole = wxString(text).Trim(true).Trim(false);
    size_t at = 0;
    // A lone sign is not a number; "-0" and "+0" read as 0.
    if (!whole.empty() && (whole[0] == '-' || whole[0] == '+'))
        at = 1;
    if (at == whole.size())
        return NotANumber;
    // Any run of digits is a number; only its size decides whether it is a
    // colour, so a long one never overflows.
    long value = 0;
    for (; at < whole.size(); ++at)
    {
        const wxUniChar digit = whole[at];
        if (digit < '0' || digit > '9')
            return NotANumber;
        // Clamped at 100000, well past 256, so "99999999999" still reads as NoSuchColor.
        value = std::min(value * 10 + (digit - '0'), 100000L);
    }
    // A minus on anything but zero is no colour, e.g. "-3".
    if (whole[0] == '-' && value != 0)
        return NoSuchColor;
    if (value > 256)
        return NoSuchColor;
    index = static_cast<int>(value);
    return ColorIndex;
}

COLORREF CColorIndexDlg::ColorOfIndex(int index)
{
    return CAciPalette::ColorOfIndex(index);
}

CColorSwatch* CColorIndexDlg::GetSwatch(int id) const
{
    return dynamic_cast<CColorSwatch*>(FindWindow(id));
}

int CColorIndexDlg::FixedIndex(int id)
{
    // Standard swatches count from index 1 and greys from 250: the third standard id gives 3, the
    // second grey 251.
    return id <= IDC_STANDARD_LAST ? id - IDC_STANDARD_FIRST + 1 : id - IDC_GREY_FIRST + 250;
}

void CColorIndexDlg::OnInitDialog(wxInitDialogEvent&)
{
    // The fixed swatches take their colours from the palette table here.
    for (int id = IDC_STANDARD_FIRST; id <= IDC_GREY_LAST; ++id)
        GetSwatch(id)->SetColor(ColorOfIndex(FixedIndex(id)));
    m_pUpper->SetBitmapMode(CColorSwatch::IDB_COLOR_BITMAP1);
    m_pLower->SetBitmapMode(CColorSwatch::IDB_COLOR_BITMAP2);
    // The edit's change shows the preview, from the palette table, so it is
    // there as soon as the dialog is.
    m_pEdit->SetValue(wxString::Format(wxS("%d"), m_nColor));
}

void CColorIndexDlg::ShowIndex(int index)
{
    // Writing the edit fires its change event, which redraws the preview, so every choice passes
    // through the edit.
    m_pEdit->SetValue(wxString::Format(wxS("%d"), index));
}

void CColorIndexDlg::OnByBlock(wxCommandEvent&)
{
    ShowIndex(0);
}

void CColorIndexDlg::OnByLayer(wxCommandEvent&)
{
    ShowIndex(256);
}

void CColorIndexDlg::OnFixedColor(wxCommandEvent& event)
{
    ShowIndex(FixedIndex(event.GetId()));
}

void CColorIndexDlg::OnPaletteEven(wxCommandEvent&)
{
    OnPalette(m_pUpper);
}

void CColorIndexDlg::OnPaletteOdd(wxCommandEvent&)
{
    OnPalette(m_pLower);
}

void CColorIndexDlg::OnPalette(CColorSwatch* palette)
{
    int column = 0;
    int row = 0;
    COLORREF color = 0;
    // A click outside the picture's cells does nothing.
    if (!palette->HitTestColor(palette->GetClickPoint(), column, row, color))
        return;
    // Which picture was clicked decides the table IndexAtCell reads.
    const CColorSwatch::Picture picture =
        palette == m_pUpper ? CColorSwatch::IDB_COLOR_BITMAP1 : CColorSwatch::IDB_COLOR_BITMAP2;
    ShowIndex(CColorSwatch::IndexAtCell(picture, column, row));
}

// While the user types, a number that is no colour only blanks the preview:
// a message at every keystroke would stop the typing of "25" on its way to
// "250", and OK refuses what is left.
void CColorIndexDlg::OnChangeColorEdit(wxCommandEvent&)
{
    int index = 0;
    if (ReadIndex(m_pEdit->GetValue(), index) == ColorIndex)
        m_pPreview->SetColor(ColorOfIndex(index));
    else
        m_pPreview->ClearColor();
}

void CColorIndexDlg::OnOK(wxCommandEvent&)
{
    int index = 0;
    switch (ReadIndex(m_pEdit->GetValue(), index))
    {
    case ColorIndex:
        m_nColor = index;
        EndWith(wxID_OK);
        return;
    case NoSuchColor:
        ShowRefusal(wxS("不存在的颜色值，取值范围为0～256！"), wxS("颜色值不存在"));
        break;
    case NotANumber:
        ShowMessage(wxS("请输入一个整数。"));
        break;
    }
    // After a refusal the dialog stays open and the edit gets focus with its text selected, so
    // typing replaces it.
    m_pEdit->SetFocus();
    m_pEdit->SelectAll();
}
