/*
 * Builds and runs the body shared by two frame pages, chosen by plotArea. Both pages have layout
 * selection, then either print-area radios or, on the frame page, the frame-type radios beside it,
 * then filters, offsets and three buttons. The constructor registers fields and enable rules
 * through CFramePageRules. Each button handler first pulls the controls into the exchange with
 * TakeControls, then runs a dialog or the clipboard parser and writes results back through the
 * exchange; the paste and configuration handlers then redisplay them. The colour combo's value is
 * copied by hand: into the combo when values are shown, and into kFrameColor on page leave, apply
 * and each button action.
 */
#include <pages/CFramePageBase.h>

#include <pages/CFrameInfoText.h>
#include <pages/CFrameOrderDlg.h>
#include <pages/CLayoutFilterDlg.h>
#include <pages/CParamConfigButton.h>
#include <kit/CClipboardText.h>
#include <kit/CColorComboEx.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
using FR = CFramePageRules;

// The box gets the given id so other code can refer to the group by it; wxID_ANY is passed for
// groups no id names.
wxStaticBoxSizer* Group(wxWindow* page, int id, const wxString& text, int orient = wxVERTICAL)
{
    return new wxStaticBoxSizer(new wxStaticBox(page, id, text), orient);
}

// The radios of one group in grid, then its hidden "none" radio beside the
// grid, where it takes no cell.
void AddRadios(wxStaticBoxSizer* group, wxSizer* grid, const int* ids, const wxString* labels, size_t count,
               int noneId)
{
    wxWindow* parent = group->GetStaticBox();
    for (size_t i = 0; i < count; ++i)
        grid->Add(new wxRadioButton(parent, ids[i], labels[i], wxDefaultPosition, wxDefaultSize,
                                    i == 0 ? wxRB_GROUP : 0),
                  0, wxALL, 3);
    group->Add(grid, 1, wxEXPAND);
    // Created without wxRB_GROUP, the hidden radio joins the group of the visible radios just
    // added, so checking it leaves every visible radio unchecked.
    auto* none = new wxRadioButton(parent, noneId, wxEmptyString);
    none->Hide();
    group->Add(none, 0);
}

wxComboBox* Combo(wxWindow* parent, int id, std::initializer_list<const wchar_t*> items)
{
    wxArrayString list;
    for (const wchar_t* item : items)
        list.Add(item);
    auto* combo = new wxComboBox(parent, id, wxEmptyString, wxDefaultPosition, wxSize(110, -1), list);
    // Typed text is capped at the exchange's MaxText, the same limit the paste parser enforces on
    // each field.
    combo->SetMaxLength(CDataExchange::MaxText);
    return combo;
}

wxWindow* Label(wxWindow* parent, int id, const wxString& text)
{
    return new wxStaticText(parent, id, text);
}
}

CFramePageBase::CFramePageBase(const wxString& title, bool plotArea) : CQEXPropertyPage(title), m_bPlotArea(plotArea)
{
    // Fields and rules are registered in the constructor, before any page window exists, so the
    // exchange already knows them when the page is built.
    FR::Bind(Exchange(), plotArea);
    FR::AddRules(Rules(), plotArea);
}

const CFramePageRules::Buttons& CFramePageBase::Buttons() const
{
    // The two pages use different button ids. BuildButtons and BindHandlers both go through this
    // method, so the buttons created and the handlers bound always agree.
    return m_bPlotArea ? FR::kPlotButtons : FR::kFrameButtons;
}

CColorComboEx* CFramePageBase::GetColorCombo() const
{
    wxWindow* page = GetPageWindow();
    // Returns null before the page window exists, or when the control found is not a
    // CColorComboEx; every caller skips its colour step in that case.
    return page ? dynamic_cast<CColorComboEx*>(page->FindWindow(FR::IDC_COLOR)) : nullptr;
}

void CFramePageBase::BuildPage(wxWindow* page)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    BuildSpaces(page, top);
    // The plot page puts the area radios beside the layouts and the type group below them at full
    // width. The frame page puts the type group beside the layouts.
    if (m_bPlotArea)
        BuildArea(page, top);
    else
        BuildType(page, top);
    sizer->Add(top, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 6);
    if (m_bPlotArea)
        BuildType(page, sizer);
    BuildFilter(page, sizer);
    BuildOffsets(page, sizer);
    BuildButtons(page, sizer);
    page->SetSizer(sizer);
    // Handlers are bound last, once every button they refer to exists.
    BindHandlers(page);
}

