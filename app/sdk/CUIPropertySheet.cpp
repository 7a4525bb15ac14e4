#include <kit/CUIPropertySheet.h>

#include <kit/CQEXPropertyPage.h>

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
    // A sheet grows with its window, so a long text or list can be seen.
    if (m_pages.empty() || !CreateIconDialog(m_pParent, m_strCaption, ProgramIcon, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER))
        return false;
    m_pNotebook = new wxNotebook(this, wxID_ANY);
    // Every page's window is made now, hidden in its tab, so the sheet
    // opens as large as its largest page and keeps its size; a page takes
    // its values when it is first shown.
    for (CQEXPropertyPage* page : m_pages)
    {
        wxPanel* tab = new wxPanel(m_pNotebook);
        page->SetContainer(tab);
        m_pNotebook->AddPage(tab, page->GetTitle());
        page->MakeWindow();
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
    wxSize size = GetSize();
    size.IncTo(wxSize(TabRowWidth() + GetSize().x - m_pNotebook->GetSize().x, -1));
    SetMinSize(size);
    SetSize(size);
    Layout();
    // Over the window it belongs to, where the person who opened it looks.
    CentreOnParent();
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

// Every tab shows: GTK puts those that do not fit behind scroll arrows,
// where a person does not look for them.
int CUIPropertySheet::TabRowWidth() const
{
    // A tab's label, its padding and its share of the row's ends.
    const int padding = FromDIP(36);
    int width = FromDIP(16);
    for (CQEXPropertyPage* page : m_pages)
        width += m_pNotebook->GetTextExtent(page->GetTitle()).x + padding;
    return width;
}

// A page's values go in when it is first shown, after the sheet was fitted:
// a list filled then, or a control its rules show, can ask for more room.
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
