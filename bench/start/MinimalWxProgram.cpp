// The reference of bench_start: the least a wxWidgets program on this
// toolkit does to show a window a person can use, a frame with a menu bar
// and a list control in report view, started as the benchmark starts the
// program. Built only for the benchmark.
// Usage: bench_start_minimal
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/menu.h>

namespace
{
class CMinimalApp : public wxApp
{
public:
    bool OnInit() override
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "bench_start_minimal", wxDefaultPosition, wxSize(800, 600));
        auto* menus = new wxMenuBar;
        auto* file = new wxMenu;
        file->Append(wxID_OPEN, "&Open...");
        file->Append(wxID_EXIT, "E&xit");
        menus->Append(file, "&File");
        frame->SetMenuBar(menus);
        auto* list = new wxListCtrl(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
        list->AppendColumn("Name");
        list->AppendColumn("Folder");
        frame->Show();
        return true;
    }
};
}

wxIMPLEMENT_APP(CMinimalApp);
