#pragma once
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>
#include <vector>

class wxWindow;

// What a person sees of a window's controls as rectangles on the screen:
// controls that cover one another, and controls that run out of the window
// that holds them. Every shown page of a book is looked at, one at a time,
// as a person turns to it.
class CControlRects
{
public:
    // One line per fault found on top and every window inside it.
    static std::vector<wxString> Faults(wxWindow& top);
    // The same for every page of every book in top, each page selected in
    // turn (the book's selection is left as it was); seen is told of each
    // page once it shows.
    static std::vector<wxString> FaultsOnEveryPage(wxWindow& top,
                                                   const std::function<void(int page)>& seen = nullptr);
    // Where the toolkit draws window on the screen, which may differ from
    // the rectangle wx keeps for it.
    static wxRect Drawn(wxWindow& window);

private:
    static void Walk(wxWindow& parent, std::vector<wxString>& faults);
    static void PairFaults(const std::vector<wxWindow*>& shown, std::vector<wxString>& faults);
    static wxString Cut(wxWindow& window);
    static wxString TouchedFrame(wxWindow& parent, wxWindow& child);
    static wxString NearEdge(wxWindow& parent, wxWindow& child);
    static bool Covers(wxWindow& outer, wxWindow& inner);
    static wxString Name(wxWindow& window);
};
