/*
 * Helpers for tests that drive a job's modal property sheet through real widgets, as a user would.
 * Run queues a body with CallAfter and then calls the sheet's DoUI, so the body runs inside the
 * modal loop, finds the sheet with OpenSheet and works it with Click, Type, Choose and SelectPage.
 * A message box that OK raises is caught by wxTEST_DIALOG with CExpectRefusal, which answers it OK
 * and copies what it showed into a CRefusal. ExpectTheTable reads a page's values back from its
 * widgets through CWidgetValues, reruns the page's enable rules on them and compares the result
 * with the widgets' real state.
 */
#pragma once
// A person at a job's sheet of real widgets, shown modally by the sheet's
// DoUI: the clicks, keys and typing they use, the refusals they answer, and
// what a test reads of the pages' texts and tips.
#include "CScreenShot.h"

#include <kit/CQEXPropertyPage.h>
#include <kit/CUIPropertySheet.h>
#include <ui/CPageControls.h>
#include <ui/CPageValues.h>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace SheetUser
{
// A refusal's message box, answered OK; what it showed.
struct CRefusal
{
    wxString message;
    wxString caption;
    long style = 0;
};

// Expects one modal message dialog and ends it with wxID_OK. Before that, OnInvoked copies the
// box's message, title and style into the caller's CRefusal, which is held by reference and must
// outlive the expectation.
class CExpectRefusal : public wxExpectModal<wxMessageDialog>
{
public:
    explicit CExpectRefusal(CRefusal& seen) : wxExpectModal<wxMessageDialog>(wxID_OK), m_seen(seen) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        m_seen.message = dialog->GetMessage();
        m_seen.caption = dialog->GetTitle();
        m_seen.style = dialog->GetMessageDialogStyle();
        return wxID_OK;
    }

private:
    CRefusal& m_seen;
};

// writable records the flag itself, not just the id, so a control set read-only differs from one
// set writable or one never touched.
class CRecordedControls : public CPageControls
{
public:
    void EnableControl(int id, bool enable) override { enabled[id] = enable; }
    void ShowControl(int id, bool show) override { shown[id] = show; }
    void SetControlWritable(int id, bool writable) override { this->writable[id] = writable; }

    std::map<int, bool> enabled;
    std::map<int, bool> shown;
    std::map<int, bool> writable;
};

// A page's values as its widgets hold them, read by the field's id in the
// page's table: checks, radio groups and lists as integers, texts as text.
class CWidgetValues : public CPageValues
{
public:
    // Holds the page window and the exchange by reference; both must outlive these values.
    CWidgetValues(wxWindow* page, const CDataExchange& dx) : m_page(page), m_dx(dx) {}

    // A field the table lacks, or whose control is not a text entry (a check box or a list), reads
    // as empty text.
    std::wstring GetText(const std::wstring& field) const override
    {
        const CDataExchange::Row* row = Find(field);
        if (!row)
            return {};
        if (auto* entry = dynamic_cast<wxTextEntry*>(m_page->FindWindow(row->id)))
            return entry->GetValue().ToStdWstring();
        return {};
    }
    // Writes are ignored because the values live in the widgets. Only ApplyEnabling is run on this
    // class, so nothing here expects a write-back.
    void SetText(const std::wstring&, const std::wstring&) override {}
    int GetInt(const std::wstring& field) const override
    {
        const CDataExchange::Row* row = Find(field);
        // -1 for a field the table lacks, which keeps it apart from an unticked 0.
        if (!row)
            return -1;
        if (row->kind == CDataExchange::Radio)
        {
            // A radio group reads as the index of its first checked button in the row's radios
            // order, or -1 when none is checked.
            for (size_t i = 0; i < row->radios.size(); ++i)
                if (static_cast<wxRadioButton*>(m_page->FindWindow(row->radios[i]))->GetValue())
                    return static_cast<int>(i);
            return -1;
        }
        wxWindow* control = m_page->FindWindow(row->id);
        if (auto* box = dynamic_cast<wxCheckBox*>(control))
            return box->GetValue() ? 1 : 0;
        // Covers choices, list boxes and combos alike; with nothing selected, GetSelection gives
        // wxNOT_FOUND, which is -1.
        if (auto* items = dynamic_cast<wxItemContainerImmutable*>(control))
            return items->GetSelection();
        return -1;
    }

private:
    const CDataExchange::Row* Find(const std::wstring& field) const
    {
        // Walks the rows from 0 until GetRow throws out_of_range, because no row count is used.
        // The first row whose field has the name wins, and rows without a field are passed over.
        for (int i = 0;; ++i)
        {
            try
            {
                const CDataExchange::Row& row = m_dx.GetRow(i);
                if (row.field && row.field->Name() == field)
                    return &row;
            }
            catch (const std::out_of_range&)
            {
                return nullptr;
            }
        }
    }

