#pragma once
#include <base/CStrUtil.h>

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDC;
class wxWindow;

// The program's message boxes. A box names what it is about, a file or a
// loader's reason, which may be of any length and hold any characters: each
// of its lines shows at most MaxLineShown characters with control
// characters as codes, and is broken to half the width of the screen the box
// shows on; lines past half the screen's height give way to "……". So the
// box and its buttons stay within reach.
class CMessageBox
{
public:
    // A line names a path or a name its sayer cut after CStrUtil::MaxShown
    // characters, with the words around it and the reason after it: those
    // still show, while a line of megabytes is never measured whole.
    static constexpr size_t MaxLineShown = 2 * CStrUtil::MaxShown;

    virtual ~CMessageBox() = default;

    // As wxMessageBox, with the text fitted.
    static int Show(const wxString& text, const wxString& caption, long style, wxWindow* parent = nullptr);
    // As Show, the box wide enough for its caption to be drawn whole beside
    // the window manager's buttons: a short question under a long caption
    // would otherwise show the caption cut.
    static int ShowCaptionWhole(const wxString& text, const wxString& caption, long style, wxWindow* parent);
    // The text as the box shows it in dc's font, within room (in pixels).
    static wxString Fitted(const wxString& text, wxDC& dc, const wxSize& room);
    // From now on every box the toolkit makes tells the window manager, as
    // the program's fixed dialogs do, that it is neither resized nor
    // maximised.
    static void MarkFixedBoxes();
};
