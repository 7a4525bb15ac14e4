/*
 * Builds the page that writes sheet information from a symbol template, on top of the shared
 * CFrameInfoPage. The region and options groups come from that base, and this file adds two number
 * lists and the content group with the template combo, a control code button and a legend. OnApply
 * first runs the base. Then, only when the stored template is the marker, it asks for the user's
 * string list. TakesPartInOK reports that same test.
 */
#include <pages/CBatEditPage2.h>

#include <pages/CUserStringDlg.h>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

using R = CFrameInfoPageRules;

CBatEditPage2::CBatEditPage2() : CFrameInfoPage(kFrameSymbolProfile)
{
    R::BindSymbol(Exchange());
    R::AddSymbolRules(Rules());
}

void CBatEditPage2::BuildPage(wxWindow* page)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    BuildRegion(page, sizer);
    BuildContent(page, sizer);
    wxWindow* box = nullptr;
    // BuildOptions returns the options grid and sets box to its group's static box, which the two
    // number lists are then made on.
    wxSizer* grid = BuildOptions(page, sizer, box);
    AddList(box, grid, R::IDC_NUMSHOW, L"整数表示方式：", R::kNumberForms);
    AddList(box, grid, R::IDC_NUMLEN, L"整数补齐位数：", R::kFillDigits);
    page->SetSizer(sizer);
}

void CBatEditPage2::BuildContent(wxWindow* page, wxSizer* sizer)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, page, wxS("信息内容："));
    wxWindow* box = group->GetStaticBox();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(box, wxID_ANY, wxS("文本信息内容：")), 0, wxALIGN_CENTER_VERTICAL);
    wxArrayString formats;
    for (const wchar_t* format : R::kFormats)
        formats.Add(format);
    auto* combo = new wxComboBox(box, R::IDC_INFO, wxEmptyString, wxDefaultPosition, wxSize(220, -1), formats);
    combo->SetMaxLength(CDataExchange::MaxText);
    row->Add(combo, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
    row->Add(new wxButton(box, R::IDC_SHOW_CODES, wxS("显示控制字符")), 0, wxALIGN_CENTER_VERTICAL);
    group->Add(row, 0, wxEXPAND | wxALL, 6);
    wxString legend;
    for (const wchar_t* line : R::kLegend)
        legend += wxString(line) + "\n";
    // Drops the newline after the last legend line, so the label ends on its last line.
    legend.RemoveLast();
    group->Add(new wxStaticText(box, wxID_ANY, legend), 0, wxALL, 6);
    sizer->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    page->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnShowControlChars(); }, R::IDC_SHOW_CODES);
}

void CBatEditPage2::OnInitDialog()
{
    AddTips(R::kSymbolTips.data(), R::kSymbolTips.size());
}

void CBatEditPage2::OnShowControlChars()
{
    wxMessageBox(R::ControlCodesText(), R::kCodesCaption, wxOK | wxICON_INFORMATION, GetPageWindow());
}

bool CBatEditPage2::TakesPartInOK() const
{
    // The test reads the exchange, not a control, so it works while the page window does not
    // exist.
    return R::IsMarker(Exchange().TextValue(R::kInfo));
}

BOOL CBatEditPage2::OnApply()
{
    // The base check comes first; if it fails, the user string dialog is never opened.
    if (!CFrameInfoPage::OnApply())
        return FALSE;
    if (!R::IsMarker(Exchange().TextValue(R::kInfo)))
        return TRUE;
    return AskUserStrings();
}

BOOL CBatEditPage2::AskUserStrings()
{
    CUserStringDlg dialog(GetSheetWindow());
    // The dialog starts from the stored cycle mode. Cancel or a failed Create returns FALSE and
    // changes neither the cycle mode nor the kept list.
    dialog.SetCycleMode(Exchange().IntValue(R::kNextType));
    if (!dialog.Create() || dialog.ShowModal() != wxID_OK)
        return FALSE;
    // The cycle mode and the list are stored only after OK.
    Exchange().SetValue(R::kNextType, dialog.GetCycleMode());
    m_userStrings = dialog.GetList();
    return TRUE;
}
