#pragma once
// What the naming, sheet count and page setup page tests share: the job's
// values as the sheet is handed them, and a person's hands on the widgets.
#include <jobs/CJobSheet.h>
#include <jobsui/CPageJobSheet.h>
#include <pages/CPageSetupRules.h>
#include <pages/CPageSetupSelectDlg.h>
#include <kit/CQEXPropertyPage.h>
#include <kit/CUIPropertySheet.h>

#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/string.h>
#include <wx/testing.h>

#include <map>
#include <string>
#include <vector>

// The job's members behind the values a sheet is shown with.
class CSheetValues
{
public:
    void Set(const CProfileField& field, int value);
    void Set(const CProfileField& field, const std::wstring& value);
    // Every value of fields with their defaults, unless set already.
    void Defaults(const std::vector<const CProfileField*>& fields);
    int Int(const CProfileField& field) const { return m_ints.at(field.Name()); }
    const std::wstring& Text(const CProfileField& field) const { return m_texts.at(field.Name()); }
    const std::vector<CJobSheet::Value>& Values() const { return m_values; }

private:
    std::map<std::wstring, int> m_ints;
    std::map<std::wstring, std::wstring> m_texts;
    std::vector<CJobSheet::Value> m_values;
};

// A refusal's message box, answered OK; what it showed.
struct CRefusal
{
    wxString message;
    wxString caption;
    long style = 0;
    bool shown = false;
};

class CExpectRefusal : public wxExpectModal<wxMessageDialog>
{
public:
    explicit CExpectRefusal(CRefusal& seen) : wxExpectModal<wxMessageDialog>(wxID_OK), m_seen(seen) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override;

private:
    CRefusal& m_seen;
};

class CPlotSheetPagesUser
{
public:
    template <class T = wxWindow>
    static T* Control(CQEXPropertyPage& page, int id)
    {
        wxWindow* window = page.GetPageWindow();
        return window ? dynamic_cast<T*>(window->FindWindow(id)) : nullptr;
    }

    static void Click(wxWindow* control);
    static void Focus(wxWindow* control);
    static void Type(wxWindow* control, const wxString& text);
    // An item picked from a drop-down with the keys.
    static void Choose(wxWindow* list, int item);
    // OK pressed; the refusal it shows.
    static CRefusal PressOKRefused(CUIPropertySheet& sheet);
    static bool PressOK(CUIPropertySheet& sheet);
    // A tip shows its title and its text, from "$1title$2text".
    static void ExpectTip(CQEXPropertyPage& page, int id, const wxString& tip);
    // Every enabled, shown label of the page no wider than its text needs.
    static void ExpectLabelsFit(wxWindow* page);
    // The page setup chooser answered: the names it offers noted, the one
    // at index picked and OK pressed.
    static int PickPageSetup(CPageSetupSelectDlg& chooser, int index, std::vector<std::wstring>& offered)
    {
        chooser.InitDialog();
        auto* list = dynamic_cast<wxListBox*>(chooser.FindWindow(CPageSetupRules::IDC_SETUP_LIST));
        if (!list)
            return wxID_CANCEL;
        for (const wxString& item : list->GetStrings())
            offered.push_back(item.ToStdWstring());
        list->SetSelection(index);
        wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
        chooser.ProcessWindowEvent(press);
        return wxID_OK;
    }
};