    wxWindow* m_page;
    const CDataExchange& m_dx;
};

inline CUIPropertySheet* OpenSheet()
{
    // The first modal top-level sheet, or null if the body ran before DoUI showed one.
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* sheet = dynamic_cast<CUIPropertySheet*>(window); sheet && sheet->IsModal())
            return sheet;
    return nullptr;
}

// body runs on the sheet once it is shown; show is the DoUI that shows it.
inline BOOL Run(std::function<void(CUIPropertySheet&)> body, std::function<BOOL()> show)
{
    // CallAfter runs the body only once the event loop turns, which first happens inside show's
    // modal loop. The body therefore works the sheet while show is still blocked.
    wxTheApp->CallAfter([body] {
        CUIPropertySheet* sheet = OpenSheet();
        ASSERT_NE(sheet, nullptr);
        CScreenShot::Settle();
        body(*sheet);
        // A body that leaves the sheet open is failed, and the sheet is cancelled so that show
        // returns instead of hanging the test.
        if (sheet->IsModal() && sheet->GetPageSheet().IsOpen())
        {
            ADD_FAILURE() << "the sheet was left open";
            sheet->PressCancel();
        }
    });
    return show();
}

template <class T = wxWindow>
T* Control(CQEXPropertyPage& page, int id)
{
    wxWindow* window = page.GetPageWindow();
    // Null when the page has no window yet, when no child has the id, or when the child is not a
    // T.
    return window ? dynamic_cast<T*>(window->FindWindow(id)) : nullptr;
}

inline void Click(wxWindow* control)
{
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->IsShownOnScreen());
    wxUIActionSimulator sim;
    const wxRect rect = control->GetScreenRect();
    // The pointer goes 8 pixels in from the left edge, halfway down. The settle after the move and
    // after the click lets each event be handled before the next step.
    sim.MouseMove(rect.GetLeft() + 8, rect.GetTop() + rect.GetHeight() / 2);
    CScreenShot::Settle(3);
    sim.MouseClick();
    CScreenShot::Settle();
}

inline void Focus(wxWindow* control)
{
    ASSERT_NE(control, nullptr);
    control->SetFocus();
    // Waits up to 50 single settles for focus, but unlike the dialog test's Focus it does not
    // assert that focus arrived.
    for (int i = 0; i < 50 && !control->HasFocus(); ++i)
        CScreenShot::Settle(1);
}

// An item picked from a drop-down with the keys.
inline void Choose(wxChoice* list, int item)
{
    ASSERT_NE(list, nullptr);
    Focus(list);
    wxUIActionSimulator sim;
    // Arrow keys step from the current item: from 1 to 3 is two Downs, from 3 to 1 two Ups. Each
    // key fires the change events a user's key would.
    for (int i = list->GetSelection(); i < item; ++i)
    {
        sim.Char(WXK_DOWN);
        CScreenShot::Settle(5);
    }
    for (int i = list->GetSelection(); i > item; --i)
    {
        sim.Char(WXK_UP);
        CScreenShot::Settle(5);
    }
    CScreenShot::Settle();
    EXPECT_EQ(list->GetSelection(), item);
}

