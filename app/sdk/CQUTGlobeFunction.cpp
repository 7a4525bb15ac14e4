/*
 * Static helpers for add-ins: they reach the top frame's menu, status and tool bars, read file
 * paths from the main list control, report the CAD release chosen by a version index, and hand out
 * UTF-8 strings. The list, application object and index are static state set by SetMainList,
 * SetAutoCADApplication and SetVersionIndex; while no list is set, the list getters return null,
 * zero or FALSE. Strings returned through char*& are made by CopyString with new[] and freed with
 * FreeString.
 */
#include <shell/CQUTGlobeFunction.h>

#include <autocad/CAcadInstallList.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

wxListCtrl* CQUTGlobeFunction::s_pMainList = nullptr;
AcadApplication CQUTGlobeFunction::s_app;
// Indexes 0 to 6 pick a release in GetApplicationLocation and GetCurrentAutoCADVersion; any other
// index falls back there.
int CQUTGlobeFunction::s_nVersionIndex = 0;

CQUTGlobeFunction::~CQUTGlobeFunction() = default;

wxFrame* CQUTGlobeFunction::GetMainWnd()
{
    return wxTheApp ? wxDynamicCast(wxTheApp->GetTopWindow(), wxFrame) : nullptr;
}

wxApp* CQUTGlobeFunction::GetWinApp()
{
    return wxDynamicCast(wxTheApp, wxApp);
}

wxMenuBar* CQUTGlobeFunction::GetMainMenu()
{
    wxFrame* frame = GetMainWnd();
    return frame ? frame->GetMenuBar() : nullptr;
}

wxStatusBar* CQUTGlobeFunction::GetMainStatusBar()
{
    wxFrame* frame = GetMainWnd();
    return frame ? frame->GetStatusBar() : nullptr;
}

wxToolBar* CQUTGlobeFunction::GetToolBar()
{
    wxFrame* frame = GetMainWnd();
    return frame ? frame->GetToolBar() : nullptr;
}

wxListCtrl* CQUTGlobeFunction::GetMainList()
{
    return s_pMainList;
}

int CQUTGlobeFunction::GetFileCount()
{
    return s_pMainList ? s_pMainList->GetItemCount() : 0;
}

int CQUTGlobeFunction::GetFileName(int index, char*& path)
{
    if (!s_pMainList || index < 0 || index >= s_pMainList->GetItemCount())
        return FALSE;
    // The path is column 1, a slash, then column 0: a row with "a.dwg" in column 0 and "/tmp/d" in
    // column 1 gives "/tmp/d/a.dwg".
    CopyString(s_pMainList->GetItemText(index, 1) + L"/" + s_pMainList->GetItemText(index, 0), path);
    return TRUE;
}

namespace
{
std::vector<long> SelectedRows(wxListCtrl* list)
{
    std::vector<long> rows;
    for (long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(row);
    return rows;
}
}

int CQUTGlobeFunction::GetSelectFileCount()
{
    return s_pMainList ? static_cast<int>(SelectedRows(s_pMainList).size()) : 0;
}

int CQUTGlobeFunction::GetSelectFileName(int index, char*& path)
{
    if (!s_pMainList)
        return FALSE;
    std::vector<long> rows = SelectedRows(s_pMainList);
    if (index < 0 || index >= static_cast<int>(rows.size()))
        return FALSE;
    // Selected rows are ordered from the highest row number down: with rows 2, 5 and 9 selected,
    // index 0 gives row 9 and index 2 gives row 2.
    std::sort(rows.begin(), rows.end(), std::greater<long>());
    return GetFileName(static_cast<int>(rows[static_cast<size_t>(index)]), path);
}

double CQUTGlobeFunction::GetApplicationVersion()
{
    return 2.22;
}

int CQUTGlobeFunction::GetApplicationLocation(char*& path)
{
    std::wstring location;
    // Outside 0 to 6 the location stays empty, and the empty string is still returned with TRUE.
    if (s_nVersionIndex >= 0 && s_nVersionIndex <= 6)
    {
        CAcadInstallList installed;
        installed.Load();
        location = installed.GetReleasePath(CAcadInstallList::GetReleaseKey(s_nVersionIndex));
    }
    CopyString(wxString(location), path);
    return TRUE;
}

double CQUTGlobeFunction::GetCurrentAutoCADVersion()
{
    static constexpr double releases[] = {15.0, 16.0, 16.1, 16.2, 17.0, 17.1, 17.2};
    // Index 3 gives 16.2; an index outside 0 to 6 gives 15.0, the same as index 0.
    return s_nVersionIndex >= 0 && s_nVersionIndex <= 6 ? releases[s_nVersionIndex] : 15.0;
}

void CQUTGlobeFunction::CopyString(const wxString& text, char*& out)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    // The terminating null is copied too; the caller frees the buffer with FreeString or delete[].
    out = new char[utf8.length() + 1];
    std::memcpy(out, utf8.data(), utf8.length() + 1);
}

void CQUTGlobeFunction::FreeString(char*& text)
{
    delete[] text;
    // Set to null so a second FreeString on the same pointer deletes nothing.
    text = nullptr;
}

AcadApplication CQUTGlobeFunction::GetAutoCADApplication()
{
    return s_app;
}

void CQUTGlobeFunction::SetMainList(wxListCtrl* list)
{
    s_pMainList = list;
}

void CQUTGlobeFunction::SetAutoCADApplication(const AcadApplication& app)
{
    s_app = app;
}

void CQUTGlobeFunction::SetVersionIndex(int index)
{
    s_nVersionIndex = index;
}
