#include <pages/CPageSetupSelectDlg.h>

#include <pages/CPageSetupRules.h>

#include <wx/listbox.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <gtk/gtk.h>

#include <algorithm>

namespace
{
// The height the list was drawn with, about seven rows.
constexpr int kListHeight = 180;
}

CPageSetupSelectDlg::CPageSetupSelectDlg(wxWindow* parent) : m_pParent(parent)
{
}

bool CPageSetupSelectDlg::Create()
{
    if (!CreateIconDialog(m_pParent, wxS("选择页面设置"), ProgramIcon, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER))
        return false;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, wxS("页面设置列表："));
    m_pList = new wxListBox(group->GetStaticBox(), CPageSetupRules::IDC_SETUP_LIST, wxDefaultPosition,
                            FromDIP(wxSize(220, kListHeight)), 0, nullptr, wxLB_SINGLE);
    group->Add(m_pList, 1, wxEXPAND | wxALL, 6);
    sizer->Add(group, 1, wxEXPAND | wxALL, 8);
    FitWithOkCancel(sizer);
    Bind(wxEVT_INIT_DIALOG, &CPageSetupSelectDlg::OnInitDialog, this);
    Bind(wxEVT_BUTTON, &CPageSetupSelectDlg::OnOK, this, wxID_OK);
    return true;
}

void CPageSetupSelectDlg::OnInitDialog(wxInitDialogEvent&)
{
    m_pList->Clear();
    m_pList->Append(CPageSetupRules::kDefaultSetup);
    int widest = 0;
    for (const std::wstring& name : m_names)
    {
        m_pList->Append(name);
        widest = std::max(widest, m_pList->GetTextExtent(name).x);
    }
    m_pList->SetSelection(0);
    // Wide enough for the longest name beside a scroll bar, so no name is cut.
    const int width = widest + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_pList) + FromDIP(24);
    if (width > m_pList->GetMinSize().x)
        m_pList->SetMinSize(wxSize(width, m_pList->GetMinSize().y));
    FitWholeRows();
    GetSizer()->SetSizeHints(this);
}

// A row cut through at the foot looks like a fault and hides whether more
// follow, so the list is as high as whole rows. GTK's rows are taller than
// the font's lines by its own padding, so the row's height is the one GTK
// lays the list's first row out with.
void CPageSetupSelectDlg::FitWholeRows()
{
    GtkTreeView* tree = m_pList->m_treeview;
    int width = 0;
    // Asking the width lays the rows out, which gives them their heights.
    gtk_widget_get_preferred_width(GTK_WIDGET(tree), &width, nullptr);
    GtkTreePath* first = gtk_tree_path_new_first();
    GdkRectangle row{};
    gtk_tree_view_get_background_area(tree, first, nullptr, &row);
    gtk_tree_path_free(first);
    if (row.height <= 0)
        return;
    const int rows = std::max(1, (FromDIP(kListHeight) + row.height / 2) / row.height);
    // The list's frame around those rows, asked without the size the
    // list was created with.
    GtkWidget* frame = m_pList->m_widget;
    int createdWidth = 0, createdHeight = 0;
    gtk_widget_get_size_request(frame, &createdWidth, &createdHeight);
    gtk_widget_set_size_request(frame, -1, -1);
    gtk_scrolled_window_set_min_content_height(GTK_SCROLLED_WINDOW(frame), rows * row.height);
    int height = 0;
    gtk_widget_get_preferred_height(frame, &height, nullptr);
    gtk_widget_set_size_request(frame, createdWidth, createdHeight);
    m_pList->SetMinSize(wxSize(m_pList->GetMinSize().x, height));
}

void CPageSetupSelectDlg::OnOK(wxCommandEvent&)
{
    const int chosen = m_pList->GetSelection();
    if (chosen == wxNOT_FOUND)
        return;
    m_strChosen = m_pList->GetString(chosen).ToStdWstring();
    EndWith(wxID_OK);
}
