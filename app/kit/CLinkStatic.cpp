/*
 * Draws a text that acts as a hyperlink and opens its target when clicked. Create fixes the
 * target, label, font and tooltip, then shrinks the window to the size of its text. Mouse motion
 * sets the hover flag and captures the mouse while the pointer is inside, so the motion that
 * leaves is seen too. Paint draws the label in the colour that the hover and visited flags select.
 * A left release inside opens the target through CShellOpen: success marks the link visited, and
 * failure beeps and shows the text for the returned code.
 */
#include <kit/CLinkStatic.h>

#include <kit/CColorRef.h>
#include <kit/CShellOpen.h>

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/utils.h>

// Underlining and fitting to the text are on by default. Create reads them, so they affect only a
// window made afterwards.
CLinkStatic::CLinkStatic()
    : m_crLink(LINK_COLOUR),
      m_crVisited(VISITED_COLOUR),
      m_crHover(HOVER_COLOUR),
      m_bHover(FALSE),
      m_bVisited(FALSE),
      m_bUnderline(TRUE),
      m_bFitToText(TRUE)
{
}

CLinkStatic::~CLinkStatic()
{
    // A link destroyed while the pointer is over it still holds the mouse capture taken in
    // OnMouseMove, so it gives the capture back here.
    if (HasCapture())
        ReleaseMouse();
}

bool CLinkStatic::Create(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& pos,
                         const wxSize& size, long style)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxWindow::Create(parent, id, pos, size, style | wxBORDER_NONE))
        return false;
    // A target set before Create is kept. Otherwise the text becomes the target, so a bare address
    // works as its own link.
    if (m_strTarget.empty())
        m_strTarget = text;
    SetLabel(text.empty() ? m_strTarget : text);
    // A parent without a usable font falls back to the system GUI font. The underline is applied
    // to the copy held in m_font, which both FitToText and OnPaint measure and draw with.
    m_font = parent->GetFont().IsOk() ? parent->GetFont() : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    m_font.SetUnderlined(m_bUnderline);
    SetFont(m_font);
    // This must come after the font is set, because the size is measured in m_font.
    FitToText();
    SetCursor(wxCursor(wxCURSOR_HAND));
    if (m_strTipText.empty())
        m_strTipText = m_strTarget;
    SetToolTip(m_strTipText);
    Bind(wxEVT_PAINT, &CLinkStatic::OnPaint, this);
    Bind(wxEVT_LEFT_UP, &CLinkStatic::OnLeftUp, this);
    Bind(wxEVT_MOTION, &CLinkStatic::OnMouseMove, this);
    Bind(wxEVT_ENTER_WINDOW, &CLinkStatic::OnMouseMove, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CLinkStatic::OnCaptureLost, this);
    return true;
}

void CLinkStatic::SetTarget(const wxString& target)
{
    m_strTarget = target;
    if (m_strTipText.empty())
        m_strTipText = target;
    // Before Create there is no window yet, so only the strings are stored; Create then fits the
    // window and sets the tooltip from them.
    if (GetHandle())
    {
        FitToText();
        SetToolTip(m_strTipText);
    }
}

void CLinkStatic::MarkVisited(BOOL visited)
{
    m_bVisited = visited;
    if (GetHandle())
        Refresh();
}

wxColour CLinkStatic::CurrentColour() const
{
    // Hover takes precedence over visited, so a visited link under the pointer still shows the
    // hover colour.
    return CColorRef::ToColour(m_bHover ? m_crHover : m_bVisited ? m_crVisited : m_crLink);
}

