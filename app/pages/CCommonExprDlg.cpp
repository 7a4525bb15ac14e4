/*
 * Shows the example formulas in a dialog. Create builds the controls, fills the name list from the
 * example table, selects the first row and shows it, then binds the list and the help button. Each
 * selection change copies the chosen example's formula and description into two read-only boxes
 * and records its index in m_nSelection, which GetExample reads. Both boxes get their minimum size
 * once, from every example, so the longest one fits.
 */
#include <pages/CCommonExprDlg.h>

#include <pages/CExpressionHelp.h>

#include <wx/arrstr.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

CCommonExprDlg::CCommonExprDlg(wxWindow* parent) : m_pParent(parent)
{
}

bool CCommonExprDlg::Create()
{
    // When the window cannot be created, this returns false before building any controls.
    if (!CreateIconDialog(m_pParent, wxS("常用表达式"), ProgramIcon, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER))
        return false;
    BuildControls();
    for (const CCommonExprExamples::Example& example : CCommonExprExamples::kExamples)
        m_pNames->Append(example.name);
    // Selecting a row from code raises no list event, so OnSelchangeExpr is called directly. It
    // fills the boxes and moves m_nSelection from -1 to 0.
    m_pNames->SetSelection(0);
    OnSelchangeExpr();
    Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelchangeExpr(); }, IDC_NAMES);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CExpressionHelp::Open(this); }, IDC_HELP);
    return true;
}

// A text box wide enough for about sixty characters and the longest run of
// an example without a blank, and tall enough for the longest example
// wrapped at that width, so no example shows only in part.
wxSize CCommonExprDlg::TextSizeFor(wxWindow* edit, const wchar_t* CCommonExprExamples::Example::*text)
{
    // Wrapping breaks only at blanks, and an expression has few.
    int width = edit->GetTextExtent(wxString(wxS('0'), 60)).x;
    // Any blank-free run wider than sixty zeros widens the box, for example a long function call
    // with no spaces.
    for (const CCommonExprExamples::Example& example : CCommonExprExamples::kExamples)
        for (const wxString& run : wxSplit(example.*text, ' '))
            width = std::max(width, edit->GetTextExtent(run).x);
    // The line count is the text's width divided by the box width, plus one. For a box 600 wide, a
    // text 1500 wide gives 1500/600+1 = 3 lines.
    int lines = 1;
    for (const CCommonExprExamples::Example& example : CCommonExprExamples::kExamples)
        lines = std::max(lines, edit->GetTextExtent(example.*text).x / width + 1);
    // One line more for the wrapping's ragged ends, and the box's margins.
    const int margin = edit->FromDIP(12);
    // With 3 lines, a character height of 16 and a margin of 12, the height is 4*16+12 = 76.
    return wxSize(width + margin, (lines + 1) * edit->GetCharHeight() + margin);
}

void CCommonExprDlg::BuildControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* group = new wxStaticBoxSizer(wxHORIZONTAL, this, wxS("常用表达式："));
    wxWindow* box = group->GetStaticBox();
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(box, wxID_ANY, wxS("表达式名称：")), 0, wxBOTTOM, 4);
    m_pNames = new wxListBox(box, IDC_NAMES, wxDefaultPosition, wxSize(FromDIP(120), FromDIP(260)));
    left->Add(m_pNames, 1, wxEXPAND);
    group->Add(left, 0, wxEXPAND | wxALL, 6);
    auto* right = new wxBoxSizer(wxVERTICAL);
    const long style = wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP;
    right->Add(new wxStaticText(box, wxID_ANY, wxS("表达式描述：")), 0, wxBOTTOM, 4);
    m_pExpression = new wxTextCtrl(box, IDC_EXPRESSION, wxEmptyString, wxDefaultPosition, wxDefaultSize, style);
    // The member pointer chooses which string of each example the box is sized for: formulas here,
    // descriptions for the box below.
    m_pExpression->SetMinSize(TextSizeFor(m_pExpression, &CCommonExprExamples::Example::expression));
    right->Add(m_pExpression, 1, wxEXPAND | wxBOTTOM, 6);
    right->Add(new wxStaticText(box, wxID_ANY, wxS("表达式说明：")), 0, wxBOTTOM, 4);
    m_pDescription = new wxTextCtrl(box, IDC_DESCRIPTION, wxEmptyString, wxDefaultPosition, wxDefaultSize, style);
    m_pDescription->SetMinSize(TextSizeFor(m_pDescription, &CCommonExprExamples::Example::description));
    right->Add(m_pDescription, 1, wxEXPAND);
    group->Add(right, 1, wxEXPAND | wxALL, 6);
    sizer->Add(group, 1, wxEXPAND | wxALL, 8);
    // 帮助 stands in the row of Cancel and OK, at its other end.
    wxSizer* buttons = MakeOkCancel();
    buttons->Insert(0, new wxButton(this, IDC_HELP, wxS("帮助")), 0, wxALIGN_CENTER_VERTICAL);
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(sizer);
}

void CCommonExprDlg::OnSelchangeExpr()
{
    const int selected = m_pNames->GetSelection();
    // When nothing is selected, the first example is used rather than keeping -1.
    m_nSelection = selected == wxNOT_FOUND ? 0 : selected;
    const CCommonExprExamples::Example& example = GetExample();
    m_pExpression->ChangeValue(example.expression);
    m_pDescription->ChangeValue(example.description);
}

const CCommonExprExamples::Example& CCommonExprDlg::GetExample() const
{
    // A selection of -1, which is the value before Create, is clamped to 0. at() throws for an
    // index past the table's rows.
    return CCommonExprExamples::kExamples.at(m_nSelection < 0 ? 0 : m_nSelection);
}
