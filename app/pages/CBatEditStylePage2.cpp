/*
 * Builds the style change page. A two-column grid holds one checkbox and one value box for each
 * CStyleChangePageRules::kChanges entry, and a note box with the warning text follows it. Fields
 * and rules are bound in the constructor, and tips are attached by control id when the dialog
 * starts.
 */
#include <pages/CBatEditStylePage2.h>

#include <kit/CResImage.h>

#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
using SC = CStyleChangePageRules;
// Resource id of the note's icon, loaded through CResImage.
constexpr int kNoteIcon = 21040;
}

CBatEditStylePage2::CBatEditStylePage2() : CQEXPropertyPage(wxS("样式修改"))
{
    SC::Bind(Exchange());
    SC::AddRules(Rules());
}

void CBatEditStylePage2::BuildPage(wxWindow* page)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, page, wxS("样式参数："));
    wxWindow* box = group->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 6, 8);
    // Only the value column grows, so the checkbox labels keep their width.
    grid->AddGrowableCol(1);
    for (const SC::Change& change : SC::kChanges)
    {
        grid->Add(new wxCheckBox(box, change.checkId, change.label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(new wxTextCtrl(box, change.valueId, wxEmptyString, wxDefaultPosition, wxSize(180, -1)), 1, wxEXPAND);
    }
    group->Add(grid, 0, wxEXPAND | wxALL, 6);
    sizer->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);

    auto* note = new wxStaticBoxSizer(wxHORIZONTAL, page, wxS("修改说明："));
    wxWindow* noteBox = note->GetStaticBox();
    const wxIcon icon = CResImage::LoadIcon(kNoteIcon);
    // If the icon fails to load, the note keeps only its text.
    if (icon.IsOk())
        note->Add(new wxStaticBitmap(noteBox, wxID_ANY, icon), 0, wxALL, 6);
    auto* text = new wxStaticText(noteBox, wxID_ANY,
                                  wxS("文本样式批量修改是不可逆操作，且指定的新参数错误时可能导致文档错误，"
                                      "强烈建议修改前对图形文件进行备份。"));
    // The warning wraps at 380 pixels, so the note stays narrow enough for the page.
    text->Wrap(380);
    note->Add(text, 1, wxALL | wxALIGN_CENTER_VERTICAL, 6);
    sizer->Add(note, 0, wxEXPAND | wxALL, 8);
    page->SetSizer(sizer);
}

void CBatEditStylePage2::OnInitDialog()
{
    for (const SC::Tip& tip : SC::kTips)
        AddItemTip(tip.id, tip.text);
}

void CBatEditStylePage2::ShowMessage(const wxString& message, const wxString& caption)
{
    wxMessageBox(message, caption, wxOK | wxICON_INFORMATION, GetPageWindow());
}