void CLinkStatic::FitToText()
{
    if (!m_bFitToText || !GetHandle())
        return;
    wxClientDC dc(this);
    dc.SetFont(m_font);
    const wxSize text = dc.GetTextExtent(GetLabel());
    wxRect rect = GetRect();
    if (HasFlag(wxALIGN_CENTRE_VERTICAL))
    {
        // The window is shrunk evenly about its centre. For example, height 30 with text 16 high
        // gives shrink 7, so y moves down 7 and the height becomes 16. Height 31 also gives shrink
        // 7, leaving 17.
        const int shrink = (rect.height - text.y) / 2;
        rect.y += shrink;
        rect.height -= 2 * shrink;
    }
    else
        rect.height = text.y;
    if (HasFlag(wxALIGN_CENTRE_HORIZONTAL))
    {
        const int shrink = (rect.width - text.x) / 2;
        rect.x += shrink;
        rect.width -= 2 * shrink;
    }
    else if (HasFlag(wxALIGN_RIGHT))
    {
        // The right edge stays where it was. For example, x 10 and width 100 put the right edge at
        // 109; text 40 wide then gives x 70 and width 40.
        rect.x = rect.GetRight() + 1 - text.x;
        rect.width = text.x;
    }
    else
        rect.width = text.x;
    SetSize(rect);
    // A sizer then never gives the link less room than its text needs.
    SetMinSize(rect.GetSize());
}

int CLinkStatic::OpenTarget(const wxString& target)
{
    // Only the desktop's opener, with the target as its one argument: a
    // command line made from the target would run whatever it held.
    return CShellOpen::Open(target.ToStdWstring());
}

wxString CLinkStatic::ErrorCodeText(int code)
{
    switch (code)
    {
    case 0: return wxS("The operating system is out\nof memory or resources.");
    case 2: return wxS("The specified file was not found.");
    case 3: return wxS("The specified path was not found.");
    case 5: return wxS("The operating system denied\naccess to the specified file.");
    case 8: return wxS("There was not enough memory to complete the operation.");
    case 11: return wxS("The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).");
    case 26: return wxS("A sharing violation occurred. ");
    case 27: return wxS("The filename association is\nincomplete or invalid.");
    case 28: return wxS("The DDE transaction could not\nbe completed because the request timed out.");
    case 29: return wxS("The DDE transaction failed.");
    case 30: return wxS("The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed.");
    case 31: return wxS("There is no application associated\nwith the given filename extension.");
    case 32: return wxS("The specified dynamic-link library was not found.");
    default: return wxString::Format(wxS("Unknown Error (%d) occurred."), code);
    }
}

wxString CLinkStatic::OpenErrorText(int code)
{
    return wxS("Unable to open hyperlink:\n\n") + ErrorCodeText(code);
}

void CLinkStatic::OnClicked()
{
    if (m_strTarget.empty())
        return;
    const int result = OpenTarget(m_strTarget);
    // According to the header, results above 32 mean the target was started. Anything else is
    // treated as an error code for ErrorCodeText.
    if (result > 32)
        MarkVisited(TRUE);
    else
    {
        wxBell();
        ShowOpenError(result);
    }
}

void CLinkStatic::ShowOpenError(int code)
{
    // The message box is modal, so the capture is released and the hover cleared first. Otherwise
    // the box could not get the pointer, and the link would stay drawn as hovered.
    if (HasCapture())
        ReleaseMouse();
    SetHover(false);
    wxMessageBox(OpenErrorText(code), wxString(), wxOK | wxICON_EXCLAMATION, this);
}

void CLinkStatic::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    // The parent's background shows around the text.
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    dc.SetFont(m_font);
    dc.SetTextForeground(CurrentColour());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.DrawText(GetLabel(), 0, 0);
}

void CLinkStatic::OnLeftUp(wxMouseEvent& event)
{
    event.Skip();
    // With the capture held, a release outside the link also arrives here. Only a release inside
    // the client rectangle counts as a click.
    if (GetClientRect().Contains(event.GetPosition()))
        OnClicked();
}

void CLinkStatic::OnMouseMove(wxMouseEvent& event)
{
    event.Skip();
    // Held by the capture, the link hears of the pointer leaving it; the
    // crossing events GTK sends around a capture say nothing of where the
    // pointer is, so its position decides.
    const bool inside = GetClientRect().Contains(event.GetPosition());
    if (!m_bHover && inside)
    {
        SetHover(true);
        if (!HasCapture())
            CaptureMouse();
    }
    else if (m_bHover && !inside)
    {
        if (HasCapture())
            ReleaseMouse();
        SetHover(false);
    }
}

void CLinkStatic::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    SetHover(false);
}

void CLinkStatic::SetHover(bool hover)
{
    m_bHover = hover;
    // Update repaints at once, so the colour change shows without waiting for idle time.
    Refresh();
    Update();
}
