/*
 * Builds the signature settings page from the ids, labels and tips in CMarkPageRules. The
 * constructor ties the page's fields and checks to the shared exchange and rule list. BuildPage
 * lays out two note groups. OnInitDialog then adds the tips and loads the colour combo. The colour
 * combo is the only control kept as a member, because OnApply reads its colour back into the
 * exchange after the base class has applied the other fields.
 */
#include <pages/CBatMarkPage4.h>

#include <kit/CColorComboEx.h>
#include <kit/CResImage.h>

#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using R = CMarkPageRules;

namespace
{
constexpr int kNoteIcon = 21040;
}

CBatMarkPage4::CBatMarkPage4() : CQEXPropertyPage(wxS("签名设置"))
{
    R::BindSettings(Exchange());
    R::AddSettingRules(Rules());
}

// Makes a titled vertical group whose first row is the note icon, if it loads, beside the wrapped
// note. box is set to the group's static box so the caller can parent its own controls to it and
// add them below the note.
wxSizer* CBatMarkPage4::NoteGroup(wxWindow* page, const wxString& title, const wxString& note, wxWindow*& box)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, page, title);
    box = group->GetStaticBox();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    const wxIcon icon = CResImage::LoadIcon(kNoteIcon);
    if (icon.IsOk())
        row->Add(new wxStaticBitmap(box, wxID_ANY, icon), 0, wxRIGHT, 6);
    auto* text = new wxStaticText(box, wxID_ANY, note);
    text->Wrap(360);
    row->Add(text, 1, wxALIGN_CENTER_VERTICAL);
    group->Add(row, 0, wxEXPAND | wxALL, 6);
    return group;
}

void CBatMarkPage4::BuildPage(wxWindow* page)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    wxWindow* box = nullptr;
    wxSizer* settings = NoteGroup(page, wxS("签名设置："),
                                  wxS("    程序签名处理方法是：将签名文件作为块插入到需要签名的图纸文件中，并在每个图框对"
                                      "应位置上放入一个块引用。"),
                                  box);
    // Three columns per row: tick box, label, then value control. Only column 2 grows, so the
    // layer edit and the colour combo take the spare width.
    auto* grid = new wxFlexGridSizer(3, 6, 8);
    grid->AddGrowableCol(2);
    grid->Add(new wxCheckBox(box, R::IDC_HAS_LAYER, R::kChecks[0].label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(box, R::IDC_LAYER_LABEL, wxS("图层名称：")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(box, R::IDC_LAYER, wxEmptyString, wxDefaultPosition, wxSize(120, -1)), 1, wxEXPAND);
    grid->Add(new wxCheckBox(box, R::IDC_HAS_COLOR, R::kChecks[1].label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(box, R::IDC_COLOR_LABEL, wxS("颜色序号：")), 0, wxALIGN_CENTER_VERTICAL);
    m_pColor = new CColorComboEx(box, R::IDC_COLOR);
    grid->Add(m_pColor, 1, wxEXPAND);
    settings->Add(grid, 0, wxEXPAND | wxALL, 6);
    // kChecks[0] to kChecks[2] are placed by hand in this group. The loop below starts at 3 and
    // puts every later check in the preprocessing group.
    settings->Add(new wxCheckBox(box, R::IDC_BLOCK_COLOR, R::kChecks[2].label), 0, wxALL, 6);
    sizer->Add(settings, 0, wxEXPAND | wxALL, 8);

    // box is reused and now names the second group's static box, so the loop's check boxes land
    // inside that group.
    wxSizer* clear = NoteGroup(page, wxS("预处理："), wxS("签名处理前，系统可以进行以下预处理"), box);
    for (size_t i = 3; i < R::kChecks.size(); ++i)
        clear->Add(new wxCheckBox(box, R::kChecks[i].id, R::kChecks[i].label), 0, wxALL, 6);
    sizer->Add(clear, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    page->SetSizer(sizer);
}

void CBatMarkPage4::OnInitDialog()
{
    for (const R::Tip& tip : R::kSettingTips)
        AddItemTip(tip.id, tip.text);
    // Runs after BuildPage, so m_pColor is already set. The combo starts from the colour value
    // held in the exchange.
    m_pColor->Init(Exchange().IntValue(R::kColor));
}

// The colour is taken whether or not it is in use, so a colour chosen and
// then left unticked is still saved.
BOOL CBatMarkPage4::OnApply()
{
    if (!CQEXPropertyPage::OnApply())
        return FALSE;
    // With no page window there is no combo to read, so the stored colour is left unchanged and
    // the apply still succeeds.
    if (GetPageWindow())
        Exchange().SetValue(R::kColor, m_pColor->GetColor());
    return TRUE;
}

void CBatMarkPage4::ShowMessage(const wxString& message, const wxString& caption)
{
    wxMessageBox(message, caption, wxOK | wxICON_INFORMATION, GetPageWindow());
}
