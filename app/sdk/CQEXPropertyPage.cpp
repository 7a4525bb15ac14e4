/*
 * A property page whose wxPanel is built inside a container window given from outside, filled from
 * and read back into the exchange m_dx, and checked by the rules m_rules. MakeWindow builds the
 * panel hidden; CreatePage shows it once, fills its controls, binds change events and applies
 * enabling; DropWindow destroys it and allows a rebuild. Each edit runs FromControls,
 * CorrectValues and, if needed, ToControls. Leaving or applying runs TakeValues, which
 * range-checks and applies the rules, refusing with a message and the focus on the offending
 * control; a successful leave calls m_onLeave with this page.
 */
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
    // The panel and tooltip go with the page; the container window is not destroyed here.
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

void CQEXPropertyPage::MakeWindow()
{
    // Nothing is built without a container, and a panel already parented to it is kept, so
    // repeated calls do no work.
    if (!m_container || (m_page && m_page->GetParent() == m_container.get()))
        return;
    // A window left in the tab of a sheet that is not yet taken down.
    DropWindow();
    wxPanel* page = new wxPanel(m_container.get());
    page->Hide();
    m_page = page;
    BuildPage(page);
    if (!m_container->GetSizer())
        m_container->SetSizer(new wxBoxSizer(wxVERTICAL));
    m_container->GetSizer()->Add(page, 1, wxEXPAND);
    // A hidden window takes no room in its sizer, and GTK lays a control
    // out in the size its tab has, none before the sheet is fitted: the tab
    // asks for the page's size itself.
    m_container->SetMinSize(page->GetBestSize());
    // The container only grows: IncTo keeps the larger of each dimension, so a 300x200 container
    // with a 250x260 page becomes 300x260.
    wxSize size = m_container->GetSize();
    size.IncTo(page->GetBestSize());
    m_container->SetSize(size);
}

void CQEXPropertyPage::CreatePage()
{
    // Runs once per built panel; DropWindow clears m_bActivated, so a rebuilt panel is filled
    // again.
    if (m_bActivated)
        return;
    MakeWindow();
    wxPanel* page = m_page.get();
    if (!page)
        return;
    m_bActivated = true;
    page->Show();
    m_container->Layout();
    CorrectValues();
    m_dx.ToControls(page);
    InitColors();
    m_tooltip.Create(page, TRUE);
    // Bound only after the first ToControls, so text events raised by filling the controls do not
    // run UpdateControls.
    page->Bind(wxEVT_CHECKBOX, &CQEXPropertyPage::OnChange, this);
    page->Bind(wxEVT_RADIOBUTTON, &CQEXPropertyPage::OnChange, this);
    page->Bind(wxEVT_CHOICE, &CQEXPropertyPage::OnChange, this);
    page->Bind(wxEVT_COMBOBOX, &CQEXPropertyPage::OnChange, this);
    page->Bind(wxEVT_LISTBOX, &CQEXPropertyPage::OnChange, this);
    page->Bind(wxEVT_TEXT, &CQEXPropertyPage::OnChange, this);
    OnInitDialog();
    ApplyEnabling();
}

void CQEXPropertyPage::DestroyPage()
{
    DropWindow();
}

void CQEXPropertyPage::DropWindow()
{
    m_tooltip.DestroyToolTip();
    if (wxPanel* page = m_page.get())
    {
        // Detached first so the container's sizer keeps no pointer to the destroyed panel.
        if (wxWindow* container = page->GetParent(); container && container->GetSizer())
            container->GetSizer()->Detach(page);
        page->Destroy();
    }
    m_page = nullptr;
    m_bActivated = false;
}

void CQEXPropertyPage::OnChange(wxCommandEvent& event)
{
    // Skip lets other handlers of the control still see the event.
    event.Skip();
    UpdateControls();
}

void CQEXPropertyPage::UpdateControls()
{
    wxWindow* page = GetPageWindow();
    if (!page)
        return;
    m_dx.FromControls(page);
    // Controls are rewritten only when CorrectValues reports a change, so what the user is typing
    // is otherwise left alone.
    if (CorrectValues())
        m_dx.ToControls(page);
    ApplyEnabling();
}

void CQEXPropertyPage::ShowValues()
{
    wxWindow* page = GetPageWindow();
    if (!page)
        return;
    CorrectValues();
    m_dx.ToControls(page);
    OnValuesShown();
    ApplyEnabling();
}

void CQEXPropertyPage::TakeShared(const CQEXPropertyPage& from)
{
    // Only the shared fields come from the other page's exchange; they are then corrected and
    // shown here.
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
    // Colours are read only after the values pass, so a refused apply leaves the colour fields as
    // they were.
    TakeColors();
    return TRUE;
}

void CQEXPropertyPage::InitColors()
{
    for (int i = 0; i < m_dx.GetRowCount(); ++i)
    {
        const CDataExchange::Row& row = m_dx.GetRow(i);
        // Only held rows with a field are looked at; a control that is not a CColorComboEx is
        // skipped by the dynamic_cast.
        if (row.kind != CDataExchange::Held || !row.field)
            continue;
        if (auto* combo = dynamic_cast<CColorComboEx*>(m_page->FindWindow(row.id)))
            combo->Init(row.n);
    }
}

void CQEXPropertyPage::TakeColors()
{
    if (!GetPageWindow())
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
    // A page whose window was never built has nothing to check and never blocks leaving or
    // applying.
    if (!GetPageWindow())
        return TRUE;
    m_dx.FromControls(m_page.get());
    // A row number of a value outside its range, or negative when every value is within range.
    const int badNumber = m_dx.CheckRanges();
    if (badNumber >= 0)
    {
        ShowMessage(m_dx.RangeMessage(badNumber), m_strTitle);
        if (wxWindow* control = m_page->FindWindow(m_dx.GetRow(badNumber).id))
            control->SetFocus();
        return FALSE;
    }
    // Negative when every rule accepts; otherwise the index of the refusing apply row, whose
    // message, caption and control are used below.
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
    wxMessageBox(message, caption, wxOK | wxICON_WARNING, GetPageWindow());
}

void CQEXPropertyPage::ApplyEnabling()
{
    // Callers reach this only after a page window has been checked for or just built.
    CDialogControls controls(*m_page);
    m_rules.ApplyEnabling(m_dx, controls);
    // A control the rules show or hide takes or gives up its place.
    m_page->Layout();
}
