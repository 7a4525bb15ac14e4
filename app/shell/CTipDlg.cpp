/*
 * The tip-of-the-day dialog. The constructor reads StartupTip and TipIndex from the store and
 * opens Tip.dat in the folder named by the product key's Location value. Create builds a white
 * sunken frame whose heading and bulb OnPaintFrame draws, then the tip text, the startup check and
 * the two buttons, and shows the first tip. Each "下一条" reads the tip at m_nTipIndex, which ReadTip
 * moves past it. The destructor stores that index after any close, while only OnOK stores the
 * check.
 */
#include <shell/CTipDlg.h>

#include <kit/CResImage.h>
#include <kit/CSystemParam.h>

#include <base/CFilePath.h>
#include <shared/CProductKey.h>
#include <shared/CQEXRegeditBase.h>
#include <ui/CLabelBreaker.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
// Width of the text control, and the width BreakLines wraps lines to.
constexpr int kTextWidth = 330;
constexpr int kHeadingGap = 10;
}

const wchar_t* const CTipDlg::DefaultTip = L"按住左边Shift键后点击鼠标右键，快捷菜单中总出现打开文件和打开目录选项。";

CTipDlg::CTipDlg()
{
    CSystemParam param;
    m_bStartup = param.GetStartupTip();
    m_nTipIndex = param.GetTipIndex();
    // Stays shown when the file cannot be opened or holds no readable tip, since ShowNextTip then
    // changes nothing.
    m_strTip = DefaultTip;
    // The result is ignored: a file that fails to open leaves m_file without an archive, so every
    // ReadTip returns FALSE.
    OpenTipFile();
}

CTipDlg::~CTipDlg()
{
    // The index already points past the last tip shown: after tip 3 it is 4, so the next dialog
    // starts at tip 4.
    CSystemParam().SetTipIndex(m_nTipIndex);
}

BOOL CTipDlg::OpenTipFile()
{
    std::wstring folder;
    // A missing value or an empty folder both count as no tip file.
    if (!CQEXRegeditBase::ReadKeyVal(HKEY_LOCAL_MACHINE, CProductKey::ProductKey(), L"Location",
                                     CQEXRegeditBase::TypeString, &folder)
        || folder.empty())
        return FALSE;
    m_strTipFile = CFilePath::Join(folder, L"Tip.dat");
    return m_file.Open(m_strTipFile);
}

bool CTipDlg::Create(wxWindow* parent)
{
    if (!CreateIconDialog(parent, wxS("日积月累")))
        return false;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_pFrame = new wxPanel(this, IDC_TIP_FRAME, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN);
    m_pFrame->SetBackgroundColour(*wxWHITE);
    m_pFrame->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { OnPaintFrame(); });
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    const wxBitmap bulb = CResImage::LoadBitmap(IDB_LIGHTBULB);
    // Leaves room for the bulb and heading painted by OnPaintFrame: the bulb's height plus 10, or
    // 60 when the bitmap cannot be loaded.
    frameSizer->AddSpacer(bulb.IsOk() ? bulb.GetHeight() + kHeadingGap : 60);
    m_pTipText = new wxStaticText(m_pFrame, IDC_TIP_TEXT, wxEmptyString, wxDefaultPosition, wxSize(kTextWidth, 90),
                                  wxST_NO_AUTORESIZE);
    m_pTipText->SetBackgroundColour(*wxWHITE);
    // BreakLines measures with m_pTipText, so this must follow the control's creation.
    m_pTipText->SetLabelText(BreakLines(m_strTip));
    frameSizer->Add(m_pTipText, 1, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 12);
    m_pFrame->SetSizer(frameSizer);
    sizer->Add(m_pFrame, 1, wxALL | wxEXPAND, 8);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    m_pStartup = new wxCheckBox(this, IDC_STARTUP, wxS("启动时显示"));
    m_pStartup->SetValue(m_bStartup != FALSE);
    bottom->Add(m_pStartup, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 16);
    auto* next = new wxButton(this, IDC_NEXT_TIP, wxS("下一条"));
    next->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowNextTip(); });
    bottom->Add(next, 0, wxRIGHT, 6);
    auto* close = new wxButton(this, wxID_OK, wxS("关闭"));
    close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); });
    bottom->Add(close);
    sizer->Add(bottom, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 8);
    SetSizerAndFit(sizer);
    // Esc is Cancel, and this dialog has no Cancel button: wxWidgets only
    // presses the escape id's button, so without this the key did nothing.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE)
            EndWith(wxID_CANCEL);
        else
            event.Skip();
    });
    // Runs only now that the text control exists; a failed read keeps the default tip set above.
    ShowNextTip();
    return true;
}

void CTipDlg::ShowNextTip()
{
    std::wstring tip;
    if (!m_file.ReadTip(m_nTipIndex, tip))
        return;
    // Keeps m_bStartup in step with the check; it is stored only by OnOK.
    if (m_pStartup)
        m_bStartup = m_pStartup->GetValue();
    // Four spaces indent the tip's first line.
    m_strTip = L"    " + tip;
    if (m_pTipText)
    {
        m_pTipText->SetLabelText(BreakLines(m_strTip));
        // Re-lays the frame so the new label's lines fit.
        m_pFrame->Layout();
    }
}

wxString CTipDlg::BreakLines(const wxString& text) const
{
    // Dereferences m_pTipText, so it is called only after Create made the control.
    return CLabelBreaker::Break(*m_pTipText, text, kTextWidth);
}

void CTipDlg::OnOK()
{
    if (m_pStartup)
        m_bStartup = m_pStartup->GetValue();
    // Esc and Cancel skip this, leaving StartupTip unchanged; the destructor still stores the
    // index.
    CSystemParam().SetStartupTip(m_bStartup ? 1 : 0);
    EndWith(wxID_OK);
}

void CTipDlg::OnPaintFrame()
{
    wxPaintDC dc(m_pFrame);
    const wxSize size = m_pFrame->GetClientSize();
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    const wxBitmap bulb = CResImage::LoadBitmap(IDB_LIGHTBULB);
    // Heading area used when the bitmap is missing: 53 high, text starting 40 in.
    int height = 53;
    int left = 40;
    if (bulb.IsOk())
    {
        dc.DrawBitmap(bulb, 0, 0);
        height = bulb.GetHeight();
        left = bulb.GetWidth();
    }
    wxFont heading = m_pFrame->GetFont();
    heading.SetWeight(wxFONTWEIGHT_BOLD);
    heading.SetPointSize(heading.GetPointSize() + 4);
    dc.SetFont(heading);
    dc.SetTextForeground(*wxBLACK);
    const wxString title = wxS("你知道吗...");
    const wxSize extent = dc.GetTextExtent(title);
    // Centred in the bulb's height: a height of 53 and a text 21 high give y = 16.
    dc.DrawText(title, left, (height - extent.GetHeight()) / 2);
    dc.SetPen(*wxBLACK_PEN);
    // The rule sits on the area's last row, from the heading's left edge to 5 pixels short of the
    // frame's right side.
    dc.DrawLine(left, height - 1, size.GetWidth() - 5, height - 1);
}