void CFramePageBase::BuildSpaces(wxWindow* page, wxSizer* sizer)
{
    auto* group = Group(page, wxID_ANY, wxS("选择布局："));
    wxWindow* box = group->GetStaticBox();
    auto* spaces = new wxBoxSizer(wxHORIZONTAL);
    spaces->Add(new wxCheckBox(box, FR::IDC_HAS_MODE, wxS("模型空间")), 0, wxALL, 3);
    spaces->Add(new wxCheckBox(box, FR::IDC_HAS_PAPER, wxS("图纸空间")), 0, wxALL, 3);
    group->Add(spaces, 0);
    auto* filter = new wxBoxSizer(wxHORIZONTAL);
    filter->Add(new wxCheckBox(box, FR::IDC_PAPER_PART, m_bPlotArea ? wxS("起用过滤规则") : wxS("起用过滤")), 0,
                wxALIGN_CENTER_VERTICAL | wxALL, 3);
    filter->Add(new wxButton(box, FR::IDC_FILTER_RULE, wxS("过滤规则")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    group->Add(filter, 0);
    sizer->Add(group, 1, wxEXPAND | wxRIGHT, 6);
}

void CFramePageBase::BuildArea(wxWindow* page, wxSizer* sizer)
{
    auto* group = Group(page, wxID_ANY, wxS("打印区域："));
    auto* grid = new wxGridSizer(3, 0, 0);
    const int ids[] = {FR::IDC_LIMITS, FR::IDC_LAYOUT_AREA, FR::IDC_EXTENTS, FR::IDC_DISPLAY, FR::IDC_WINDOW};
    const wxString labels[] = {wxS("图形界限"), wxS("布局区域"), wxS("图形范围"), wxS("显示区域"), wxS("窗口打印")};
    AddRadios(group, grid, ids, labels, 5, FR::IDC_AREA_NONE);
    sizer->Add(group, 1, wxEXPAND);
}

void CFramePageBase::BuildType(wxWindow* page, wxSizer* sizer)
{
    auto* group = Group(page, FR::IDC_TYPE_GROUP, wxS("图框类型："));
    // Four columns put the four type radios on one row on the plot page; two columns give two rows
    // of two on the frame page.
    auto* grid = new wxGridSizer(m_bPlotArea ? 4 : 2, 0, 0);
    const wxString labels[] = {wxS("图块图框"), wxS("外部引用"), wxS("多线图框"),
                               m_bPlotArea ? wxS("单线图框") : wxS("直线图框")};
    AddRadios(group, grid, FR::kTypeRadios.data(), labels, 4, FR::IDC_TYPE_NONE);
    if (m_bPlotArea)
        sizer->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 6);
    else
        sizer->Add(group, 1, wxEXPAND);
}

// Each filter's tick on a line of its own, its two values below it.
void CFramePageBase::BuildFilter(wxWindow* page, wxSizer* sizer)
{
    auto* group = Group(page, FR::IDC_FILTER_GROUP, wxS("图框过滤："));
    wxWindow* box = group->GetStaticBox();
    // The four columns are label, control, label, control, and only the two control columns grow.
    auto* grid = new wxFlexGridSizer(4, 3, 6);
    grid->AddGrowableCol(1);
    grid->AddGrowableCol(3);
    // A tick fills a whole row: one checkbox and three empty cells make four, so the next value
    // pair starts in column 0.
    const auto tick = [grid, box](int id, const wxString& text) {
        grid->Add(new wxCheckBox(box, id, text), 0, wxTOP, 3);
        for (int i = 0; i < 3; ++i)
            grid->AddSpacer(0);
    };
    const auto value = [grid, box](int labelId, const wxString& text, wxWindow* control) {
        // Labels are indented 18 pixels so they sit under their tick.
        grid->Add(Label(box, labelId, text), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 18);
        grid->Add(control, 1, wxEXPAND);
    };
    tick(FR::IDC_FRAME_SIZE, wxS("图框大小（图框实体大小）"));
    value(FR::IDC_WIDTH_LABEL, wxS("宽度："), Combo(box, FR::IDC_WIDTH, {L"385"}));
    value(FR::IDC_HEIGHT_LABEL, wxS("高度："), Combo(box, FR::IDC_HEIGHT, {L"277"}));
    tick(FR::IDC_FRAME_LC, wxS("颜色图层（图框实体特性）"));
    value(FR::IDC_LAYER_LABEL, wxS("图层："), Combo(box, FR::IDC_LAYER, {L"*", L"TK", L"图框"}));
    value(FR::IDC_COLOR_LABEL, wxS("颜色："), new CColorComboEx(box, FR::IDC_COLOR));
    tick(FR::IDC_FRAME_PROP, wxS("图块特性（外部引用特性）"));
    value(FR::IDC_BLOCK_LABEL, wxS("块名："), Combo(box, FR::IDC_BLOCK, {L"*", L"TK", L"图框"}));
    value(FR::IDC_FILE_LABEL, wxS("文件："), Combo(box, FR::IDC_FILE, {L"*", L"TK.dwg", L"图框.dwg"}));
    group->Add(grid, 0, wxEXPAND | wxALL, 3);
    sizer->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 6);
}