// Text typed into an edit or a combo's edit, replacing what it held.
inline void Type(wxWindow* control, const wxString& text)
{
    ASSERT_NE(control, nullptr);
    Focus(control);
    if (auto* edit = dynamic_cast<wxTextEntry*>(control))
        edit->SelectAll();
    wxUIActionSimulator sim;
    // Delete clears the selection made by SelectAll, so the typed text replaces everything; with
    // empty text the edit is just left cleared.
    sim.Char(WXK_DELETE);
    CScreenShot::Settle(3);
    if (!text.empty())
        sim.Text(text.utf8_str());
    CScreenShot::Settle();
}

// OK pressed; the refusal it shows.
inline CRefusal PressOKRefused(CUIPropertySheet& sheet)
{
    CRefusal seen;
    // The click runs while one message box is expected. wxTEST_DIALOG fails the test if no box
    // appears, and the expectation answers the box that does.
    wxTEST_DIALOG(Click(sheet.FindWindow(wxID_OK)), CExpectRefusal(seen));
    return seen;
}

inline void SelectPage(CUIPropertySheet& sheet, int index)
{
    ASSERT_TRUE(sheet.SelectPage(index));
    CScreenShot::Settle();
}

// The page's controls as its enable table has them for what its widgets
// show, and as the widgets are.
inline void ExpectTheTable(CQEXPropertyPage& page, const char* after)
{
    SCOPED_TRACE(after);
    ASSERT_NE(page.GetPageWindow(), nullptr);
    CWidgetValues values(page.GetPageWindow(), page.Exchange());
    CRecordedControls expected;
    page.Rules().ApplyEnabling(values, expected);
    // The table must set something, so a page with no enabling rules cannot pass without checking
    // anything.
    ASSERT_FALSE(expected.enabled.empty() && expected.shown.empty());
    for (const auto& [id, enabled] : expected.enabled)
    {
        ASSERT_NE(Control(page, id), nullptr) << id;
        EXPECT_EQ(Control(page, id)->IsEnabled(), enabled) << id;
    }
    for (const auto& [id, shown] : expected.shown)
    {
        ASSERT_NE(Control(page, id), nullptr) << id;
        EXPECT_EQ(Control(page, id)->IsShown(), shown) << id;
    }
    for (const auto& [id, writable] : expected.writable)
        EXPECT_EQ(Control<wxTextCtrl>(page, id)->IsEditable(), writable) << id;
}

inline std::vector<wxString> StaticTexts(wxWindow* window)
{
    std::vector<wxString> texts;
    // Depth first, in child order: a box's label comes before the texts inside it, since walk
    // descends into every child, boxes included.
    std::function<void(wxWindow*)> walk = [&](wxWindow* parent) {
        for (wxWindow* child : parent->GetChildren())
        {
            if (auto* box = dynamic_cast<wxStaticBox*>(child))
                texts.push_back(box->GetLabel());
            else if (auto* text = dynamic_cast<wxStaticText*>(child))
                texts.push_back(text->GetLabel());
            walk(child);
        }
    };
    walk(window);
    return texts;
}

// A tip shows its title and its text, from "$1title$2text".
inline void ExpectTip(CQEXPropertyPage& page, int id, const wxString& tip)
{
    wxWindow* control = Control(page, id);
    ASSERT_NE(control, nullptr) << tip;
    const wxString shown = page.GetToolTip().GetToolText(control);
    // For "$1Title$2Text": the text after the first '$' is "1Title$2Text", dropping one character
    // gives "Title$2Text", and cutting at the next '$' gives "Title". The tip's text comes out the
    // same way as "Text".
    const wxString title = tip.AfterFirst('$').Mid(1).BeforeFirst('$');
    const wxString text = tip.AfterFirst('$').AfterFirst('$').Mid(1);
    // Contains rather than equality, since the shown tip wraps the title and text in more than
    // these parts.
    EXPECT_TRUE(shown.Contains(title)) << tip;
    EXPECT_TRUE(shown.Contains(text)) << tip;
}

inline wxArrayString Items(std::initializer_list<const wchar_t*> items)
{
    wxArrayString strings;
    for (const wchar_t* item : items)
        strings.Add(item);
    return strings;
}
}
