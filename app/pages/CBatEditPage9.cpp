/*
 * Builds the formula page. It holds the base region group, a multi-line expression edit, and the
 * base options grid with three buttons added to it. The edit keeps its text on one line within the
 * profile's limit, both while typing and after a paste, and Enter is swallowed. The common
 * expressions dialog replaces the stored expression, asking first only when one is already there.
 * The string sequence dialog is only shown.
 */
#include <pages/CBatEditPage9.h>

#include <pages/CCommonExprDlg.h>
#include <pages/CExpressionHelp.h>
#include <pages/CStringSequenceDlg.h>

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

using R = CFrameInfoPageRules;

CBatEditPage9::CBatEditPage9() : CFrameInfoPage(kFrameFormulaProfile)
{
    R::BindFormula(Exchange());
    R::AddFormulaRules(Rules());
}

void CBatEditPage9::BuildPage(wxWindow* page)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    BuildRegion(page, sizer);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, page, wxS("信息表达式："));
    auto* edit = new wxTextCtrl(group->GetStaticBox(), R::IDC_INFO, wxEmptyString, wxDefaultPosition,
                                wxSize(-1, 70), wxTE_MULTILINE | wxTE_WORDWRAP);
    group->Add(edit, 1, wxEXPAND | wxALL, 6);
    sizer->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    wxWindow* box = nullptr;
    wxSizer* grid = BuildOptions(page, sizer, box);
    grid->Add(new wxButton(box, R::IDC_VIEW, wxS("查看剪贴板")));
    grid->Add(new wxButton(box, R::IDC_HELP, wxS("表达式帮助")));
    grid->Add(new wxButton(box, R::IDC_COMMON, wxS("常用表达式")));
    page->SetSizer(sizer);
    // Enter would end the line the plug-in reads as one formula.
    edit->Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event) {
        if (event.GetKeyCode() != WXK_RETURN && event.GetKeyCode() != WXK_NUMPAD_ENTER)
            event.Skip();
    });
    edit->Bind(wxEVT_TEXT, &CBatEditPage9::OnExpressionText, this);
    page->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnViewStringSequence(); }, R::IDC_VIEW);
    page->Bind(wxEVT_BUTTON, [page](wxCommandEvent&) { CExpressionHelp::Open(page); }, R::IDC_HELP);
    page->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCommonExpressions(); }, R::IDC_COMMON);
}

// A pasted line break goes, and what the profile could not hold; the rest
// stays as pasted.
void CBatEditPage9::OnExpressionText(wxCommandEvent& event)
{
    event.Skip();
    // The cast holds because this handler is bound only on the expression edit.
    auto* edit = static_cast<wxTextCtrl*>(event.GetEventObject());
    const std::wstring text = edit->GetValue().ToStdWstring();
    // Anything past MaxText characters is cut. ChangeValue sends no new text event, so this
    // handler does not run again on its own result, and an unchanged text is not set at all.
    const std::wstring line = R::OneLine(text).substr(0, CDataExchange::MaxText);
    if (line != text)
        edit->ChangeValue(line);
}

void CBatEditPage9::OnInitDialog()
{
    AddTips(R::kFormulaTips.data(), R::kFormulaTips.size());
}

void CBatEditPage9::OnViewStringSequence()
{
    CStringSequenceDlg dialog(GetSheetWindow());
    // The dialog is only shown; its result is not used.
    if (dialog.Create())
        dialog.ShowModal();
}

void CBatEditPage9::OnCommonExpressions()
{
    CCommonExprDlg dialog(GetSheetWindow());
    if (!dialog.Create() || dialog.ShowModal() != wxID_OK)
        return;
    // The controls are read first, so the emptiness check sees the expression as it is typed now.
    UpdateControls();
    // An empty expression is replaced without asking; if the user answers no, nothing changes.
    if (!Exchange().TextValue(R::kInfo).empty() &&
        wxMessageBox(wxS("确实需要用所选择的表达式替换当前表达式吗？"), wxS("确认替换"),
                     wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, GetPageWindow()) != wxYES)
        return;
    Exchange().SetValue(R::kInfo, dialog.GetExample().expression);
    // Puts the new expression into the edit from the exchange.
    ShowValues();
}
