/*
 * Builds the first page of the block replacement job from two groups. The search group holds the
 * name rule, the searched name, the attribute rule and a two-line explanation. The source group
 * holds the file name, a choose button, the block name and a check box. The constructor binds
 * every field through BR to the page's exchange. The explanation follows the attribute choice: it
 * is shown at init and again whenever that choice changes. The choose button asks for a drawing
 * file and stores its path in the exchange, then shows the values again.
 */
#include <pages/CBatEditBlockPage1.h>

#include <pages/CConditionRowCtrl.h>
#include <kit/CQEXIconFileDlg.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
using BR = CBlockReplacePageRules;
// The icon id handed to the file dialog.
constexpr UINT kFileIcon = 135;
}

CBatEditBlockPage1::CBatEditBlockPage1() : CQEXPropertyPage(wxS("图块替换"))
{
    BR::Bind(Exchange());
    BR::AddRules(Rules());
}

void CBatEditBlockPage1::BuildPage(wxWindow* page)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    BuildSearch(page, sizer);
    BuildSource(page, sizer);
    page->SetSizer(sizer);
}

void CBatEditBlockPage1::BuildSearch(wxWindow* page, wxSizer* sizer)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, page, wxS("查找条件："));
    wxWindow* box = group->GetStaticBox();
    // Three columns. On the attribute row only two cells have content, so a spacer fills the third
    // and keeps the grid whole.
    auto* grid = new wxFlexGridSizer(3, 6, 8);
    grid->AddGrowableCol(2);
    grid->Add(new wxStaticText(box, wxID_ANY, wxS("图块名称作为搜索条件：")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxChoice(box, BR::IDC_NAME_RULE, wxDefaultPosition, wxDefaultSize,
                           CConditionRowCtrl::RuleLabels(TRUE)),
              0, wxALIGN_CENTER_VERTICAL);
    auto* findName = new wxComboBox(box, BR::IDC_FIND_NAME, wxEmptyString, wxDefaultPosition, wxSize(140, -1));
    // Typing is capped at the profile's limit, the same one OnChoose checks for a chosen path.
    findName->SetMaxLength(CDataExchange::MaxText);
    grid->Add(findName, 1, wxEXPAND);
    wxArrayString attribRules;
    for (const BR::AttribRule& rule : BR::kAttribRules)
        attribRules.Add(rule.item);
    grid->Add(new wxStaticText(box, wxID_ANY, wxS("图块属性作为搜索条件：")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxChoice(box, BR::IDC_ATTRIB, wxDefaultPosition, wxDefaultSize, attribRules), 0,
              wxALIGN_CENTER_VERTICAL);
    grid->AddSpacer(0);
    group->Add(grid, 0, wxEXPAND | wxALL, 6);
    // Two lines: the search condition above the replacement.
    group->Add(new wxStaticText(box, BR::IDC_EXPLANATION, wxS("\n")), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    sizer->Add(group, 0, wxEXPAND | wxALL, 8);
    // Skip lets any other handler of this choice still receive the event before the explanation is
    // redrawn.
    page->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
        event.Skip();
        ShowExplanation();
    }, BR::IDC_ATTRIB);
}

void CBatEditBlockPage1::BuildSource(wxWindow* page, wxSizer* sizer)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, page, wxS("新块来源："));
    wxWindow* box = group->GetStaticBox();
    auto* grid = new wxFlexGridSizer(3, 6, 8);
    // Only the middle column grows, so the file and block name edits stretch while the labels and
    // the button keep their size.
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(box, BR::IDC_FILE_LABEL, wxS("文件名称：")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(box, BR::IDC_FILE_NAME, wxEmptyString, wxDefaultPosition, wxSize(260, -1)), 1,
              wxEXPAND);
    grid->Add(new wxButton(box, BR::IDC_CHOOSE, wxS("选择")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(box, BR::IDC_BLOCK_LABEL, wxS("图块名称：")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(box, BR::IDC_BLOCK_NAME, wxEmptyString, wxDefaultPosition, wxSize(160, -1)), 1,
              wxEXPAND);
    grid->AddSpacer(0);
    group->Add(grid, 0, wxEXPAND | wxALL, 6);
    group->Add(new wxCheckBox(box, BR::IDC_NOT_REPLACE, wxS("不作图块替换")), 0, wxLEFT | wxBOTTOM, 6);
    sizer->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    page->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChoose(); }, BR::IDC_CHOOSE);
}

void CBatEditBlockPage1::OnInitDialog()
{
    for (const BR::Tip& tip : BR::kTips)
        AddItemTip(tip.id, tip.text);
    // Called at init so that the text matches the rule stored before the user touches the list.
    ShowExplanation();
}

// The rule the list shows, which is the stored one or its nearest item.
void CBatEditBlockPage1::ShowExplanation()
{
    wxWindow* page = GetPageWindow();
    // Both controls are looked up by id on the page window. Before that window exists, or if
    // either control is missing, nothing is changed.
    auto* rules = page ? dynamic_cast<wxChoice*>(page->FindWindow(BR::IDC_ATTRIB)) : nullptr;
    auto* explanation = page ? dynamic_cast<wxStaticText*>(page->FindWindow(BR::IDC_EXPLANATION)) : nullptr;
    if (!rules || !explanation)
        return;
    // An empty explanation, for example when GetSelection returns -1, leaves the label as it was;
    // at first that is the two blank lines it was made with.
    const std::wstring text = BR::Explanation(rules->GetSelection());
    if (!text.empty())
        explanation->SetLabel(text);
}

void CBatEditBlockPage1::ShowMessage(const wxString& message, const wxString& caption)
{
    wxMessageBox(message, caption, wxOK | wxICON_INFORMATION, GetPageWindow());
}

// The file need not exist yet. A path the profile could not hold whole is
// refused, the file kept.
void CBatEditBlockPage1::OnChoose()
{
    wxWindow* page = GetPageWindow();
    // The page's top-level window owns the dialog, or no window does while the page has not been
    // built.
    CQEXIconFileDlg dialog(kFileIcon, TRUE, wxS("dwg"), wxEmptyString, 0, wxS("AutoCAD图形文件(*.dwg)|*.dwg||"),
                           page ? wxGetTopLevelParent(page) : nullptr);
    dialog.SetMessage(wxS("新块来源文件"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    const std::wstring path = dialog.GetPath().ToStdWstring();
    // The length is counted in wchar_t units against the profile's limit. A path that is too long
    // changes nothing on the page.
    if (path.size() > CDataExchange::MaxText)
    {
        ShowMessage(wxS("文件路径超过259个字符，请重新选择文件！"), wxS("没有文件"));
        return;
    }
    // The controls are brought into the exchange before the path is stored and shown again after
    // it, so edits typed on the page survive next to the new path.
    UpdateControls();
    Exchange().SetValue(BR::kFileName, path);
    ShowValues();
}
