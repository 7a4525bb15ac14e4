/*
 * Builds the external reference page in two boxes: one for how references are searched and one for
 * what is done to them. The constructor binds the job's fields to the page's exchange. Control
 * ids, type labels, operation names and tips all come from CXrefPageRules, so the controls made
 * here and the values bound there meet by id. The choose button's handler writes the picked
 * drawing's path straight into the exchange and then redraws the page.
 */
#include <pages/CBatEditRefPage1.h>

#include <pages/CConditionRowCtrl.h>
#include <kit/CQEXIconFileDlg.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
using XR = CXrefPageRules;
// Icon id handed to the file dialog in OnChoose.
constexpr UINT kFileIcon = 135;
}

CBatEditRefPage1::CBatEditRefPage1() : CQEXPropertyPage(wxS("外部参照"))
{
    XR::Bind(Exchange());
    XR::AddRules(Rules());
}

void CBatEditRefPage1::BuildPage(wxWindow* page)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    BuildSearch(page, sizer);
    BuildOperation(page, sizer);
    page->SetSizer(sizer);
}

// Each radio with its rule and text beside it.
void CBatEditRefPage1::BuildSearch(wxWindow* page, wxSizer* sizer)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, page, wxS("查找条件："));
    wxWindow* box = group->GetStaticBox();
    // Three columns hold the radio, the rule list and the text; only the text column grows with
    // the box.
    auto* grid = new wxFlexGridSizer(3, 6, 8);
    grid->AddGrowableCol(2);
    const int radios[] = {XR::IDC_ALL, XR::IDC_BY_NAME, XR::IDC_BY_FILE};
    const int lists[] = {0, XR::IDC_NAME_RULE, XR::IDC_FILE_RULE};
    const int texts[] = {0, XR::IDC_NAME, XR::IDC_FILE};
    // The loop runs over kTypes but indexes the three id arrays, so kTypes may hold no more than
    // three entries; index 0 of lists and texts is never read.
    for (size_t i = 0; i < XR::kTypes.size(); ++i)
    {
        // wxRB_GROUP on the first radio starts the group, so the three radios exclude one another.
        grid->Add(new wxRadioButton(box, radios[i], XR::kTypes[i], wxDefaultPosition, wxDefaultSize,
                                    i == 0 ? wxRB_GROUP : 0),
                  0, wxALIGN_CENTER_VERTICAL);
        if (i == 0)
        {
            // The first type has no rule or text, so two empty cells fill its row and the next
            // radio starts a new row of the three-column grid.
            grid->AddSpacer(0);
            grid->AddSpacer(0);
            continue;
        }
        grid->Add(new wxChoice(box, lists[i], wxDefaultPosition, wxDefaultSize,
                               CConditionRowCtrl::RuleLabels(TRUE)),
                  0, wxALIGN_CENTER_VERTICAL);
        auto* text = new wxComboBox(box, texts[i], wxEmptyString, wxDefaultPosition, wxSize(160, -1));
        // Typed text is capped at CDataExchange::MaxText, the same bound OnChoose applies to a
        // chosen path.
        text->SetMaxLength(CDataExchange::MaxText);
        grid->Add(text, 1, wxEXPAND);
    }
    group->Add(grid, 0, wxEXPAND | wxALL, 6);
    sizer->Add(group, 0, wxEXPAND | wxALL, 8);
}

void CBatEditRefPage1::BuildOperation(wxWindow* page, wxSizer* sizer)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, page, wxS("参照操作："));
    wxWindow* box = group->GetStaticBox();
    auto* grid = new wxFlexGridSizer(3, 6, 8);
    // Column 1 grows; it holds the operation list in the first row and the file name box in the
    // second, and the spacer brings the first row to three cells.
    grid->AddGrowableCol(1);
    wxArrayString operations;
    for (const wchar_t* operation : XR::kOperations)
        operations.Add(operation);
    grid->Add(new wxStaticText(box, wxID_ANY, wxS("管理方法：")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxChoice(box, XR::IDC_DO, wxDefaultPosition, wxDefaultSize, operations), 0,
              wxALIGN_CENTER_VERTICAL);
    grid->AddSpacer(0);
    grid->Add(new wxStaticText(box, XR::IDC_NEW_FILE_LABEL, wxS("文件名称：")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(box, XR::IDC_NEW_FILE, wxEmptyString, wxDefaultPosition, wxSize(260, -1)), 1,
              wxEXPAND);
    grid->Add(new wxButton(box, XR::IDC_CHOOSE, wxS("选择")), 0, wxALIGN_CENTER_VERTICAL);
    group->Add(grid, 0, wxEXPAND | wxALL, 6);
    sizer->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    // The handler is bound on the page by id, because the button itself is a child of the static
    // box.
    page->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChoose(); }, XR::IDC_CHOOSE);
}

void CBatEditRefPage1::OnInitDialog()
{
    // Each tip is attached to the control with the same id.
    for (const CXrefPageRules::Tip& tip : XR::kTips)
        AddItemTip(tip.id, tip.text);
}

void CBatEditRefPage1::ShowMessage(const wxString& message, const wxString& caption)
{
    // Messages are parented to the page window and carry only an OK button.
    wxMessageBox(message, caption, wxOK | wxICON_INFORMATION, GetPageWindow());
}

// The file need not exist: the reference may be pointed at a drawing made
// later. A path the profile could not hold whole is refused, the file kept.
void CBatEditRefPage1::OnChoose()
{
    wxWindow* page = GetPageWindow();
    // The dialog is parented to the page's top-level window, or to none when the page window does
    // not exist yet.
    CQEXIconFileDlg dialog(kFileIcon, TRUE, wxS("dwg"), wxEmptyString, 0, wxS("AutoCAD图形文件(*.dwg)|*.dwg||"),
                           page ? wxGetTopLevelParent(page) : nullptr);
    dialog.SetMessage(wxS("重新指定外部参照文件"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    const std::wstring path = dialog.GetPath().ToStdWstring();
    // A path longer than MaxText is reported, and the stored file name is left as it was.
    if (path.size() > CDataExchange::MaxText)
    {
        ShowMessage(wxS("文件路径超过259个字符，请重新选择文件！"), wxS("文件名称错误"));
        return;
    }
    // UpdateControls runs before the exchange is changed and ShowValues after it, so the page is
    // redrawn from the exchange with the new path in place.
    UpdateControls();
    Exchange().SetValue(XR::kNewFile, path);
    ShowValues();
}
