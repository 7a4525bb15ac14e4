/*
 * Builds parts of the frame-information page: a region group with four coordinate edits, an origin
 * list and a configuration button, and an options group with the text-handling list. The
 * configuration button gathers the values of the parameter configuration's sheet-kind fields,
 * sending fields the page does not edit as blanks. It then runs the configuration and, on Read,
 * writes the returned values into the fields the page edits. Any result other than Nothing
 * redisplays the values. Tips and messages go through the page window.
 */
#include <pages/CFrameInfoPage.h>

#include <archive/CParamConfig.h>
#include <pages/CParamConfigButton.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using R = CFrameInfoPageRules;

// Each item becomes one choice entry; the label and the list take two neighbouring grid cells.
void CFrameInfoPage::AddList(wxWindow* parent, wxSizer* grid, int id, const wchar_t* label,
                             const wchar_t* const* items, size_t count)
{
    wxArrayString strings;
    for (size_t i = 0; i < count; ++i)
        strings.Add(items[i]);
    grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxChoice(parent, id, wxDefaultPosition, wxDefaultSize, strings), 1, wxEXPAND);
}

void CFrameInfoPage::BuildRegion(wxWindow* page, wxSizer* sizer)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, page, wxS("信息区域："));
    wxWindow* box = group->GetStaticBox();
    // Four columns of label, edit, label, edit, so the X and Y of one point share a row: start on
    // the first, end on the second.
    auto* grid = new wxFlexGridSizer(4, 6, 8);
    grid->AddGrowableCol(1);
    grid->AddGrowableCol(3);
    const std::pair<int, const wchar_t*> edits[] = {
        {R::IDC_XS, L"起点X："}, {R::IDC_YS, L"起点Y："}, {R::IDC_XE, L"终点X："}, {R::IDC_YE, L"终点Y："}};
    for (const auto& [id, label] : edits)
    {
        grid->Add(new wxStaticText(box, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(new wxTextCtrl(box, id, wxEmptyString, wxDefaultPosition, wxSize(90, -1)), 1, wxEXPAND);
    }
    AddList(box, grid, R::IDC_ORIGIN, L"坐标原点：", R::kOrigins);
    // The spacer fills the third cell, so the button lands in the last column of the origin row.
    grid->AddSpacer(0);
    grid->Add(new wxButton(box, R::IDC_CONFIG, wxS("图幅配置")), 0, wxALIGN_RIGHT);
    group->Add(grid, 0, wxEXPAND | wxALL, 6);
    sizer->Add(group, 0, wxEXPAND | wxALL, 8);
    // Bound on the page window by the button's id, so a click there runs OnFrameInfoConfig.
    page->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFrameInfoConfig(); }, R::IDC_CONFIG);
}

const CProfileField* CFrameInfoPage::Edited(const wchar_t* name) const
{
    // A field counts only if the profile has it and this page's exchange edits it; any other name
    // gives null.
    const CProfileField* field = m_profile.Find(name);
    return field && Exchange().Edits(*field) ? field : nullptr;
}

void CFrameInfoPage::OnFrameInfoConfig()
{
    UpdateControls();
    CParamConfig::Values values;
    for (const CParamConfig::Field& entry : CParamConfig::Fields(CParamConfig::SheetKind))
    {
        const CProfileField* field = Edited(entry.name);
        // A field the page does not edit is still sent, as empty text or 0, so the configuration
        // receives each of its fields.
        if (entry.text)
            values.texts[entry.name] = field ? Exchange().TextValue(*field) : L"";
        else
            values.ints[entry.name] = field ? Exchange().IntValue(*field) : 0;
    }
    wxWindow* page = GetPageWindow();
    CParamConfigButton button(CParamConfig::SheetKind);
    // With no page window the run is given no button window.
    const CParamConfigButton::Result result = button.Run(page ? page->FindWindow(R::IDC_CONFIG) : nullptr, values);
    if (result == CParamConfigButton::Nothing)
        return;
    if (result == CParamConfigButton::Read)
    {
        // Returned names are looked up again, so a value for a field this page does not edit is
        // dropped.
        for (const auto& [name, value] : values.ints)
            if (const CProfileField* field = Edited(name.c_str()))
                Exchange().SetValue(*field, value);
        for (const auto& [name, text] : values.texts)
            if (const CProfileField* field = Edited(name.c_str()))
                Exchange().SetValue(*field, text);
    }
    ShowValues();
}

wxSizer* CFrameInfoPage::BuildOptions(wxWindow* page, wxSizer* sizer, wxWindow*& box)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, page, wxS("选项："));
    box = group->GetStaticBox();
    // Four columns, like the region grid, with only the list column growing. The grid is returned
    // so the caller can add more option rows, and box is set to their parent.
    auto* grid = new wxFlexGridSizer(4, 6, 8);
    grid->AddGrowableCol(1);
    AddList(box, grid, R::IDC_TEXTTYPE, L"信息处理方式：", R::kModes);
    group->Add(grid, 0, wxEXPAND | wxALL, 6);
    sizer->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    return grid;
}

void CFrameInfoPage::AddTips(const CFrameInfoPageRules::Tip* tips, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        AddItemTip(tips[i].id, tips[i].text);
}

// The message box is parented to the page window, not to the sheet.
void CFrameInfoPage::ShowMessage(const wxString& message, const wxString& caption)
{
    wxMessageBox(message, caption, wxOK | wxICON_INFORMATION, GetPageWindow());
}
