#include <kit/CQEXPropertyPage.h>

#include <shared/CINMatchingCode.h>
#include <kit/CColorComboEx.h>
#include <ui/CDialogControls.h>

#include <wx/msgdlg.h>
#include <wx/sizer.h>

CQEXPropertyPage::CQEXPropertyPage(const wxString& title) : m_strTitle(title)
{
}

CQEXPropertyPage::~CQEXPropertyPage()
{
    DestroyPage();
}

void CQEXPropertyPage::ConvertMatchCode(int& value, BOOL textRules, BOOL toIndex)
{
    CINMatchingCode::ConvertMatchCode(value, textRules, toIndex);
}

wxWindow* CQEXPropertyPage::GetSheetWindow() const
{
    return m_container ? wxGetTopLevelParent(m_container.get()) : nullptr;
}

void CQEXPropertyPage::CreatePage()
{
    if (m_page || !m_container)
        return;
    wxPanel* page = new wxPanel(m_container.get());
    m_page = page;
    BuildPage(page);
    if (!m_container->GetSizer())
        m_container->SetSizer(new wxBoxSizer(wxVERTICAL));
    m_container->GetSizer()->Add(page, 1, wxEXPAND);
    // GTK lays a control out in the size its tab has, none before the
    // sheet is fitted: the tab asks for the page's size at once.
    m_container->SetMinSize(page->GetBestSize());
    wxSize size = m_container->GetSize();
    size.IncTo(page->GetBestSize());
    m_container->SetSize(size);
    m_container->Layout();
    CorrectValues();
    m_dx.ToControls(page);
    InitColors();
    m_tooltip.Create(page, TRUE);
    page->Bind(wxEVT_CHECKBOX, &CQEXPropertyPage::OnChange, this);
    page->Bind(wxEVT_RADIOBUTTON, &CQEXPropertyPage::OnChange, this);
    page->Bind(wxEVT_CHOICE, &CQEXPropertyPage::OnChange, this);
    page->Bind(wxEVT_COMBOBOX, &CQEXPropertyPage::OnChange, this);
    page->Bind(wxEVT_LISTBOX, &CQEXPropertyPage::OnChange, this);
    page->Bind(wxEVT_TEXT, &CQEXPropertyPage::OnChange, this);
    OnInitDialog();
    ApplyEnabling();
}

wxSize CQEXPropertyPage::MeasurePage()
{
    if (m_page)
        return m_page->GetBestSize();
    if (!m_container)
        return wxDefaultSize;
    auto* scratch = new wxPanel(m_container.get());
    scratch->Hide();
    BuildPage(scratch);
    const wxSize size = scratch->GetBestSize();
    delete scratch;
    return size;
}

void CQEXPropertyPage::DestroyPage()
{
    m_tooltip.DestroyToolTip();
    if (wxPanel* page = m_page.get())
    {
        if (m_container && m_container->GetSizer())
            m_container->GetSizer()->Detach(page);
        page->Destroy();
    }
    m_page = nullptr;
}

void CQEXPropertyPage::OnChange(wxCommandEvent& event)
{
    event.Skip();
    UpdateControls();
}

void CQEXPropertyPage::UpdateControls()
{
    if (!m_page)
        return;
    m_dx.FromControls(m_page.get());
    if (CorrectValues())
        m_dx.ToControls(m_page.get());
    ApplyEnabling();
}

void CQEXPropertyPage::ShowValues()
{
    if (!m_page)
        return;
    CorrectValues();
    m_dx.ToControls(m_page.get());
    OnValuesShown();
    ApplyEnabling();
}

void CQEXPropertyPage::TakeShared(const CQEXPropertyPage& from)
{
    m_dx.CopyShared(from.m_dx);
    ShowValues();
}

BOOL CQEXPropertyPage::OnSetActive()
{
    ShowValues();
    return TRUE;
}

BOOL CQEXPropertyPage::OnKillActive()
{
    return TakeValues();
}

BOOL CQEXPropertyPage::OnApply()
{
    if (!TakeValues())
        return FALSE;
    TakeColors();
    return TRUE;
}

void CQEXPropertyPage::InitColors()
{
    for (int i = 0; i < m_dx.GetRowCount(); ++i)
    {
        const CDataExchange::Row& row = m_dx.GetRow(i);
        if (row.kind != CDataExchange::Held || !row.field)
            continue;
        if (auto* combo = dynamic_cast<CColorComboEx*>(m_page->FindWindow(row.id)))
            combo->Init(row.n);
    }
}

void CQEXPropertyPage::TakeColors()
{
    if (!m_page)
        return;
    for (int i = 0; i < m_dx.GetRowCount(); ++i)
    {
        const CDataExchange::Row& row = m_dx.GetRow(i);
        if (row.kind != CDataExchange::Held || !row.field)
            continue;
        if (auto* combo = dynamic_cast<CColorComboEx*>(m_page->FindWindow(row.id)))
            m_dx.SetValue(*row.field, combo->GetColor());
    }
}

BOOL CQEXPropertyPage::TakeValues()
{
    if (!m_page)
        return TRUE;
    m_dx.FromControls(m_page.get());
    const int badNumber = m_dx.CheckRanges();
    if (badNumber >= 0)
    {
        ShowMessage(m_dx.RangeMessage(badNumber), m_strTitle);
        if (wxWindow* control = m_page->FindWindow(m_dx.GetRow(badNumber).id))
            control->SetFocus();
        return FALSE;
    }
    const int refused = m_rules.CheckApply(m_dx);
    // A trimmed field shows trimmed whether or not a later row refuses.
    m_dx.ToControls(m_page.get());
    if (refused < 0)
    {
        if (m_onLeave)
            m_onLeave(*this);
        return TRUE;
    }
    const CPageRules::ApplyRow& row = m_rules.GetApplyRow(refused);
    ShowMessage(row.message, row.caption);
    if (wxWindow* control = m_page->FindWindow(row.control))
        control->SetFocus();
    return FALSE;
}

void CQEXPropertyPage::ShowMessage(const wxString& message, const wxString& caption)
{
    wxMessageBox(message, caption, wxOK | wxICON_WARNING, m_page.get());
}

void CQEXPropertyPage::ApplyEnabling()
{
    CDialogControls controls(*m_page);
    m_rules.ApplyEnabling(m_dx, controls);
    // A control the rules show or hide takes or gives up its place.
    m_page->Layout();
}
