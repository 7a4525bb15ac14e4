/*
 * Runs the frame-order dialog: a list of the eight orders and one drawn picture per order, of
 * which only the selected one is visible. The constructor binds the list's index to FrameSortType.
 * Create builds the controls and wires events, and OnInitDialog puts FrameSortType into the list.
 * Each later choice change stores the list back into FrameSortType before ShowPicture swaps the
 * visible picture. DrawOrder paints one picture from the cells CFrameOrderPicture::Order returns.
 */
#include <pages/CFrameOrderDlg.h>

#include <pages/CFrameOrderPicture.h>

#include <wx/bitmap.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace
{
// The picture's geometry, in pixels.
constexpr int kFrameWidth = 44;
constexpr int kFrameHeight = 30;
constexpr int kGap = 14;
constexpr int kMargin = 10;

// Centre of a frame cell in bitmap pixels; cell (1,0) gives x = 10 + 1*58 + 22 = 90 and y = 10 + 0
// + 15 = 25.
wxPoint FrameCentre(const CFrameOrderPicture::Cell& cell)
{
    return {kMargin + cell.column * (kFrameWidth + kGap) + kFrameWidth / 2,
            kMargin + cell.row * (kFrameHeight + kGap) + kFrameHeight / 2};
}
}

// The order and texts match the comments on CFrameOrderPicture::kWalks entry by entry, so list
// index i names picture i.
const std::array<const wchar_t*, 8> CFrameOrderDlg::kOrders = {
    L"横向，左上→右下", L"横向，右上→左下", L"横向，左下→右上", L"横向，右下→左上",
    L"竖向，左上→右下", L"竖向，左下→右上", L"竖向，右上→左下", L"竖向，右下→左上",
};

CFrameOrderDlg::CFrameOrderDlg(wxWindow* parent) : m_pParent(parent)
{
    // The list index is bound to the public FrameSortType member, so a caller sets it before
    // Create and reads it after OK.
    Exchange().AddListIndex(IDC_ORDER, &FrameSortType);
}

bool CFrameOrderDlg::Create()
{
    if (!CreateIconDialog(m_pParent, wxS("图框排列顺序")))
        return false;
    BuildControls();
    // Events are bound after BuildControls, so the pictures already exist when the first choice
    // event arrives.
    Bind(wxEVT_INIT_DIALOG, &CFrameOrderDlg::OnInitDialog, this);
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { ShowPicture(); }, IDC_ORDER);
    return true;
}

void CFrameOrderDlg::BuildControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, wxS("排列顺序："));
    wxWindow* box = group->GetStaticBox();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(box, wxID_ANY, wxS("排列顺序：")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    wxArrayString orders;
    for (const wchar_t* order : kOrders)
        orders.Add(order);
    row->Add(new wxChoice(box, IDC_ORDER, wxDefaultPosition, wxDefaultSize, orders), 1, wxALIGN_CENTER_VERTICAL);
    group->Add(row, 0, wxEXPAND | wxALL, 4);
    // One place for the eight pictures of one size; only the chosen one
    // shows, also while the dialog is fitted.
    const int shown = CDataExchange::NearestItem(FrameSortType, CFrameOrderPicture::kOrders);
    for (int order = 0; order < CFrameOrderPicture::kOrders; ++order)
    {
        // Picture ids run from IDC_FIRST_PICTURE to IDC_FIRST_PICTURE + 7, and ShowPicture finds
        // each picture again by that id.
        auto* picture = new wxStaticBitmap(box, IDC_FIRST_PICTURE + order, DrawOrder(order));
        picture->Show(order == shown);
        group->Add(picture, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 4);
    }
    sizer->Add(group, 0, wxEXPAND | wxALL, 8);
    FitWithOkCancel(sizer);
}

void CFrameOrderDlg::OnInitDialog(wxInitDialogEvent&)
{
    // ExchangeIn comes before ShowPicture so the list holds FrameSortType when ShowPicture reads
    // it back.
    ExchangeIn();
    AddItemTip(IDC_ORDER, wxS("$1图框顺序$2图框排列顺序，如下图所示"));
    AddItemTip(wxID_CANCEL, wxS("$1取消$2放弃当前设置并关闭窗口"));
    AddItemTip(wxID_OK, wxS("$1确认$2确认当前设置并关闭窗口"));
    ShowPicture();
}

void CFrameOrderDlg::ShowPicture()
{
    // The selection goes through the exchange into FrameSortType first, so the loop below compares
    // each picture against the new choice.
    Exchange().FromControls(this);
    Exchange().Store();
    for (int order = 0; order < CFrameOrderPicture::kOrders; ++order)
        if (wxWindow* picture = FindWindow(IDC_FIRST_PICTURE + order))
            picture->Show(order == FrameSortType);
    // Layout lets the sizer re-place the one picture that is now shown.
    Layout();
}

wxBitmap CFrameOrderDlg::DrawOrder(int sortType)
{
    // With three columns and two rows the bitmap is 20 + 132 + 28 = 180 pixels wide and 20 + 60 +
    // 14 = 94 pixels high.
    const int width = 2 * kMargin + CFrameOrderPicture::kColumns * kFrameWidth + (CFrameOrderPicture::kColumns - 1) * kGap;
    const int height = 2 * kMargin + CFrameOrderPicture::kRows * kFrameHeight + (CFrameOrderPicture::kRows - 1) * kGap;
    wxBitmap bitmap(width, height);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // An order outside 0 to 7 gives no cells, so the picture stays a blank white bitmap.
    const std::vector<CFrameOrderPicture::Cell> cells = CFrameOrderPicture::Order(sortType);
    dc.SetPen(wxPen(*wxBLACK, 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetTextForeground(*wxBLACK);
    for (size_t i = 0; i < cells.size(); ++i)
    {
        const wxPoint centre = FrameCentre(cells[i]);
        dc.DrawRectangle(centre.x - kFrameWidth / 2, centre.y - kFrameHeight / 2, kFrameWidth, kFrameHeight);
        // Frames are numbered from 1 in the order they are taken.
        const wxString number = wxString::Format(wxS("%zu"), i + 1);
        // The number sits in the frame's upper left corner, clear of the path.
        dc.DrawText(number, centre.x - kFrameWidth / 2 + 3, centre.y - kFrameHeight / 2 + 1);
    }
    // The path through the frames' centres, red, with a dot at the first.
    dc.SetPen(wxPen(*wxRED, 2));
    for (size_t i = 1; i < cells.size(); ++i)
        dc.DrawLine(FrameCentre(cells[i - 1]), FrameCentre(cells[i]));
    // This guard is needed because front and back must not be called on an empty vector.
    if (!cells.empty())
    {
        dc.SetBrush(*wxRED_BRUSH);
        dc.DrawCircle(FrameCentre(cells.front()), 4);
        const wxPoint last = FrameCentre(cells.back());
        // A small filled square marks the last frame, so it differs from the circle at the first.
        dc.DrawRectangle(last.x - 3, last.y - 3, 7, 7);
    }
    // The bitmap is released from the memory DC before it is returned.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}
