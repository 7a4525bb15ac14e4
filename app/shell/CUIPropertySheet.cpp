#include <shell/CUIPropertySheet.h>

#include <shell/CQEXPropertyPage.h>

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>

CUIPropertySheet::CUIPropertySheet(const wxString& caption, wxWindow* parent, UINT selected)
    : m_strCaption(caption), m_pParent(parent), m_nSelected(selected)
{
}

CUIPropertySheet::~CUIPropertySheet()
{
    // The pages outlive the sheet.
    for (CQEXPropertyPage* page : m_pages)
        page->SetLeaveHandler(nullptr);
}

void CUIPropertySheet::AddPage(CQEXPropertyPage* page)
{
    m_pages.push_back(page);
    m_sheet.AddPage(page);
    // A field shown on several pages (the frame block) shows what the user
    // left it at on any of them.
    page->SetLeaveHandler([this](CQEXPropertyPage& left) {
        for (CQEXPropertyPage* other : m_pages)
            if (other != &left)
                other->TakeShared(left);
    });
}

int CUIPropertySheet::GetPageIndex(const CQEXPropertyPage* page) const
{
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i] == page)
            return static_cast<int>(i);
    return -1;
}

bool CUIPropertySheet::Open()
{
    if (m_pages.empty() || !CreateIconDialog(m_pParent, m_strCaption))
        return false;
    m_pNotebook = new wxNotebook(this, wxID_ANY);
    // Each tab holds an empty panel until its page is first activated.
    for (CQEXPropertyPage* page : m_pages)
    {
        wxPanel* tab = new wxPanel(m_pNotebook);
        page->SetContainer(tab);
        m_pNotebook->AddPage(tab, page->GetTitle());
    }
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pNotebook, 1, wxEXPAND | wxALL, 7);
    sizer->Add(MakeOkCancel(), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 7);
    SetSizer(sizer);

    const int selected = m_nSelected < m_pages.size() ? static_cast<int>(m_nSelected) : 0;
    m_sheet.Open(selected);
    m_pNotebook->ChangeSelection(m_sheet.GetActiveIndex());
    m_pNotebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, &CUIPropertySheet::OnPageChanging, this);
    Bind(wxEVT_BUTTON, &CUIPropertySheet::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CUIPropertySheet::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, &CUIPropertySheet::OnClose, this);
    Fit();
    SetMinSize(GetSize());
    CentreOnScreen();
    Show();
    return true;
}

int CUIPropertySheet::ShowModal()
{
    if (!Open())
        return wxID_CANCEL;
    Hide();
    return wxDialog::ShowModal();
}

bool CUIPropertySheet::SelectPage(int index)
{
    if (!m_sheet.SetActivePage(index))
        return false;
    m_pNotebook->ChangeSelection(index);
    GrowToActivePage();
    return true;
}

// A page is made when first shown, after the sheet was fitted to the first
// one; a larger page would be cut off.
void CUIPropertySheet::GrowToActivePage()
{
    m_pNotebook->InvalidateBestSize();
    InvalidateBestSize();
    wxSize size = GetSize();
    size.IncTo(GetBestSize());
    if (size == GetSize())
        return;
    SetMinSize(size);
    SetSize(size);
    Layout();
}

void CUIPropertySheet::OnPageChanging(wxBookCtrlEvent& event)
{
    // The page sheet has run the hooks; the notebook only follows.
    if (!m_sheet.SetActivePage(event.GetSelection()))
    {
        event.Veto();
        return;
    }
    CallAfter(&CUIPropertySheet::GrowToActivePage);
}

bool CUIPropertySheet::PressOK()
{
    if (m_sheet.PressOK())
    {
        EndWith(wxID_OK);
        return true;
    }
    if (m_sheet.IsOpen() && m_pNotebook->GetSelection() != m_sheet.GetActiveIndex())
    {
        m_pNotebook->ChangeSelection(m_sheet.GetActiveIndex());
        GrowToActivePage();
    }
    return false;
}

void CUIPropertySheet::PressCancel()
{
    m_sheet.PressCancel();
    EndWith(wxID_CANCEL);
}

void CUIPropertySheet::OnOK(wxCommandEvent&)
{
    PressOK();
}

void CUIPropertySheet::OnCancel(wxCommandEvent&)
{
    PressCancel();
}

void CUIPropertySheet::OnClose(wxCloseEvent&)
{
    if (m_sheet.IsOpen())
        PressCancel();
}
