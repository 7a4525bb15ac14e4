/*
 * Builds the signature information page. A note says what a signature drawing must be. Below it,
 * each kSignatures entry gets a box with a read-only path and choose and clear buttons. Only the
 * file fields are bound in the constructor. Each button is bound with its row index; both handlers
 * read the page back, change that signature's file field in the exchange and redraw the page.
 */
#include <pages/CBatMarkPage3.h>

#include <kit/CIconDialog.h>
#include <kit/CQEXIconFileDlg.h>
#include <kit/CResImage.h>

#include <wx/button.h>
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

CBatMarkPage3::CBatMarkPage3() : CQEXPropertyPage(wxS("签名信息"))
{
    R::BindFiles(Exchange());
}

void CBatMarkPage3::BuildPage(wxWindow* page)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* note = new wxStaticBoxSizer(wxHORIZONTAL, page, wxS("签名文件说明："));
    wxWindow* box = note->GetStaticBox();
    const wxIcon icon = CResImage::LoadIcon(kNoteIcon);
    if (icon.IsOk())
        note->Add(new wxStaticBitmap(box, wxID_ANY, icon), 0, wxALL, 6);
    auto* text = new wxStaticText(box, wxID_ANY, wxS("签名文件必须为图形文件，除签名外不能含有其他内容，签名文件中签名"
                                                     "必须水平放置，文字方向为左→右。"));
    text->Wrap(360);
    note->Add(text, 1, wxALL | wxALIGN_CENTER_VERTICAL, 6);
    sizer->Add(note, 0, wxEXPAND | wxALL, 8);
    for (size_t i = 0; i < R::kSignatures.size(); ++i)
    {
        const R::Signature& signature = R::kSignatures[i];
        auto* group = new wxStaticBoxSizer(wxHORIZONTAL, page, signature.group);
        box = group->GetStaticBox();
        // The box is read-only, so the path changes only through choosing or clearing.
        group->Add(new wxTextCtrl(box, signature.fileId, wxEmptyString, wxDefaultPosition, wxSize(280, -1),
                                  wxTE_READONLY),
                   1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
        group->Add(new wxButton(box, signature.chooseId, wxS("选择")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
        group->Add(new wxButton(box, signature.clearId, wxS("清除")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
        sizer->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
        // i is captured by value, so each pair of buttons reaches its own signature's index.
        page->Bind(wxEVT_BUTTON, [this, i](wxCommandEvent&) { OnChoose(i); }, signature.chooseId);
        page->Bind(wxEVT_BUTTON, [this, i](wxCommandEvent&) { OnClear(i); }, signature.clearId);
    }
    page->SetSizer(sizer);
}

void CBatMarkPage3::OnInitDialog()
{
    for (const R::Tip& tip : R::kFileTips)
        AddItemTip(tip.id, tip.text);
}

// Only an existing drawing is taken; a path the profile could not hold
// whole is refused, the drawing before kept.
void CBatMarkPage3::OnChoose(size_t index)
{
    // at() throws std::out_of_range for an index past kSignatures instead of reading past the
    // table.
    const R::Signature& signature = R::kSignatures.at(index);
    UpdateControls();
    // wxFD_FILE_MUST_EXIST makes the dialog refuse a name that does not exist; the dialog is
    // parented to the sheet window.
    CQEXIconFileDlg dialog(CIconDialog::ProgramIcon, TRUE, wxS("dwg"), wxEmptyString, wxFD_FILE_MUST_EXIST,
                           R::kFileFilter, GetSheetWindow());
    dialog.SetMessage(signature.title);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const std::wstring path = dialog.GetPath().ToStdWstring();
    // A path that PathFits refuses is reported under the signature's title, and the file field
    // keeps its old drawing.
    if (!R::PathFits(path))
    {
        ShowMessage(R::kPathTooLong, signature.title);
        return;
    }
    // The field is reached through the signature's file pointer, so each row writes only its own
    // path.
    Exchange().SetValue(*signature.file, path);
    ShowValues();
}

void CBatMarkPage3::OnClear(size_t index)
{
    UpdateControls();
    // An empty string clears this signature's file while the other signatures keep theirs.
    Exchange().SetValue(*R::kSignatures.at(index).file, std::wstring());
    ShowValues();
}

void CBatMarkPage3::ShowMessage(const wxString& message, const wxString& caption)
{
    wxMessageBox(message, caption, wxOK | wxICON_INFORMATION, GetPageWindow());
}
