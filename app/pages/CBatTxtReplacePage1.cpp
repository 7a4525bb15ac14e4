/*
 * Lays out the text replacement page. It shows a note with an icon, then a find row and a replace
 * row for each entry of TR::kPairs, with a line between pairs. The constructor binds the fields
 * and rules to the exchange. OnInitDialog adds a tip to both edits of every pair. Messages appear
 * as information boxes over the page window.
 */
#include <pages/CBatTxtReplacePage1.h>

#include <kit/CResImage.h>

#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
using TR = CTextReplacePageRules;
constexpr int kNoteIcon = 21040;
}

CBatTxtReplacePage1::CBatTxtReplacePage1() : CQEXPropertyPage(wxS("文本替换"))
{
    TR::Bind(Exchange());
    TR::AddRules(Rules());
}

void CBatTxtReplacePage1::BuildPage(wxWindow* page)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, page, wxS("替换："));
    wxWindow* box = group->GetStaticBox();
    auto* note = new wxBoxSizer(wxHORIZONTAL);
    // The icon is optional: if it fails to load, the note text stands alone in the row.
    const wxIcon icon = CResImage::LoadIcon(kNoteIcon);
    if (icon.IsOk())
        note->Add(new wxStaticBitmap(box, wxID_ANY, icon), 0, wxRIGHT, 6);
    auto* text = new wxStaticText(box, wxID_ANY,
                                  wxS("系统按以下顺序支持多个查找替换组合，执行流程是：先在目标文本中进行第一组文本替换，"
                                      "然后在结果文本中进行第二组文本替换......"));
    text->Wrap(420);
    note->Add(text, 1);
    group->Add(note, 0, wxEXPAND | wxALL, 6);
    for (size_t i = 0; i < TR::kPairs.size(); ++i)
    {
        const TR::Pair& pair = TR::kPairs[i];
        // Separators go only between pairs, so the first pair follows the note directly.
        if (i > 0)
            group->Add(new wxStaticLine(box), 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
        auto* grid = new wxFlexGridSizer(2, 4, 8);
        grid->AddGrowableCol(1);
        // j is 0 for the find row and 1 for the replacement row; each row's label gets a
        // full-width colon.
        for (int j = 0; j < 2; ++j)
        {
            grid->Add(new wxStaticText(box, wxID_ANY, wxString(j ? pair.replaceLabel : pair.findLabel) + wxS("：")),
                      0, wxALIGN_CENTER_VERTICAL);
            // The edit ids come from the pair, so the exchange binding by id finds them.
            grid->Add(new wxTextCtrl(box, j ? pair.replaceId : pair.findId, wxEmptyString, wxDefaultPosition,
                                     wxSize(300, -1)),
                      1, wxEXPAND);
        }
        group->Add(grid, 0, wxEXPAND | wxALL, 6);
    }
    sizer->Add(group, 0, wxEXPAND | wxALL, 8);
    page->SetSizer(sizer);
}

void CBatTxtReplacePage1::OnInitDialog()
{
    for (const TR::Pair& pair : TR::kPairs)
    {
        AddItemTip(pair.findId, pair.findTip);
        AddItemTip(pair.replaceId, pair.replaceTip);
    }
}

void CBatTxtReplacePage1::ShowMessage(const wxString& message, const wxString& caption)
{
    wxMessageBox(message, caption, wxOK | wxICON_INFORMATION, GetPageWindow());
}
