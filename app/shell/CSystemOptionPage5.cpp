/*
 * Lays out page five's colour pickers in three boxes and keeps their values in m_crColors, not in
 * the exchange. ReadOptions fills the array from the store and the pickers start from it. OnApply
 * copies the pickers back and WriteOptions stores the array. A confirmed double click replaces the
 * array with RestoredColors.
 */
#include <shell/CSystemOptionPage5.h>

#include <ui/CTSCColorPicker.h>

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace
{
// The colour rows' groups: a caption and how many rows, in order.
struct Group
{
    const wchar_t* caption;
    int rows;
};
// The rows add up to 2 + 6 + 2 = 10 and are taken in table order, so the boxes get options 0–1,
// 2–7 and 8–9.
constexpr Group kGroups[] = {{L"信息栏：", 2}, {L"文件列表：", 6}, {L"菜单提示：", 2}};
}

CSystemOptionPage5::CSystemOptionPage5() : CSystemOptionPage(CSystemOptionRules::PageColor)
{
}

void CSystemOptionPage5::ReadOptions(const CSystemParam& param)
{
    m_crColors = CSystemOptionRules::ReadColors(param);
}

void CSystemOptionPage5::WriteOptions(const CSystemParam& param) const
{
    CSystemOptionRules::WriteColors(m_crColors, param);
}

void CSystemOptionPage5::BuildMore(wxWindow* page, wxSizer* sizer)
{
    const auto options = CSystemOptionRules::ColorOptions();
    size_t next = 0;
    for (const Group& group : kGroups)
    {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, page, group.caption);
        // Background and text side by side.
        auto* grid = new wxFlexGridSizer(4, 4, 12);
        for (int i = 0; i < group.rows && next < options.size(); ++i, ++next)
        {
            grid->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, options[next]->label), 0,
                      wxALIGN_CENTER_VERTICAL);
            // The picker starts from m_crColors, so ReadOptions must have run before the page is
            // built.
            grid->Add(new CTSCColorPicker(box->GetStaticBox(), options[next]->ids[0], m_crColors[next]), 0,
                      wxALIGN_CENTER_VERTICAL);
        }
        box->Add(grid, 0, wxALL, 4);
        sizer->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
    }
    // Mouse events do not travel to parent windows, so only a double click on the page itself, not
    // on one of its controls, arrives here.
    page->Bind(wxEVT_LEFT_DCLICK, &CSystemOptionPage5::OnDoubleClick, this);
}

void CSystemOptionPage5::OnInitDialog()
{
    ShowColors();
}

void CSystemOptionPage5::ShowColors()
{
    wxWindow* page = GetPageWindow();
    // Before BuildPage has run there is no page window and nothing to show.
    if (!page)
        return;
    const auto options = CSystemOptionRules::ColorOptions();
    for (size_t i = 0; i < options.size(); ++i)
        if (auto* picker = dynamic_cast<CTSCColorPicker*>(page->FindWindow(options[i]->ids[0])))
            picker->SetColor(m_crColors[i]);
}

BOOL CSystemOptionPage5::OnApply()
{
    if (wxWindow* page = GetPageWindow())
    {
        const auto options = CSystemOptionRules::ColorOptions();
        for (size_t i = 0; i < options.size(); ++i)
            if (auto* picker = dynamic_cast<CTSCColorPicker*>(page->FindWindow(options[i]->ids[0])))
                m_crColors[i] = picker->GetColor();
    }
    // m_crColors is up to date before the base OnApply runs, so WriteOptions sees the pickers'
    // choices.
    return CSystemOptionPage::OnApply();
}

void CSystemOptionPage5::OnDoubleClick(wxMouseEvent& event)
{
    // Skipped so that the page's other handling of the click still runs.
    event.Skip();
    OnRestoreColors();
}

void CSystemOptionPage5::OnRestoreColors()
{
    if (!Ask(CSystemOptionRules::RestoreQuestion, CSystemOptionRules::RestoreCaption))
        return;
    // Only the array and the pickers change; the store sees the restored colours through
    // WriteOptions after OK.
    m_crColors = CSystemOptionRules::RestoredColors();
    ShowColors();
}
