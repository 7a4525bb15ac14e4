/*
 * Runs the automatic sort dialog, which holds a sort mode index and a direction in two public
 * members. Create builds the controls and ties those members to the mode list and the two radio
 * buttons through the exchange, then binds the events. At init the members are shown, and the
 * preset mode's explanation is filled in. Each change of mode reads the controls, looks up the
 * explanation and shows everything again. OK reads the controls before closing. kModes and
 * kExplanations are parallel: entry i of one explains entry i of the other.
 */
#include <pages/CAutoSortDlg.h>

#include <kit/CResImage.h>

#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <iterator>

namespace
{
const wchar_t* const kModes[] = {
    L"文件路径优先，文件名称其次",
    L"文件名称优先，文件路径其次",
    L"按结果信息（文本）排序",
    L"按结果信息（数值）排序",
    L"按状态图标（列表中文件名前）",
};

const wchar_t* const kExplanations[] = {
    L"    先将目录按名称排序，然后对每个目录中的文件按名称排序。",
    L"    直接将所有文件按名称排序，排序时与路径无关。",
    L"    结果信息按文本方式排序，结果信息相同时顺序不变。",
    L"    结果信息按数值方式排序，结果信息相同时顺序不变。",
    L"    按文件名称前图标排序，相同时顺序不变，图标顺序为绿色、红色、紫色、蓝色。",
};

// Counted from kModes alone, so Explanation relies on kExplanations having at least as many
// entries.
constexpr int kModeCount = static_cast<int>(std::size(kModes));
}

CAutoSortDlg::CAutoSortDlg(wxWindow* parent) : m_pParent(parent)
{
}

std::wstring CAutoSortDlg::Explanation(int mode)
{
    // Any index out of range, such as -1 for an empty selection or 5, gives empty text, and the
    // handler then keeps the old explanation.
    return mode >= 0 && mode < kModeCount ? kExplanations[mode] : L"";
}

bool CAutoSortDlg::Create()
{
    // If the dialog cannot be created, no control is built, no event is bound, and the caller gets
    // false.
    if (!CreateIconDialog(m_pParent, wxS("文件自动排序")))
        return false;
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    auto* method = new wxStaticBoxSizer(wxVERTICAL, this, wxS("排序方法："));
    wxStaticBox* methodBox = method->GetStaticBox();
    wxArrayString modes;
    for (const wchar_t* mode : kModes)
        modes.Add(mode);
    method->Add(new wxChoice(methodBox, IDC_SORT_RULE, wxDefaultPosition, wxDefaultSize, modes), 0,
                wxEXPAND | wxALL, 4);
    auto* directions = new wxBoxSizer(wxHORIZONTAL);
    directions->Add(new wxRadioButton(methodBox, IDC_ASCENDING, wxS("升序（小→大）"), wxDefaultPosition,
                                      wxDefaultSize, wxRB_GROUP),
                    1, wxALL, 4);
    directions->Add(new wxRadioButton(methodBox, IDC_DESCENDING, wxS("降序（大→小）")), 1, wxALL, 4);
    method->Add(directions, 0, wxEXPAND);
    sizer->Add(method, 0, wxEXPAND | wxALL, 8);

    auto* explain = new wxStaticBoxSizer(wxHORIZONTAL, this, wxS("当前排序说明："));
    wxStaticBox* explainBox = explain->GetStaticBox();
    const wxIcon icon = CResImage::LoadIcon(IDI_EXPLAIN);
    if (icon.IsOk())
        explain->Add(new wxStaticBitmap(explainBox, wxID_ANY, icon), 0, wxALL, 4);
    // Room for the longest explanation, so the dialog keeps its size while
    // the mode changes. The toolkit wraps the label: wx's own wrapping
    // breaks only at blanks, and the only blanks are the leading ones.
    m_pExplain = new wxStaticText(explainBox, IDC_EXPLAIN, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                  wxST_NO_AUTORESIZE);
    // FromDIP scales the 300 to the screen, so at 150% it is 450 pixels; the height is three lines
    // of the label's font.
    m_pExplain->SetMinSize(wxSize(FromDIP(300), m_pExplain->GetCharHeight() * 3));
    explain->Add(m_pExplain, 1, wxEXPAND | wxALL, 4);
    sizer->Add(explain, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    FitWithOkCancel(sizer);

    // The exchange is bound after the controls exist. The list's index goes to m_nSortType. The
    // radio pair stores the position of the chosen id in its list, 0 for ascending and 1 for
    // descending.
    Exchange().AddComboIndex(IDC_SORT_RULE, &m_nSortType);
    Exchange().AddRadio({IDC_ASCENDING, IDC_DESCENDING}, 0, &m_nSortDes);
    Bind(wxEVT_INIT_DIALOG, &CAutoSortDlg::OnInitDialog, this);
    Bind(wxEVT_CHOICE, &CAutoSortDlg::OnSelchangeSortRule, this, IDC_SORT_RULE);
    // OK is handled here so that the controls are read into the members before the dialog ends.
    Bind(wxEVT_BUTTON, &CAutoSortDlg::OnOK, this, wxID_OK);
    return true;
}

void CAutoSortDlg::AddTips()
{
    AddItemTip(IDC_SORT_RULE, wxS("$1排序原则$2文件排序的依据原则，配合下面顺序使用"));
    AddItemTip(IDC_ASCENDING, wxS("$1升序排列$2文件按排序原则以升序排列"));
    AddItemTip(IDC_DESCENDING, wxS("$1降序排列$2文件按排序原则以降序排列"));
    AddItemTip(IDC_EXPLAIN, wxS("$1排序说明$2当前设置的文件按排序详细说明"));
    AddItemTip(wxID_OK, wxS("$1确定$2关闭本对话框并按设置排序"));
    AddItemTip(wxID_CANCEL, wxS("$1排序说明$2关闭本对话框并放弃排序"));
}

void CAutoSortDlg::UpdateData(bool fromControls)
{
    if (fromControls)
    {
        // The explanation is only shown, never typed.
        ExchangeOut();
        return;
    }
    // The exchange does not cover the explanation, so its label is set by hand after the members
    // are shown.
    ExchangeIn();
    m_pExplain->SetLabel(m_strExplain);
}

void CAutoSortDlg::OnInitDialog(wxInitDialogEvent&)
{
    UpdateData(false);
    AddTips();
    // The explanation of the preset mode, before the user chooses any.
    wxCommandEvent preset(wxEVT_CHOICE, IDC_SORT_RULE);
    OnSelchangeSortRule(preset);
}

void CAutoSortDlg::OnSelchangeSortRule(wxCommandEvent&)
{
    // The controls are read first, so m_nSortType is the item now shown. Writing back afterwards
    // keeps the direction as the user set it, and it also puts the new explanation on the label.
    UpdateData(true);
    if (const std::wstring explanation = Explanation(m_nSortType); !explanation.empty())
        m_strExplain = explanation;
    UpdateData(false);
}

void CAutoSortDlg::OnOK(wxCommandEvent&)
{
    // Read before ending, so the caller finds both members as chosen.
    UpdateData(true);
    EndWith(wxID_OK);
}
