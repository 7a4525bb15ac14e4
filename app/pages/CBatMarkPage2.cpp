/*
 * Builds the signature placement page. One box holds the origin corner and the signature height. A
 * grid below it has one row per kSignatures entry with that signature's centre X, Y and angle.
 * Only the placement fields are bound in the constructor; no rules are added and no ShowMessage
 * override is given. Ids, corner names, heights and tips come from CMarkPageRules.
 */
#include <pages/CBatMarkPage2.h>

#include <ui/CDataExchange.h>

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using R = CMarkPageRules;

CBatMarkPage2::CBatMarkPage2() : CQEXPropertyPage(wxS("签名栏目"))
{
    // BindPlace only; the file fields are bound by the signature information page through
    // BindFiles.
    R::BindPlace(Exchange());
}

void CBatMarkPage2::BuildPage(wxWindow* page)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* whole = new wxStaticBoxSizer(wxVERTICAL, page, wxS("整体设置："));
    wxWindow* box = whole->GetStaticBox();
    whole->Add(new wxStaticText(box, wxID_ANY, wxS("签名位置中的坐标为以下相对坐标；签字高度为0时系统不缩放签字")), 0,
               wxALL, 6);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    wxArrayString corners;
    for (const wchar_t* corner : R::kCorners)
        corners.Add(corner);
    row->Add(new wxStaticText(box, wxID_ANY, wxS("坐标原点：")), 0, wxALIGN_CENTER_VERTICAL);
    row->Add(new wxChoice(box, R::IDC_POSTYPE, wxDefaultPosition, wxDefaultSize, corners), 0,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, 16);
    wxArrayString heights;
    for (const wchar_t* height : R::kHeights)
        heights.Add(height);
    row->Add(new wxStaticText(box, wxID_ANY, wxS("签字高度：")), 0, wxALIGN_CENTER_VERTICAL);
    // The height combo is editable, so a value outside kHeights can be typed; typed text is capped
    // at MaxText.
    auto* height = new wxComboBox(box, R::IDC_HEIGHT, wxEmptyString, wxDefaultPosition, wxSize(90, -1), heights);
    height->SetMaxLength(CDataExchange::MaxText);
    row->Add(height, 0, wxALIGN_CENTER_VERTICAL);
    whole->Add(row, 0, wxALL, 6);
    sizer->Add(whole, 0, wxEXPAND | wxALL, 8);

    auto* place = new wxStaticBoxSizer(wxVERTICAL, page, wxS("签名位置："));
    box = place->GetStaticBox();
    // Seven columns: the row label, then three label and edit pairs for X, Y and angle.
    auto* grid = new wxFlexGridSizer(7, 6, 6);
    for (const R::Signature& signature : R::kSignatures)
    {
        grid->Add(new wxStaticText(box, wxID_ANY, signature.row), 0, wxALIGN_CENTER_VERTICAL);
        // Each pair holds a label and this signature's own control id, so the inner loop builds
        // the X, Y and angle edits in that order.
        const std::pair<const wchar_t*, int> edits[] = {
            {L"签名中心坐标X：", signature.xId}, {L"Y：", signature.yId}, {L"签字角度：", signature.angleId}};
        for (const auto& [label, id] : edits)
        {
            grid->Add(new wxStaticText(box, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
            grid->Add(new wxTextCtrl(box, id, wxEmptyString, wxDefaultPosition, wxSize(70, -1)));
        }
    }
    place->Add(grid, 0, wxALL, 6);
    sizer->Add(place, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    page->SetSizer(sizer);
}

void CBatMarkPage2::OnInitDialog()
{
    for (const R::Tip& tip : R::kPlaceTips)
        AddItemTip(tip.id, tip.text);
}
