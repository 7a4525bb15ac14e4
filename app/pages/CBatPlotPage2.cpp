/*
 * Builds and runs the plot job's page setup page. The constructor binds the fields to
 * CPageSetupRules. BuildPage lays out the source group and the local group. OnInitDialog asks the
 * job, through Ask, for device, paper and style names and fills the lists, then shows the scale.
 * Changing the device refills the paper list, and changing the scale applies that item's values.
 * The read button picks a drawing and one of its page setups. Leaving or applying the page checks
 * the three list choices and stores them, and DestroyPage ends the job's name queries.
 */
#include <pages/CBatPlotPage2.h>

#include <pages/CPageSetupSelectDlg.h>
#include <pages/CPlotNameSource.h>
#include <kit/CQEXIconFileDlg.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace
{
using PS = CPageSetupRules;
constexpr UINT kFileIcon = 135;
const wchar_t kDeviceCaption[] = L"打印机检测失败";
const wchar_t kNoDevice[] = L"系统未能正确检测到打印机，请关闭本对话框后重新运行批量打印！";

// Copies count wide strings, starting at first, into the array a wxChoice is built from. This is
// how the rules' scale and direction tables become list items.
wxArrayString Items(const wchar_t* const* first, size_t count)
{
    wxArrayString items;
    for (size_t i = 0; i < count; ++i)
        items.Add(first[i]);
    return items;
}

wxStaticText* Label(wxWindow* parent, int id, const wchar_t* text)
{
    return new wxStaticText(parent, id, text);
}

// Every edit gets this width, the default height and a length cap of CDataExchange::MaxText, so
// typed text never exceeds what the exchange takes.
wxTextCtrl* Edit(wxWindow* parent, int id, int width, long style = 0)
{
    auto* edit = new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1), style);
    edit->SetMaxLength(CDataExchange::MaxText);
    return edit;
}
}

CBatPlotPage2::CBatPlotPage2(CPlotNameSource* job) : CQEXPropertyPage(wxS("页面设置")), m_pJob(job)
{
    PS::Bind(Exchange());
    PS::AddRules(Rules());
}

void CBatPlotPage2::BuildPage(wxWindow* page)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    BuildSource(page, sizer);
    BuildLocal(page, sizer);
    page->SetSizer(sizer);
}

// The four modes, the hidden radio for none, then the page setup read in.
void CBatPlotPage2::BuildSource(wxWindow* page, wxSizer* sizer)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, page, wxS("页面设置方式："));
    wxWindow* box = group->GetStaticBox();
    auto* radios = new wxBoxSizer(wxHORIZONTAL);
    // The radios follow kTypes by index, so ids[i] must be the id for kTypes[i], and kTypes may
    // hold at most four entries. Only the first radio starts a group.
    const int ids[] = {PS::IDC_DEFAULT, PS::IDC_LAST, PS::IDC_FROM_FILE, PS::IDC_LOCAL};
    for (size_t i = 0; i < PS::kTypes.size(); ++i)
        radios->Add(new wxRadioButton(box, ids[i], PS::kTypes[i], wxDefaultPosition, wxDefaultSize,
                                      i == 0 ? wxRB_GROUP : 0),
                    0, wxRIGHT, 12);
    // It has no wxRB_GROUP, so it joins the four radios above; selecting it leaves every visible
    // one cleared.
    auto* none = new wxRadioButton(box, PS::IDC_NO_TYPE, wxEmptyString);
    none->Hide();
    radios->Add(none);
    group->Add(radios, 0, wxALL, 4);
    auto* grid = new wxFlexGridSizer(3, 6, 6);
    grid->AddGrowableCol(1);
    grid->Add(Label(box, PS::IDC_FILE_LABEL, L"文件名称："), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(Edit(box, PS::IDC_FILE, 300, wxTE_READONLY), 1, wxEXPAND);
    // An empty cell keeps the three-column grid aligned, because only the page setup row has a
    // button.
    grid->AddSpacer(0);
    grid->Add(Label(box, PS::IDC_SETUP_LABEL, L"页面设置："), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(Edit(box, PS::IDC_SETUP, 300, wxTE_READONLY), 1, wxEXPAND);
    grid->Add(new wxButton(box, PS::IDC_READ, wxS("读入")), 0, wxALIGN_CENTER_VERTICAL);
    group->Add(grid, 0, wxEXPAND | wxALL, 4);
    sizer->Add(group, 0, wxEXPAND | wxALL, 8);
    page->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnReadPageSetup(); }, PS::IDC_READ);
}

