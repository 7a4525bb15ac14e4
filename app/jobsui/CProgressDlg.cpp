#include <jobsui/CProgressDlg.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/gauge.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>

namespace
{
// Whether the display shows the window: what is drawn into one the window
// manager has not mapped yet leaves no trace on the screen.
bool IsOnScreen(wxWindow* window)
{
    GdkWindow* gdkWindow = gtk_widget_get_window(window->GetHandle());
    if (!gdkWindow || !GDK_IS_X11_WINDOW(gdkWindow))
        return gdkWindow != nullptr;
    XWindowAttributes attributes;
    return XGetWindowAttributes(GDK_WINDOW_XDISPLAY(gdkWindow), GDK_WINDOW_XID(gdkWindow), &attributes) &&
           attributes.map_state == IsViewable;
}
}

CProgressDlg::CProgressDlg(unsigned captionId, wxWindow* parent)
    : m_pParent(parent), m_nCaptionId(captionId ? captionId : 103)
{
}

CProgressDlg::~CProgressDlg()
{
    EnableOwner();
}

BOOL CProgressDlg::Create(wxWindow* parent)
{
    wxWindow* top = parent ? wxGetTopLevelParent(parent) : wxTheApp->GetTopWindow();
    m_pOwner = top;
    m_bDisabledOwner = top && top->IsEnabled();
    if (m_bDisabledOwner)
        top->Disable();
    if (!CreateIconDialog(top, wxEmptyString))
    {
        EnableOwner();
        return FALSE;
    }
    // A window without a font and colours of its own asks the toolkit's
    // theme for them each time it is painted, which costs more than the
    // pass's painting: the dialog keeps the ones it was given.
    SetOwnFont(GetFont());
    SetOwnBackgroundColour(GetBackgroundColour());
    SetOwnForegroundColour(GetForegroundColour());
    BuildControls();
    Bind(wxEVT_BUTTON, &CProgressDlg::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_PAINT, &CProgressDlg::OnPaint, this);
    Bind(wxEVT_CHAR_HOOK, &CProgressDlg::OnCharHook, this);
    m_pBar->SetRange(m_nUpper - m_nLower);
    m_pBar->SetValue(0);
    m_nPos = m_nLower;
    OnCreated();
    Show();
    return TRUE;
}

void CProgressDlg::BuildControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_pFileName = AddStatic(sizer, IDC_FILENAME, wxEmptyString);
    m_pFilePath = AddStatic(sizer, IDC_FILEPATH, wxEmptyString);
    AddBar(sizer, IDC_PROGRESS, IDC_PERCENT, m_pBar, m_pPercent);
    m_pHint = AddStatic(sizer, wxID_ANY, wxS("长时间按住ESC键可以取消当前批处理任务！"));
    sizer->Add(new wxButton(this, wxID_CANCEL, wxS("取消")), 0, wxALIGN_CENTER | wxALL, 8);
    SetSizerAndFit(sizer);
}

