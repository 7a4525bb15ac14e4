/*
 * Shared helpers behind the sheet tests. CSheetValues keeps ints and texts in maps keyed by field
 * name, plus a vector of Values that point into those maps, so what the sheet writes back is what
 * Int and Text read. CExpectRefusal records a message box and answers it. CPlotSheetPagesUser
 * drives widgets through wxUIActionSimulator and settles events after each step.
 */
#include "CPlotSheetPagesUser.h"
#include "CScreenShot.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textentry.h>
#include <wx/uiaction.h>

#include <functional>

// std::map never moves its nodes, so the pointer taken here stays valid as other names are added.
// Only the first Set of a name appends a Value; later calls just change the value.
void CSheetValues::Set(const CProfileField& field, int value)
{
    const std::wstring name = field.Name();
    if (!m_ints.count(name))
        m_values.push_back({name, &m_ints[name], nullptr, &field});
    m_ints[name] = value;
}

void CSheetValues::Set(const CProfileField& field, const std::wstring& value)
{
    const std::wstring name = field.Name();
    if (!m_texts.count(name))
        m_values.push_back({name, nullptr, &m_texts[name], &field});
    m_texts[name] = value;
}

// kInt fields get nDefault and every other kind gets TextDefault. A name already set keeps its
// value.
void CSheetValues::Defaults(const std::vector<const CProfileField*>& fields)
{
    for (const CProfileField* field : fields)
    {
        if (field->kind == CProfileField::kInt && !m_ints.count(field->Name()))
            Set(*field, field->nDefault);
        else if (field->kind != CProfileField::kInt && !m_texts.count(field->Name()))
            Set(*field, field->TextDefault());
    }
}

// Returning wxID_OK closes the box as a person pressing OK would.
int CExpectRefusal::OnInvoked(wxMessageDialog* dialog) const
{
    m_seen.message = dialog->GetMessage();
    m_seen.caption = dialog->GetTitle();
    m_seen.style = dialog->GetMessageDialogStyle();
    m_seen.shown = true;
    return wxID_OK;
}

void CPlotSheetPagesUser::Click(wxWindow* control)
{
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->IsShownOnScreen());
    wxUIActionSimulator sim;
    const wxRect rect = control->GetScreenRect();
    // Aims 8 pixels in from the left edge, at mid-height, where a radio's or check box's mark
    // sits. For a control 20 high with its top at 100, the pointer goes to y 110.
    sim.MouseMove(rect.GetLeft() + 8, rect.GetTop() + rect.GetHeight() / 2);
    CScreenShot::Settle(3);
    sim.MouseClick();
    CScreenShot::Settle();
}

void CPlotSheetPagesUser::Focus(wxWindow* control)
{
    ASSERT_NE(control, nullptr);
    control->SetFocus();
    for (int i = 0; i < 50 && !control->HasFocus(); ++i)
        CScreenShot::Settle(1);
}

// Select all followed by Delete clears the control. Empty text then leaves it empty.
void CPlotSheetPagesUser::Type(wxWindow* control, const wxString& text)
{
    ASSERT_NE(control, nullptr);
    Focus(control);
    if (auto* edit = dynamic_cast<wxTextEntry*>(control))
        edit->SelectAll();
    wxUIActionSimulator sim;
    sim.Char(WXK_DELETE);
    CScreenShot::Settle(3);
    if (!text.empty())
        sim.Text(text.utf8_str());
    CScreenShot::Settle();
}

void CPlotSheetPagesUser::Choose(wxWindow* control, int item)
{
    auto* list = dynamic_cast<wxChoice*>(control);
    ASSERT_NE(list, nullptr);
    Focus(list);
    wxUIActionSimulator sim;
    // Moves one key at a time, at most 40 presses. From 0 to 13 that is 13 Down presses, and the
    // page handles each item passed on the way.
    for (int i = 0; i < 40 && list->GetSelection() != item; ++i)
    {
        sim.Char(list->GetSelection() < item ? WXK_DOWN : WXK_UP);
        CScreenShot::Settle(5);
    }
    CScreenShot::Settle();
    EXPECT_EQ(list->GetSelection(), item);
}

CRefusal CPlotSheetPagesUser::PressOKRefused(CUIPropertySheet& sheet)
{
    CRefusal seen;
    wxTEST_DIALOG(Click(sheet.FindWindow(wxID_OK)), CExpectRefusal(seen));
    return seen;
}

bool CPlotSheetPagesUser::PressOK(CUIPropertySheet& sheet)
{
    Click(sheet.FindWindow(wxID_OK));
    // OK counts as taken only when the sheet has closed.
    return !sheet.GetPageSheet().IsOpen();
}

void CPlotSheetPagesUser::ExpectTip(CQEXPropertyPage& page, int id, const wxString& tip)
{
    wxWindow* control = Control(page, id);
    ASSERT_NE(control, nullptr) << tip;
    const wxString shown = page.GetToolTip().GetToolText(control);
    // For "$1title$2text", AfterFirst gives "1title$2text", Mid(1) drops the "1", and BeforeFirst
    // leaves "title". The text line skips two '$' and the "2", leaving "text".
    const wxString title = tip.AfterFirst('$').Mid(1).BeforeFirst('$');
    const wxString text = tip.AfterFirst('$').AfterFirst('$').Mid(1);
    EXPECT_TRUE(shown.Contains(title)) << tip;
    EXPECT_TRUE(shown.Contains(text)) << tip;
}

void CPlotSheetPagesUser::ExpectLabelsFit(wxWindow* page)
{
    std::function<void(wxWindow*)> walk = [&](wxWindow* parent) {
        for (wxWindow* child : parent->GetChildren())
        {
            if (auto* label = dynamic_cast<wxStaticText*>(child); label && label->IsShown())
            {
                // The +1 allows one pixel of rounding between the size and the best size.
                EXPECT_GE(label->GetSize().GetWidth() + 1, label->GetBestSize().GetWidth()) << label->GetLabel();
            }
            walk(child);
        }
    };
    walk(page);
}
