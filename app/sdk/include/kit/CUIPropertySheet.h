#pragma once
#include <kit/CIconDialog.h>
#include <ui/CPageSheet.h>

#include <vector>

class CQEXPropertyPage;
class wxBookCtrlEvent;
class wxNotebook;

// The property sheet every parameter dialog is shown in: the program's
// icon, a tab per page, OK and Cancel and no Apply button. The page sheet
// decides which hooks run; this class is its windows.
class CUIPropertySheet : public CIconDialog
{
public:
    explicit CUIPropertySheet(const wxString& caption, wxWindow* parent = nullptr, UINT selected = 0);
    ~CUIPropertySheet() override;

    // The sheet does not own its pages; add them before it is shown.
    void AddPage(CQEXPropertyPage* page);

    // Makes the windows and opens on the selected page, shown modelessly
    // (a test drives it); false when there are no pages.
    bool Open();
    // Open, then the modal loop: wxID_OK or wxID_CANCEL.
    int ShowModal() override;

    // The tab the user picks, OK and Cancel, as their controls do them.
    bool SelectPage(int index);
    bool PressOK();
    void PressCancel();

    const CPageSheet& GetPageSheet() const { return m_sheet; }
    wxNotebook* GetNotebook() const { return m_pNotebook; }
    int GetPageIndex(const CQEXPropertyPage* page) const;

private:
    int TabRowWidth() const;
    void GrowToActivePage();
    void OnPageChanging(wxBookCtrlEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    wxString m_strCaption;
    wxWindow* m_pParent;
    UINT m_nSelected;
    std::vector<CQEXPropertyPage*> m_pages;
    CPageSheet m_sheet;
    wxNotebook* m_pNotebook = nullptr;
};