void CProgressDlg::AddBar(wxSizer* sizer, int barId, int percentId, wxGauge*& bar, wxStaticText*& percent)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    bar = new wxGauge(this, barId, 100, wxDefaultPosition, wxSize(320, -1));
    row->Add(bar, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    percent = new wxStaticText(this, percentId, wxS(" 0 %"), wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
    row->Add(percent, 0, wxALIGN_CENTER_VERTICAL);
    sizer->Add(row, 0, wxEXPAND | wxALL, 8);
}

wxStaticText* CProgressDlg::AddStatic(wxSizer* sizer, int id, const wxString& text)
{
    auto* label = new wxStaticText(this, id, text, wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
    // A line keeps the height it is given: measured by its empty text it is
    // one line of the Latin font, and a name with Chinese beside it, set in
    // a taller font, loses its underscores and descenders below the baseline.
    label->SetMinSize(wxSize(360, label->GetTextExtent(wxS("文件名称：gjpqy_")).y));
    sizer->Add(label, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
    return label;
}

void CProgressDlg::DestroyWindow()
{
    // The dialog lives on its run's stack; its window goes with the object,
    // so here it only gives the main window back.
    EnableOwner();
    Hide();
}

void CProgressDlg::EnableOwner()
{
    if (m_bDisabledOwner && m_pOwner)
        m_pOwner->Enable();
    m_bDisabledOwner = false;
}

void CProgressDlg::SetCaption(const std::wstring& caption)
{
    SetTitle(caption);
}

void CProgressDlg::SetRange(int lower, int upper)
{
    m_nLower = lower;
    m_nUpper = upper;
    if (!m_pBar)
        return;
    m_pBar->SetRange(upper - lower);
    // The dialog takes the width of its widest count now, before the run's
    // first pause for events: grown in a later frame, the window waits on
    // the window manager and stays unpainted for passes.
    FitPercent(m_pPercent, lower, upper, true);
}

void CProgressDlg::SetStep(int step)
{
    m_nStep = step;
}

void CProgressDlg::SetPos(int pos)
{
    PumpMessages();
    m_nPos = pos;
    m_showing.Request(this);
}

void CProgressDlg::StepIt()
{
    int pos = m_nPos + m_nStep;
    // The bar wraps to its start past the end, as the system's bar does.
    SetPos(pos > m_nUpper ? m_nLower : pos);
}

void CProgressDlg::MoveBar(wxGauge* bar, wxStaticText* percent, int pos, int lower, int upper, bool withCount)
{
    if (!bar)
        return;
    bar->SetValue(std::clamp(pos - lower, 0, upper - lower));
    FitPercent(percent, lower, upper, withCount);
    wxString text = PercentText(pos, lower, upper, withCount);
    if (percent->GetLabel() == text)
        return;
    percent->SetLabel(text);
    // The text grows with the count; the bar gives it room rather than
    // cut it off at the dialog's edge.
    if (percent->GetBestSize().x > percent->GetMinSize().x)
    {
        percent->SetMinSize(percent->GetBestSize());
        Layout();
    }
}

// A label that works out its best size at every new text cost more than a
// drawing's row in a run: the percentage keeps the width of the widest text
// of its range instead, found once per range.
void CProgressDlg::FitPercent(wxStaticText* percent, int lower, int upper, bool withCount)
{
    const std::pair<int, int> range(lower, upper);
    auto fitted = m_fittedRanges.find(percent);
    if (fitted != m_fittedRanges.end() && fitted->second == range)
        return;
    m_fittedRanges[percent] = range;
    // The most digits the range can show, and a digit to spare for fonts
    // whose digits differ in width.
    const wxString widest = PercentText(upper, lower, upper, withCount) + wxS("0");
    const int width = percent->GetTextExtent(widest).GetWidth();
    if (width <= percent->GetMinSize().GetWidth())
        return;
    percent->SetMinSize(wxSize(width, -1));
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
}

wxString CProgressDlg::PercentText(int pos, int lower, int upper, bool withCount)
{
    int span = upper - lower;
    int percent = span ? (pos - lower) * 100 / span : 0;
    if (percent != 100)
        percent %= 100;
    if (!withCount)
        return wxString::Format(wxS("%d%c"), percent, '%');
    return wxString::Format(wxS("%d%c(%d/%d)"), percent, '%', pos - lower, span);
}

void CProgressDlg::SetFileText(const std::wstring& path)
{
    m_strFile = path;
    m_bFileHeld = true;
    m_showing.Request(this);
}

void CProgressDlg::ShowProgress()
{
    MoveBar(m_pBar, m_pPercent, m_nPos, m_nLower, m_nUpper, true);
    if (!m_bFileHeld || !m_pFileName)
        return;
    m_bFileHeld = false;
    const std::wstring& path = m_strFile;
    size_t slash = path.rfind(L'/');
    // A name is shown as it is: "&" and "_" are no mnemonics here.
    if (slash == std::wstring::npos)
    {
        m_pFileName->SetLabelText(path);
        m_pFilePath->SetLabelText(path);
        return;
    }
    m_pFileName->SetLabelText(wxS("文件名称：") + wxString(path.substr(slash + 1)));
    m_pFilePath->SetLabelText(wxS("文件路径：") + wxString(path.substr(0, slash)));
}

BOOL CProgressDlg::IsCancelled()
{
    WaitPainted();
    // Esc is read before the events are handled: a held Esc stops the run
    // without the question that handling its key press would raise. A tap
    // is no stop: on the dialog its press asks, and typed into another
    // window it is not the run's at all. Asking the display for its keys
    // costs a round trip, so a quick run asks at the pace it handles
    // events; a held key is still seen.
    const auto now = std::chrono::steady_clock::now();
    if (now - m_tLastKeyCheck >= kKeyInterval)
    {
        m_tLastKeyCheck = now;
        if (!wxGetKeyState(WXK_ESCAPE))
            m_bEscAnswered = false;
        else if (!m_bEscAnswered && IsEscHeld())
        {
            m_bCancel = FALSE;
            return TRUE;
        }
    }
    PumpMessages();
    BOOL cancel = m_bCancel;
    m_bCancel = FALSE;
    return cancel;
}

void CProgressDlg::OnCancel(wxCommandEvent&)
{
    if (Ask(wxS("当前批处理作业没有完成，确实需要取消吗？"), wxS("确认取消")))
        m_bCancel = TRUE;
}

// The run handles its events before its stop test looks at the keys, so
// the press of a held Esc can reach the dialog first: a key still down a
// moment after its press is that held Esc and stops the run unasked, a key
// let go is the dialog's Cancel, which asks. The repeats of a key that
// answered a question are no new press.
void CProgressDlg::OnCharHook(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_ESCAPE || event.HasAnyModifiers())
    {
        event.Skip();
        return;
    }
    if (m_bEscAnswered)
        return;
    if (!IsEscHeld())
    {
        event.Skip();
        return;
    }
    m_bEscAnswered = true;
    m_bCancel = TRUE;
}

bool CProgressDlg::IsEscHeld() const
{
    const auto until = std::chrono::steady_clock::now() + kEscHold;
    while (wxGetKeyState(WXK_ESCAPE))
    {
        if (std::chrono::steady_clock::now() >= until)
            return true;
        wxMilliSleep(10);
    }
    return false;
}

BOOL CProgressDlg::Ask(const wxString& text, const wxString& caption)
{
    const BOOL yes = wxMessageBox(text, caption, wxYES_NO | wxICON_QUESTION, this) == wxYES;
    // Esc closes the box as its No; the key is still down as the run goes on.
    m_bEscAnswered = true;
    return yes;
}

void CProgressDlg::OnPaint(wxPaintEvent& event)
{
    wxPaintDC dc(this);
    if (!m_bPainted)
        m_bPainted = IsOnScreen(this);
    event.Skip();
}

// A window shows what lay under it (the sheet just closed) from the moment
// it is mapped until it paints itself, and the run's first drawing keeps
// the program from painting for as long as the host takes: the run goes on
// once the dialog has painted its face on the screen, or after a bounded
// wait. A painting before a busy window manager has mapped the dialog
// counts for nothing; the mapping exposes it for the one that shows.
void CProgressDlg::WaitPainted()
{
    if (m_bPainted || !IsShown() || !wxTheApp)
        return;
    m_showing.RunHeld();
    const auto until = std::chrono::steady_clock::now() + kPaintWait;
    while (!m_bPainted && std::chrono::steady_clock::now() < until)
    {
        wxTheApp->Yield(true);
        if (!m_bPainted)
            wxMilliSleep(5);
    }
}

void CProgressDlg::PumpMessages()
{
    const auto now = std::chrono::steady_clock::now();
    if (!wxTheApp || now - m_tLastPump < kPumpInterval)
        return;
    m_tLastPump = now;
    // Put on the dialog before the pass too: a frame the toolkit holds back
    // (one waiting on the window manager) would leave it for a later pass.
    m_showing.RunHeld();
    wxTheApp->Yield(true);
}
