#pragma once
#include <kit/CSystemParam.h>

#include <wx/font.h>
#include <wx/window.h>

// A text that behaves as a hyperlink: underlined, blue, purple once
// visited, a hand over it, a plain tooltip naming its target; a click opens
// the target (a file or an address) with the desktop's default application.
class CLinkStatic : public wxWindow
{
public:
    CLinkStatic();
    ~CLinkStatic() override;

    // style: wxALIGN_CENTRE_HORIZONTAL or wxALIGN_RIGHT, wxALIGN_CENTRE_VERTICAL
    // say how the window shrinks to its text. An empty target takes the
    // text; an empty text shows the target.
    bool Create(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    void SetTarget(const wxString& target);
    const wxString& GetTarget() const { return m_strTarget; }
    // The tooltip; set before Create, or the target stands for it.
    void SetTipText(const wxString& tip) { m_strTipText = tip; }
    void MarkVisited(BOOL visited);
    BOOL IsVisited() const { return m_bVisited; }
    BOOL IsHovering() const { return m_bHover; }
    // The colour the text is drawn in now.
    wxColour CurrentColour() const;

    // Opens target (CShellOpen); above 32 when it was started.
    static int OpenTarget(const wxString& target);
    // "Unable to open hyperlink:" and the text of code, as the message
    // box shows it.
    static wxString OpenErrorText(int code);
    // The text of code alone.
    static wxString ErrorCodeText(int code);

    static constexpr COLORREF LINK_COLOUR = 0xEE0000;
    static constexpr COLORREF VISITED_COLOUR = 0x8B1A55;
    static constexpr COLORREF HOVER_COLOUR = 0xEE0000;

private:
    void FitToText();
    void OnClicked();
    void ShowOpenError(int code);

    void OnPaint(wxPaintEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void SetHover(bool hover);

    COLORREF m_crLink;
    COLORREF m_crVisited;
    COLORREF m_crHover;
    BOOL m_bHover;
    BOOL m_bVisited;
    BOOL m_bUnderline;
    BOOL m_bFitToText;
    wxString m_strTarget;
    wxString m_strTipText;
    wxFont m_font;
};
