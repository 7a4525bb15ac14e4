/*
 * Builds the text parameters page. A left column holds the alignment, colour and size edits, and a
 * right column holds the option checklist and the style group. The constructor binds the fields to
 * the exchange by id. The colour combo and the option ticks are moved by hand instead:
 * OnInitDialog loads them from kColor and kHasInfo, and OnApply writes them back. OnSetActive
 * enables the options only while the mode field on the page given to SetTextTypeSource equals
 * ModeModify. Without that call the options are never enabled or disabled here.
 */
#include <pages/CBatEditPage3.h>

#include <kit/CColorComboEx.h>
#include <kit/CListEnterKey.h>

#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using R = CTextPageRules;

CBatEditPage3::CBatEditPage3() : CQEXPropertyPage(wxS("文本参数"))
{
    R::Bind(Exchange());
    R::AddRules(Rules());
}

// Both pointers are only kept, not owned, and are read each time this page becomes active.
void CBatEditPage3::SetTextTypeSource(const CQEXPropertyPage* page, const CProfileField* field)
{
    m_pModePage = page;
    m_pModeField = field;
}

void CBatEditPage3::BuildPage(wxWindow* page)
{
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    BuildText(page, sizer);
    auto* right = new wxBoxSizer(wxVERTICAL);
    BuildOptions(page, right);
    BuildStyle(page, right);
    sizer->Add(right, 1, wxEXPAND);
    page->SetSizer(sizer);
}

void CBatEditPage3::BuildText(wxWindow* page, wxSizer* sizer)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, page, wxS("文本参数："));
    wxWindow* box = group->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 6, 8);
    grid->AddGrowableCol(1);
    wxArrayString aligns;
    for (const wchar_t* align : R::kAligns)
        aligns.Add(align);
    grid->Add(new wxStaticText(box, wxID_ANY, wxS("对齐方式：")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxChoice(box, R::IDC_ALIGN, wxDefaultPosition, wxDefaultSize, aligns), 1, wxEXPAND);
    grid->Add(new wxStaticText(box, wxID_ANY, wxS("文字颜色：")), 0, wxALIGN_CENTER_VERTICAL);
    // Kept so that OnInitDialog and OnApply can read and write the colour.
    m_pColor = new CColorComboEx(box, R::IDC_COLOR);
    grid->Add(m_pColor, 1, wxEXPAND);
    for (const R::Edit& edit : R::kTextEdits)
    {
        grid->Add(new wxStaticText(box, wxID_ANY, edit.label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(new wxTextCtrl(box, edit.id, wxEmptyString, wxDefaultPosition, wxSize(100, -1)), 1, wxEXPAND);
    }
    group->Add(grid, 0, wxEXPAND | wxALL, 6);
    sizer->Add(group, 0, wxEXPAND | wxALL, 8);
}

void CBatEditPage3::BuildOptions(wxWindow* page, wxSizer* sizer)
{
    // Unlike the other groups, the box is made first with its own id, so that OnSetActive can
    // disable it together with the list.
    auto* box = new wxStaticBox(page, R::IDC_OPTIONS_GROUP, wxS("修改选项（新建时强制全部选择）："));
    auto* group = new wxStaticBoxSizer(box, wxVERTICAL);
    wxArrayString options;
    for (const wchar_t* option : R::kOptions)
        options.Add(option);
    // Tall enough for every option: a row is a line of text with the check
    // box's padding.
    const int rows = static_cast<int>(options.size());
    m_pOptions = new wxCheckListBox(box, R::IDC_OPTIONS, wxDefaultPosition, wxDefaultSize, options);
    // For example, eight options, a character height of 16 and a 100% screen, where FromDIP
    // returns its argument, give 8 × (16 + 10) + 4 = 212 pixels.
    m_pOptions->SetMinSize(wxSize(-1, rows * (m_pOptions->GetCharHeight() + m_pOptions->FromDIP(10)) + m_pOptions->FromDIP(4)));
    // Enter on an option is the list's: it does not press the sheet's 确定,
    // which would run the job over the list.
    CListEnterKey::Keep(*m_pOptions);
    group->Add(m_pOptions, 1, wxEXPAND | wxALL, 6);
    sizer->Add(group, 1, wxEXPAND | wxTOP | wxRIGHT, 8);
}

void CBatEditPage3::BuildStyle(wxWindow* page, wxSizer* sizer)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, page, wxS("文本样式："));
    wxWindow* box = group->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 6, 8);
    grid->AddGrowableCol(1);
    for (const R::Edit& edit : R::kStyleEdits)
    {
        grid->Add(new wxStaticText(box, wxID_ANY, edit.label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(new wxTextCtrl(box, edit.id), 1, wxEXPAND);
    }
    group->Add(grid, 0, wxEXPAND | wxALL, 6);
    group->Add(new wxStaticText(box, wxID_ANY, wxS("样式不存在时按以下字体创建：")), 0, wxLEFT | wxRIGHT, 6);
    wxArrayString fonts;
    for (const wchar_t* font : R::kFonts)
        fonts.Add(font);
    auto* combo = new wxComboBox(box, R::IDC_FONT, wxEmptyString, wxDefaultPosition, wxDefaultSize, fonts);
    combo->SetMaxLength(CDataExchange::MaxText);
    group->Add(combo, 0, wxEXPAND | wxALL, 6);
    sizer->Add(group, 0, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 8);
}

void CBatEditPage3::OnInitDialog()
{
    for (const R::Tip& tip : R::kTips)
        AddItemTip(tip.id, tip.text);
    m_pColor->Init(Exchange().IntValue(R::kColor));
    // Each tick goes to the list item of the same index, in the order OptionTicks returns them.
    const std::vector<bool> ticks = R::OptionTicks(Exchange().TextValue(R::kHasInfo));
    for (size_t i = 0; i < ticks.size(); ++i)
        m_pOptions->Check(static_cast<unsigned>(i), ticks[i]);
}

BOOL CBatEditPage3::OnSetActive()
{
    // The base runs first, and its result is returned unchanged whatever the enabling step does.
    const BOOL active = CQEXPropertyPage::OnSetActive();
    wxWindow* page = GetPageWindow();
    if (page && m_pModePage && m_pModeField)
    {
        // The mode is read from the other page's exchange, so it is the value stored there, not a
        // control on this page.
        const bool modify = m_pModePage->Exchange().IntValue(*m_pModeField) == R::ModeModify;
        for (int id : {static_cast<int>(R::IDC_OPTIONS), static_cast<int>(R::IDC_OPTIONS_GROUP)})
            if (wxWindow* control = page->FindWindow(id))
                control->Enable(modify);
    }
    return active;
}

BOOL CBatEditPage3::OnApply()
{
    if (!CQEXPropertyPage::OnApply())
        return FALSE;
    // A page that was never shown has no list and no colour combo, so the stored ticks and colour
    // stay as they were.
    if (!GetPageWindow())
        return TRUE;
    std::vector<bool> ticks;
    // The ticks are collected in item order, matching the order OptionTicks used when loading
    // them.
    for (unsigned i = 0; i < m_pOptions->GetCount(); ++i)
        ticks.push_back(m_pOptions->IsChecked(i));
    Exchange().SetValue(R::kHasInfo, R::HasInfo(ticks));
    Exchange().SetValue(R::kColor, m_pColor->GetColor());
    return TRUE;
}

void CBatEditPage3::ShowMessage(const wxString& message, const wxString& caption)
{
    wxMessageBox(message, caption, wxOK | wxICON_INFORMATION, GetPageWindow());
}
