/*
 * A read-only bitmap combo whose items map to colour indexes through m_itemColors, kept parallel
 * to the combo's items. Init lays out the ten standard items from a strip of swatch images.
 * SetColor selects an index, dropping any earlier drawn item and, for 8 to 255, inserting one
 * before the last. OnSelChange records the picked item's index, or for the last item opens
 * CColorIndexDlg and selects its answer.
 */
#include <kit/CColorComboEx.h>

#include <kit/CResImage.h>
#include <kit/CColorIndexDlg.h>
#include <ui/CAciPalette.h>

#include <wx/dcmemory.h>

#include <gtk/gtk.h>

#include <algorithm>

namespace
{
constexpr int kSwatch = 16;
constexpr UINT kStandardImages = 17005;

struct Standard
{
    const wchar_t* text;
    int color;
};
// The item order fixes SetColor's mapping: 256 is item 0, 0 is item 1, 1 to 7 are items 2 to 8,
// and the custom entry with -1 comes last.
constexpr Standard kStandard[CColorComboEx::StandardItems] = {
    {L"随层", 256}, {L"随块", 0},  {L"红色", 1}, {L"黄色", 2}, {L"绿色", 3},
    {L"青色", 4},   {L"蓝色", 5},  {L"紫红", 6}, {L"黑白", 7}, {L"自定义", -1},
};
}

CColorComboEx::CColorComboEx(wxWindow* parent, wxWindowID id)
    : wxBitmapComboBox(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_READONLY)
{
    Bind(wxEVT_COMBOBOX, &CColorComboEx::OnSelChange, this);
    // Measured empty, the combo is narrower than its items, and the toolkit
    // draws them shifted over its left border into the control before it:
    // it takes the width of its items with the widest custom index.
    Init(255);
    int width = 0;
    gtk_widget_get_preferred_width(static_cast<GtkWidget*>(GetHandle()), &width, nullptr);
    SetMinSize(wxSize(std::max(GetBestSize().x, width), -1));
    // The measuring items are removed, so the combo stays empty until a page calls Init.
    Clear();
    m_itemColors.clear();
    m_nColor = 0;
}

wxBitmap CColorComboEx::Swatch(int color)
{
    wxBitmap swatch(kSwatch, kSwatch);
    wxMemoryDC dc(swatch);
    const COLORREF ref = CAciPalette::ColorOfIndex(color);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(*wxBLACK_PEN);
    // COLORREF holds red in its low byte, then green, then blue.
    dc.SetBrush(wxBrush(wxColour(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF)));
    dc.DrawRectangle(1, 1, kSwatch - 2, kSwatch - 2);
    // Deselecting the bitmap ends drawing into it before it is returned.
    dc.SelectObject(wxNullBitmap);
    return swatch;
}

BOOL CColorComboEx::Init(int color)
{
    Clear();
    m_itemColors.clear();
    const wxBitmap strip = CResImage::LoadBitmap(kStandardImages);
    for (int i = 0; i < StandardItems; ++i)
    {
        wxBitmap image;
        // A missing or too narrow strip leaves the remaining items without an image.
        if (strip.IsOk() && strip.GetWidth() >= (i + 1) * kSwatch)
            image = strip.GetSubBitmap(wxRect(i * kSwatch, 0, kSwatch, kSwatch));
        Append(kStandard[i].text, image);
        m_itemColors.push_back(kStandard[i].color);
    }
    if (color < 0 || color > 256)
    {
        SetColor(0);
        return FALSE;
    }
    return SetColor(color);
}

BOOL CColorComboEx::SetColor(int color)
{
    if (color < 0 || color > 256 || m_itemColors.size() < StandardItems)
        return FALSE;
    // Only a custom item makes the list longer than StandardItems; it sits at StandardItems - 1,
    // before "自定义", and is removed first so that at most one exists.
    if (m_itemColors.size() > StandardItems)
    {
        Delete(StandardItems - 1);
        m_itemColors.erase(m_itemColors.begin() + StandardItems - 1);
    }
    m_nColor = color;
    // 256 keeps item 0. For example, 3 selects item 4, while 120 inserts "颜色120" at 9 and "自定义"
    // moves to 10.
    int item = 0;
    if (color == 0)
        item = 1;
    else if (color >= 1 && color <= 7)
        item = color + 1;
    else if (color >= 8 && color <= 255)
    {
        item = StandardItems - 1;
        Insert(wxString::Format(wxS("颜色%d"), color), Swatch(color), item);
        m_itemColors.insert(m_itemColors.begin() + item, color);
    }
    SetSelection(item);
    return TRUE;
}

int CColorComboEx::GetItemColor(int item) const
{
    return item >= 0 && item < static_cast<int>(m_itemColors.size()) ? m_itemColors[item] : -1;
}

void CColorComboEx::OnSelChange(wxCommandEvent& event)
{
    // Skip lets handlers further up see the change as well.
    event.Skip();
    const int selected = GetSelection();
    if (selected == wxNOT_FOUND)
        return;
    // Any item but the last sets the colour; the last is "自定义", whose stored -1 is never taken as
    // a colour.
    if (selected != static_cast<int>(m_itemColors.size()) - 1)
    {
        m_nColor = m_itemColors[selected];
        return;
    }
    // The dialog opens on the current colour. Cancel, or an answer SetColor refuses, reselects the
    // former colour, since the selection now sits on "自定义".
    int chosen = m_nColor;
    const int former = m_nColor;
    if (CColorIndexDlg::ChooseColor(chosen) && SetColor(chosen))
        return;
    SetColor(former);
}
