#pragma once
#include <base/BaseTypes.h>
#include <ui/CDataExchange.h>
#include <ui/CPPToolTip.h>
#include <ui/CPageRules.h>
#include <ui/CSheetPage.h>

#include <wx/panel.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include <functional>

// The base of every property page: its data exchange table (filled by the
// derived page's constructor, so values can be given before the page is
// shown), its rules and its tooltips. The sheet makes the page's window,
// hidden in its tab, when it opens, so its tabs ask for the room of its
// largest page; the values go into the window, the tips and handlers are
// made and OnInitDialog runs at the page's first activation. Values are
// taken back quietly on every change and checked only when the page is left
// or applied. A colour combo's index is taken back only when the page is
// applied.
class CQEXPropertyPage : public CSheetPage
{
public:
    explicit CQEXPropertyPage(const wxString& title);
    ~CQEXPropertyPage() override;

    const wxString& GetTitle() const { return m_strTitle; }
    // Where the sheet wants the page's window: its tab.
    void SetContainer(wxWindow* container) { m_container = container; }
    // The page's window from its first activation until the sheet closes,
    // else null: before that it holds no values and takes no input, so
    // nothing may read it or show over it.
    wxWindow* GetPageWindow() const { return m_bActivated ? m_page.get() : nullptr; }
    // The sheet the page is in while it is open, shown or not, else null:
    // the parent of what the page shows over it.
    wxWindow* GetSheetWindow() const;

    // Called with the page whenever it was left or applied with its values
    // taken: the sheet hands them to the other pages showing the same fields.
    void SetLeaveHandler(std::function<void(CQEXPropertyPage&)> handler) { m_onLeave = std::move(handler); }
    // Takes the values of the fields from edits as well, into the controls
    // when the page's window exists.
    void TakeShared(const CQEXPropertyPage& from);

    CDataExchange& Exchange() { return m_dx; }
    const CDataExchange& Exchange() const { return m_dx; }
    CPageRules& Rules() { return m_rules; }
    CPPToolTip& GetToolTip() { return m_tooltip; }

    // Between a match rule's combo index and its stored code, in place: a
    // code the table lacks becomes index 0, an index outside it code 1.
    static void ConvertMatchCode(int& value, BOOL textRules, BOOL toIndex);

    // Makes the page's window with its controls, hidden in its container,
    // which asks for the window's size from then on: no value, hook or tip
    // is touched. Once only; CreatePage makes it when the sheet did not.
    void MakeWindow();
    // The page's first activation: its window shows the values.
    void CreatePage() override;
    void DestroyPage() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    BOOL OnApply() override;

protected:
    // Lays out the page's controls inside page, once for each window the
    // page gets: a control kept in a member lives as long as that window.
    virtual void BuildPage(wxWindow* page) = 0;
    // After the values are in the controls and the tooltip exists: the
    // page's tips and its first enabling.
    virtual void OnInitDialog() {}
    // Shows a refusal; a test page answers it itself.
    virtual void ShowMessage(const wxString& message, const wxString& caption);
    // Values that follow from others (a box cleared with the one it
    // depends on), set before the controls show them; true when one
    // changed.
    virtual bool CorrectValues() { return false; }
    // After the values went into the controls: a control the table does
    // not bind shows its value.
    virtual void OnValuesShown() {}

    void AddItemTip(int id, const wxString& tip) { m_tooltip.AddItemTip(id, tip); }
    // Reads the controls quietly and sets every control the enable table
    // names.
    void UpdateControls();
    // Puts the table's values into the controls again (after a button set
    // them).
    void ShowValues();

private:
    void DropWindow();
    // The enable table over the page's window, which exists.
    void ApplyEnabling();
    void OnChange(wxCommandEvent& event);
    // Takes the controls' values and checks them; FALSE after a message.
    BOOL TakeValues();
    // The colour combos of the fields the page holds itself take their
    // index when the page is made and give it back when it is applied.
    void InitColors();
    void TakeColors();

    wxString m_strTitle;
    CDataExchange m_dx;
    CPageRules m_rules;
    CPPToolTip m_tooltip;
    wxWeakRef<wxWindow> m_container;
    wxWeakRef<wxPanel> m_page;
    bool m_bActivated = false;
    std::function<void(CQEXPropertyPage&)> m_onLeave;
};