void CFramePageBase::BuildOffsets(wxWindow* page, wxSizer* sizer)
{
    auto* group = Group(page, FR::IDC_OFFSET_GROUP, wxS("图框偏移："), wxHORIZONTAL);
    wxWindow* box = group->GetStaticBox();
    const int labels[] = {FR::IDC_LEFT_LABEL, FR::IDC_RIGHT_LABEL, FR::IDC_TOP_LABEL, FR::IDC_BOTTOM_LABEL};
    const int edits[] = {FR::IDC_LEFT, FR::IDC_RIGHT, FR::IDC_TOP, FR::IDC_BOTTOM};
    const wxString texts[] = {wxS("左："), wxS("右："), wxS("上："), wxS("下：")};
    for (int i = 0; i < 4; ++i)
    {
        // The first label is 3 pixels from the box edge and the others are 8 pixels from the edit
        // before them.
        group->Add(Label(box, labels[i], texts[i]), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, i ? 8 : 3);
        group->Add(new wxTextCtrl(box, edits[i], wxEmptyString, wxDefaultPosition, wxSize(60, -1)), 1,
                   wxALIGN_CENTER_VERTICAL | wxALL, 3);
    }
    sizer->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 6);
}

void CFramePageBase::BuildButtons(wxWindow* page, wxSizer* sizer)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxButton(page, Buttons().paste, wxS("粘贴参数")), 0, wxRIGHT, 6);
    row->Add(new wxButton(page, Buttons().order, wxS("图框排序")), 0, wxRIGHT, 6);
    row->Add(new wxButton(page, Buttons().config, wxS("图框配置")), 0);
    sizer->Add(row, 0, wxALIGN_RIGHT | wxALL, 6);
}

void CFramePageBase::BindHandlers(wxWindow* page)
{
    page->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnLayoutFilterRule(); }, FR::IDC_FILTER_RULE);
    page->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPasteFrameInfo(); }, Buttons().paste);
    page->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFrameOrder(); }, Buttons().order);
    page->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFrameConfig(); }, Buttons().config);
}

void CFramePageBase::OnInitDialog()
{
    m_bInitialized = TRUE;
    // Generic, so one lambda can walk any of the tip tables whatever their array type. Page tips
    // are added first, then the shared frame tips, then OnValuesShown fills the colour combo.
    const auto tips = [this](const auto& table) {
        for (const FR::Tip& tip : table)
            AddItemTip(tip.id, tip.text);
    };
    if (m_bPlotArea)
        tips(FR::kPlotPageTips);
    else
        tips(FR::kFramePageTips);
    tips(FR::kFrameTips);
    OnValuesShown();
}

bool CFramePageBase::CorrectValues()
{
    return FR::CorrectValues(Exchange(), m_bPlotArea);
}

void CFramePageBase::OnValuesShown()
{
    if (CColorComboEx* combo = GetColorCombo())
        combo->Init(Exchange().IntValue(FR::kFrameColor));
}

void CFramePageBase::TakeColor()
{
    if (CColorComboEx* combo = GetColorCombo())
        Exchange().SetValue(FR::kFrameColor, combo->GetColor());
}

void CFramePageBase::TakeControls()
{
    // Other controls are read first; the colour is read separately afterwards.
    UpdateControls();
    TakeColor();
}