void CBatPlotPage2::BuildLocal(wxWindow* page, wxSizer* sizer)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, page, wxS("本地设置："));
    wxWindow* box = group->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 6, 6);
    grid->AddGrowableCol(1);
    // Each pair is a label id and a list id. The three lists start empty and are filled from the
    // job's names in OnInitDialog.
    const std::pair<int, int> lists[] = {
        {PS::IDC_DEVICE_LABEL, PS::IDC_DEVICE}, {PS::IDC_STYLE_LABEL, PS::IDC_STYLE}, {PS::IDC_PAPER_LABEL, PS::IDC_PAPER}};
    const wchar_t* labels[] = {L"打印设备：", L"打印样式：", L"纸张大小："};
    for (size_t i = 0; i < 3; ++i)
    {
        grid->Add(Label(box, lists[i].first, labels[i]), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(new wxChoice(box, lists[i].second, wxDefaultPosition, wxSize(300, -1)), 1, wxEXPAND);
    }
    grid->Add(Label(box, PS::IDC_SCALE_LABEL, L"打印比例："), 0, wxALIGN_CENTER_VERTICAL);
    auto* scale = new wxBoxSizer(wxHORIZONTAL);
    scale->Add(new wxChoice(box, PS::IDC_SCALE, wxDefaultPosition, wxDefaultSize,
                            Items(PS::kScales.data(), PS::kScales.size())),
               0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    scale->Add(Edit(box, PS::IDC_MM, 60), 0, wxALIGN_CENTER_VERTICAL);
    scale->Add(Label(box, PS::IDC_MM_LABEL, L"毫米 ＝"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
    scale->Add(Edit(box, PS::IDC_UNIT, 60), 0, wxALIGN_CENTER_VERTICAL);
    scale->Add(Label(box, PS::IDC_UNIT_LABEL, L"图形单位"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    grid->Add(scale);
    grid->Add(Label(box, PS::IDC_OFFSET_LABEL, L"打印偏移："), 0, wxALIGN_CENTER_VERTICAL);
    auto* offset = new wxBoxSizer(wxHORIZONTAL);
    offset->Add(Label(box, PS::IDC_X_LABEL, L"X"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    offset->Add(Edit(box, PS::IDC_OX, 60), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    offset->Add(Label(box, PS::IDC_Y_LABEL, L"Y"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    offset->Add(Edit(box, PS::IDC_OY, 60), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 16);
    offset->Add(new wxCheckBox(box, PS::IDC_CENTER, wxS("居中打印")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 16);
    offset->Add(new wxChoice(box, PS::IDC_DIRECT, wxDefaultPosition, wxDefaultSize,
                             Items(PS::kDirections.data(), PS::kDirections.size())),
                0, wxALIGN_CENTER_VERTICAL);
    // The direction is the list's; these two radios are kept hidden for
    // the ids the page has always had.
    for (int id : {PS::IDC_LANDSCAPE, PS::IDC_PORTRAIT})
    {
        // id - IDC_LANDSCAPE indexes kDirections: 0 for landscape and IDC_PORTRAIT - IDC_LANDSCAPE
        // for portrait, which must stay inside the table.
        auto* radio = new wxRadioButton(box, id, PS::kDirections[id - PS::IDC_LANDSCAPE], wxDefaultPosition,
                                        wxDefaultSize, id == PS::IDC_LANDSCAPE ? wxRB_GROUP : 0);
        radio->Hide();
        offset->Add(radio);
    }
    grid->Add(offset);
    group->Add(grid, 0, wxEXPAND | wxALL, 6);
    sizer->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    // Skip lets other handlers see the selection change too. The device change then refills the
    // paper list, and the scale change applies the new scale.
    page->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) { event.Skip(); OnSelchangeDevice(); }, PS::IDC_DEVICE);
    page->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) { event.Skip(); OnSelchangeScale(); }, PS::IDC_SCALE);
}

wxChoice* CBatPlotPage2::List(int id) const
{
    wxWindow* page = GetPageWindow();
    // Null before BuildPage, once there is no page window, or when id names a control that is not
    // a wxChoice.
    return page ? dynamic_cast<wxChoice*>(page->FindWindow(id)) : nullptr;
}

CPageSetupRules::Choice CBatPlotPage2::Chosen(int id) const
{
    // Without a list the Choice is returned as constructed. With no selection the index is
    // wxNOT_FOUND and the text stays empty.
    PS::Choice choice;
    if (wxChoice* list = List(id))
    {
        choice.index = list->GetSelection();
        if (choice.index != wxNOT_FOUND)
            choice.text = list->GetString(choice.index).ToStdWstring();
    }
    return choice;
}

void CBatPlotPage2::FillList(int id, const std::vector<std::wstring>& names, const std::wstring& text)
{
    wxChoice* list = List(id);
    if (!list)
        return;
    list->Clear();
    for (const std::wstring& name : names)
        list->Append(name);
    // The refilled list selects whatever index MatchItem finds for the saved text. Below zero the
    // list has no selection.
    const int chosen = PS::MatchItem(names, text);
    if (chosen >= 0)
        list->SetSelection(chosen);
}

void CBatPlotPage2::OnInitDialog()
{
    for (const PS::Tip& tip : PS::kTips)
        AddItemTip(tip.id, tip.text);
    // One failed query ends the filling: a host that stopped answering
    // would keep the user waiting once more for each list.
    if (m_pJob && FillDevices() && FillMedia())
        FillStyles();
    // Runs even with no job or after a failed query, so the scale controls always reflect the
    // stored MM and unit values.
    ShowScale();
}

BOOL CBatPlotPage2::Ask(const std::function<BOOL(std::vector<std::wstring>&)>& query,
                        std::vector<std::wstring>& names, const wxString& caption)
{
    // With no job nothing is asked, names stays as passed, and the caller carries on as if the
    // query had succeeded.
    if (!m_pJob)
        return TRUE;
    wxBusyCursor busy;
    // A failed query with an empty error text still counts as success, so only a reported error
    // stops the filling. In that case names keeps whatever the query left in it.
    if (query(names) || m_pJob->GetNameQueryError().empty())
        return TRUE;
    names.clear();
    ShowMessage(wxString(kNoDevice) + wxS("\n") + m_pJob->GetNameQueryError(), caption);
    return FALSE;
}

BOOL CBatPlotPage2::FillDevices()
{
    std::vector<std::wstring> names;
    if (!Ask([this](std::vector<std::wstring>& out) { return m_pJob->GetPlotDeviceNames(out); }, names, kDeviceCaption))
        return FALSE;
    // A successful query that returns no devices still warns, but returns TRUE, so the paper and
    // style lists are still filled.
    if (names.empty())
        ShowMessage(kNoDevice, kDeviceCaption);
    FillList(PS::IDC_DEVICE, names, Exchange().TextValue(PS::kDevice));
    return TRUE;
}

BOOL CBatPlotPage2::FillMedia()
{
    const PS::Choice device = Chosen(PS::IDC_DEVICE);
    // With no device chosen there is nothing to ask paper sizes for, so the paper list keeps its
    // items and the filling goes on.
    if (device.index < 0)
        return TRUE;
    const PS::Choice paper = Chosen(PS::IDC_PAPER);
    // Device and paper are saved before the paper list is cleared, so the refill can reselect the
    // same paper size when the new device offers it.
    Exchange().SetValue(PS::kDevice, device.text);
    if (paper.index >= 0)
        Exchange().SetValue(PS::kPageSize, paper.text);
    std::vector<std::wstring> names;
    const BOOL asked = Ask([this, &device](std::vector<std::wstring>& out) {
        return m_pJob->GetMediaNames(out, device.text);
    }, names, kDeviceCaption);
    // The list is filled even after a failed query; names was cleared by Ask, so the paper list
    // ends up empty.
    FillList(PS::IDC_PAPER, names, Exchange().TextValue(PS::kPageSize));
    return asked;
}

BOOL CBatPlotPage2::FillStyles()
{
    std::vector<std::wstring> names;
    const BOOL asked = Ask([this](std::vector<std::wstring>& out) { return m_pJob->GetPlotStyleNames(out); }, names,
                           kDeviceCaption);
    FillList(PS::IDC_STYLE, names, Exchange().TextValue(PS::kStyleTable));
    return asked;
}

// The scale item MM and PicUnit name, then what choosing it sets.
void CBatPlotPage2::ShowScale()
{
    const int item = PS::ScaleItem(Exchange().TextValue(PS::kMM), Exchange().TextValue(PS::kPicUnit));
    Exchange().SetValue(PS::kScale, item);
    // TakeScale sets the exchange values for that item, and ShowValues then writes them into the
    // controls.
    PS::TakeScale(item, Exchange());
    ShowValues();
}

void CBatPlotPage2::OnSelchangeDevice()
{
    UpdateControls();
    FillMedia();
}

void CBatPlotPage2::OnSelchangeScale()
{
    UpdateControls();
    // kScale is read after UpdateControls, so it is the index just chosen in the scale list.
    PS::TakeScale(Exchange().IntValue(PS::kScale), Exchange());
    ShowValues();
}

void CBatPlotPage2::OnReadPageSetup()
{
    UpdateControls();
    wxWindow* page = GetPageWindow();
    CQEXIconFileDlg dialog(kFileIcon, TRUE, wxS("dwg"), wxEmptyString, 0, wxS("AutoCAD图形文件(*.dwg)|*.dwg||"),
                           page ? wxGetTopLevelParent(page) : nullptr);
    dialog.SetMessage(wxS("选择页面设置文件"));
    // A cancel leaves the stored file and page setup name untouched.
    if (dialog.ShowModal() != wxID_OK)
        return;
    const std::wstring path = dialog.GetPath().ToStdWstring();
    if (const std::wstring why = PS::CheckChosen(path, L"文件名称"); !why.empty())
    {
        ShowMessage(why, wxS("文件名称错误"));
        return;
    }
    std::vector<std::wstring> names;
    // With no job nothing is queried, and the chooser opens with an empty name list.
    if (m_pJob && !m_pJob->GetPageSetupNames(names, path))
    {
        const std::wstring why = m_pJob->GetNameQueryError();
        // An empty error text falls back to a general message that the drawing cannot be opened.
        ShowMessage(wxS("不能读入图形文件的页面设置！\n") + (why.empty() ? std::wstring(L"图形文件不能打开") : why),
                    wxS("读入页面设置失败"));
        return;
    }
    CPageSetupSelectDlg chooser(page ? wxGetTopLevelParent(page) : nullptr);
    chooser.m_names = names;
    if (!chooser.Create() || chooser.ShowModal() != wxID_OK)
        return;
    if (const std::wstring why = PS::CheckChosen(chooser.m_strChosen, L"页面设置"); !why.empty())
    {
        ShowMessage(why, wxS("页面设置错误"));
        return;
    }
    // File and page name are stored only together, after both checks pass, so a cancel or a
    // refusal at any earlier step keeps the previous pair.
    Exchange().SetValue(PS::kFileName, path);
    Exchange().SetValue(PS::kPageName, chooser.m_strChosen);
    ShowValues();
}

BOOL CBatPlotPage2::TakeLists()
{
    // With no page window there are no lists to read, so leaving or applying is not blocked.
    if (!GetPageWindow())
        return TRUE;
    const PS::Choice device = Chosen(PS::IDC_DEVICE);
    const PS::Choice style = Chosen(PS::IDC_STYLE);
    const PS::Choice paper = Chosen(PS::IDC_PAPER);
    // CheckLists judges the three choices against the page type. A refusal supplies the message,
    // the caption and the control to focus, and the choices are not stored.
    if (const PS::Refusal* refusal = PS::CheckLists(Exchange().IntValue(PS::kPageType), device, style, paper))
    {
        ShowMessage(refusal->message, refusal->caption);
        if (wxWindow* control = GetPageWindow()->FindWindow(refusal->control))
            control->SetFocus();
        return FALSE;
    }
    PS::TakeLists(Exchange(), device, style, paper);
    return TRUE;
}

BOOL CBatPlotPage2::OnKillActive()
{
    // && short-circuits: the lists are checked only after the base class accepts, and FALSE from
    // either step refuses the change.
    return CQEXPropertyPage::OnKillActive() && TakeLists();
}

BOOL CBatPlotPage2::OnApply()
{
    return CQEXPropertyPage::OnApply() && TakeLists();
}

// The sheet has ended: the drawing the queries asked goes with it.
void CBatPlotPage2::DestroyPage()
{
    CQEXPropertyPage::DestroyPage();
    // The base page is destroyed first; with no job there are no queries to end.
    if (m_pJob)
        m_pJob->EndNameQueries();
}

void CBatPlotPage2::ShowMessage(const wxString& message, const wxString& caption)
{
    wxMessageBox(message, caption, wxOK | wxICON_INFORMATION, GetPageWindow());
}
