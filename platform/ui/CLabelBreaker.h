#pragma once
#include <ui/CTipLineBreaker.h>

#include <wx/string.h>

class wxWindow;

// Breaks a label's text into rows no wider than width pixels in the
// window's font, as CTipLineBreaker breaks it: wx wraps only at blanks, and
// Chinese text has none.
class CLabelBreaker
{
public:
    static wxString Break(wxWindow& window, const wxString& text, int width,
                          CTipLineBreaker::Mode mode = CTipLineBreaker::Chinese);
};