BOOL CFramePageBase::OnKillActive()
{
    // The colour is stored before the base class handles leaving the page.
    TakeColor();
    return CQEXPropertyPage::OnKillActive();
}

BOOL CFramePageBase::OnApply()
{
    // The size question comes only after the base apply succeeds. Answering No cancels the apply,
    // and the colour is then not taken.
    if (!CQEXPropertyPage::OnApply())
        return FALSE;
    if (GetPageWindow() && FR::AsksForSize(Exchange(), m_bPlotArea) && !AskForSize())
        return FALSE;
    TakeColor();
    return TRUE;
}

bool CFramePageBase::AskForSize()
{
    // wxNO_DEFAULT makes No the default button, so pressing Enter refuses.
    return wxMessageBox(FR::kSizeQuestion, FR::kSizeCaption, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION,
                        GetPageWindow()) == wxYES;
}

void CFramePageBase::ShowMessage(const wxString& message, const wxString& caption)
{
    wxMessageBox(message, caption, wxOK | wxICON_INFORMATION, GetPageWindow());
}

void CFramePageBase::OnLayoutFilterRule()
{
    // Controls are read into the exchange first so edits made on the page are kept alongside the
    // dialog's values.
    TakeControls();
    CDataExchange& dx = Exchange();
    wxWindow* page = GetPageWindow();
    // The dialog is parented to the page's top-level window, or has no parent when the page has no
    // window.
    CLayoutFilterDlg dialog(page ? wxGetTopLevelParent(page) : nullptr);
    dialog.LayoutNameEuqal = dx.IntValue(FR::kLayoutEqual);
    dialog.LayoutName = dx.TextValue(FR::kLayoutName);
    dialog.LayoutType = dx.IntValue(FR::kLayoutType);
    dialog.LayoutNameAlpha = dx.IntValue(FR::kLayoutAlpha);
    // A failed Create or Cancel leaves all four layout fields unchanged.
    if (!dialog.Create() || dialog.ShowModal() != wxID_OK)
        return;
    dx.SetValue(FR::kLayoutEqual, dialog.LayoutNameEuqal);
    dx.SetValue(FR::kLayoutName, dialog.LayoutName);
    dx.SetValue(FR::kLayoutType, dialog.LayoutType);
    dx.SetValue(FR::kLayoutAlpha, dialog.LayoutNameAlpha);
}

void CFramePageBase::OnFrameOrder()
{
    TakeControls();
    wxWindow* page = GetPageWindow();
    CFrameOrderDlg dialog(page ? wxGetTopLevelParent(page) : nullptr);
    // The dialog starts on the stored order, and only OK writes the chosen order back to
    // kSortType.
    dialog.FrameSortType = Exchange().IntValue(FR::kSortType);
    if (!dialog.Create() || dialog.ShowModal() != wxID_OK)
        return;
    Exchange().SetValue(FR::kSortType, dialog.FrameSortType);
}

// Nothing changes until the whole description has been read.
void CFramePageBase::OnPasteFrameInfo()
{
    TakeControls();
    std::wstring text;
    // If text ends up empty, Parse fails at its prefix check and shows its no-information message.
    CClipboardText::GetClipboardText(text);
    CFrameInfoText info;
    std::wstring message;
    std::wstring caption;
    // Parse fills a local record and copies it into info only on success, so a failure leaves the
    // exchange untouched and just shows the parser's message and caption.
    if (!info.Parse(text, message, caption))
    {
        ShowMessage(message, caption);
        return;
    }
    FR::StorePaste(Exchange(), info);
    // Pushes the pasted values out to the controls.
    ShowValues();
}

void CFramePageBase::OnFrameConfig()
{
    TakeControls();
    wxWindow* page = GetPageWindow();
    // The configuration button works on a copy of the exchange's values, and only a Read result
    // writes them back.
    CParamConfig::Values values = FR::ConfigValues(Exchange());
    CParamConfigButton button(CParamConfig::FrameKind);
    const CParamConfigButton::Result result = button.Run(page ? page->FindWindow(Buttons().config) : nullptr, values);
    // Nothing means the user did not act. Any other result except Read leaves the fields as they
    // are but still redisplays them.
    if (result == CParamConfigButton::Nothing)
        return;
    if (result == CParamConfigButton::Read)
        FR::TakeConfig(Exchange(), values);
    ShowValues();
}
