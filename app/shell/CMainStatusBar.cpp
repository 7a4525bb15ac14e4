/*
 * Keeps the main window's status bar: ChoosePanes picks the pane ids from two options, and
 * SetIndicators lays them out. Each fixed pane is sized from its sizing text or its shown text,
 * whichever is wider. Texts are kept in m_texts, so a help prompt can replace the panes with one
 * field and LayPanes can restore them afterwards. A mouse-up on a pane opens that pane's sub-menu
 * of the list menu. The clock's two time items store the option and have the frame lay the panes
 * anew; every other choice goes to the frame's RouteCommand.
 */
#include <shell/CMainStatusBar.h>

#include <res/CResMenu.h>
#include <res/CResString.h>
#include <res/CResToolBar.h>
#include <shell/CMainFrame.h>
#include <kit/CResImage.h>
#include <kit/CResMenuLoader.h>
#include <shell/CRunvaleApp.h>
#include <kit/CSystemParam.h>
#include <ui/CCommandIds.h>
#include <ui/CTSCPopupMenu.h>

#include <algorithm>
#include <memory>

namespace
{
// Room between a pane's text and the next pane.
constexpr int kPaneGap = 8;

// What sizes each pane: its string's text, as the system's string table has it.
const wchar_t* SizingText(UINT id)
{
    switch (id)
    {
    case CMainStatusBar::ID_INDICATOR_FILES:
        return L"文件个数：100";
    case CMainStatusBar::ID_INDICATOR_SELECT:
        return L"当前选择：100";
    case CMainStatusBar::ID_INDICATOR_TIME:
        return L"启动时间：00:00:00";
    case CMainStatusBar::ID_INDICATOR_VERSION:
        return L"AutoCAD版本：2002";
    case CMainStatusBar::ID_INDICATOR_NOTICE:
        return CMainFrame::kNoticeText;
    // ID_SEPARATOR and unknown ids give an empty sizing text, so only their shown text counts.
    default:
        return L"";
    }
}

// Which sub-menu of IDR_LISTMENU a pane's click loads; the notice and any other pane fall back to
// the help sub-menu.
size_t MenuIndex(UINT pane)
{
    switch (pane)
    {
    case CMainStatusBar::ID_INDICATOR_FILES:
        return CResMenu::LIST_ADD;
    case CMainStatusBar::ID_INDICATOR_SELECT:
        return CResMenu::LIST_SELECT;
    case CMainStatusBar::ID_INDICATOR_TIME:
        return CResMenu::LIST_TIME;
    default:
        return CResMenu::LIST_HELP;
    }
}
}

std::vector<UINT> CMainStatusBar::ChoosePanes(BOOL statusTime, BOOL statusWork)
{
    // The separator is always first and the notice always last; for example, ChoosePanes(TRUE,
    // FALSE) gives five panes: separator, files, select, time, notice.
    std::vector<UINT> panes = {ID_SEPARATOR, ID_INDICATOR_FILES, ID_INDICATOR_SELECT};
    if (statusTime)
        panes.push_back(ID_INDICATOR_TIME);
    if (statusWork)
        panes.push_back(ID_INDICATOR_VERSION);
    panes.push_back(ID_INDICATOR_NOTICE);
    return panes;
}

CMainStatusBar::CMainStatusBar(wxWindow* parent, wxWindowID id) : wxStatusBar(parent, id)
{
    Bind(wxEVT_LEFT_UP, &CMainStatusBar::OnMouseUp, this);
    Bind(wxEVT_RIGHT_UP, &CMainStatusBar::OnMouseUp, this);
}

void CMainStatusBar::SetIndicators(const std::vector<UINT>& panes)
{
    m_panes = panes;
    LayPanes();
}

void CMainStatusBar::LayPanes()
{
    // While help covers the bar the layout waits; ShowHelp calls this again once the help is
    // cleared.
    if (m_bHelp)
        return;
    // The -1 stays only at index 0, making the first pane the one variable field that takes the
    // width the fixed panes leave.
    std::vector<int> widths(m_panes.size(), -1);
    for (size_t i = 1; i < m_panes.size(); ++i)
        widths[i] = PaneWidth(m_panes[i]);
    SetFieldsCount(static_cast<int>(m_panes.size()), widths.data());
    for (size_t i = 0; i < m_panes.size(); ++i)
        SetStatusText(TextOf(m_panes[i]), static_cast<int>(i));
}

// The text's width, the field's margins on both sides, and the size grip
// that GTK draws over the last field.
int CMainStatusBar::PaneWidth(UINT id) const
{
    const int text = std::max(GetTextExtent(SizingText(id)).GetWidth(), GetTextExtent(TextOf(id)).GetWidth());
    // For example, a 100-pixel text with a border of 2 gives 100 + 8 + 8 = 116, plus the bar's
    // height when this is the last pane and the size grip is shown.
    int width = text + 4 * GetBorderX() + kPaneGap;
    if (!m_panes.empty() && id == m_panes.back() && HasFlag(wxSTB_SIZEGRIP))
        width += GetSize().GetHeight();
    return width;
}

wxString CMainStatusBar::TextOf(UINT id) const
{
    // The notice is constant, so it is never stored in m_texts.
    if (id == ID_INDICATOR_NOTICE)
        return CMainFrame::kNoticeText;
    const auto found = m_texts.find(id);
    return found == m_texts.end() ? wxString() : found->second;
}

void CMainStatusBar::ShowHelp(const wxString& text)
{
    if (!text.empty())
    {
        // Only the first help text cuts the bar to one field; later texts just replace field 0.
        if (!m_bHelp)
            SetFieldsCount(1);
        m_bHelp = TRUE;
        SetStatusText(text, 0);
        return;
    }
    if (!m_bHelp)
        return;
    m_bHelp = FALSE;
    LayPanes();
}

int CMainStatusBar::CommandToIndex(UINT id) const
{
    for (size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i] == id)
            return static_cast<int>(i);
    return -1;
}

void CMainStatusBar::SetPaneText(UINT id, const wxString& text)
{
    m_texts[id] = text;
    // During help the text is only stored, and LayPanes shows it when the help ends.
    const int index = m_bHelp ? -1 : CommandToIndex(id);
    if (index < 0)
        return;
    // Only a fixed pane is widened, by laying out the whole bar again; the first pane stretches
    // already.
    if (index > 0 && PaneWidth(id) > GetStatusWidth(index))
        LayPanes();
    else
        SetStatusText(text, index);
}

wxString CMainStatusBar::GetPaneText(UINT id) const
{
    return CommandToIndex(id) >= 0 ? TextOf(id) : wxString();
}

// The last shown pane of the four whose rectangle holds the point.
UINT CMainStatusBar::HitPane(const wxPoint& point) const
{
    UINT hit = 0;
    if (m_bHelp)
        return hit;
    // A later match overwrites an earlier one, and the version pane is not listed, so a click on
    // it opens no menu.
    for (UINT pane : {ID_INDICATOR_FILES, ID_INDICATOR_SELECT, ID_INDICATOR_TIME, ID_INDICATOR_NOTICE})
    {
        const int index = CommandToIndex(pane);
        wxRect rect;
        if (index >= 0 && GetFieldRect(index, rect) && rect.Contains(point))
            hit = pane;
    }
    return hit;
}

void CMainStatusBar::OnMouseUp(wxMouseEvent& event)
{
    // Skipping first lets the status bar's default mouse handling still run.
    event.Skip();
    OnPaneMenu(event.GetPosition());
}

wxMenu* CMainStatusBar::PaneMenu(UINT pane, BOOL elapsedTime)
{
    // The loaded menu lives only for this call; the caller owns the popup returned.
    std::unique_ptr<wxMenu> loaded(CResMenuLoader::LoadPopup(CResMenu::IDR_LISTMENU, MenuIndex(pane)));
    if (!loaded)
        return nullptr;
    auto* menu = new CTSCPopupMenu(*loaded);
    if (pane == ID_INDICATOR_TIME)
    {
        // Exactly one of the two time items is checked, matching elapsedTime.
        menu->Check(CCommandIds::ToWx(32862), elapsedTime != 0);
        menu->Check(CCommandIds::ToWx(32861), elapsedTime == 0);
    }
    if (CSystemParam().GetMenuIcon() != 0)
    {
        const auto buttons = CResToolBar::Buttons(129);
        menu->LoadToolBarResource(
            CToolBarStrip(CResImage::LoadToolBar(129), std::vector<int>(buttons.begin(), buttons.end())));
        menu->RemapMenu();
    }
    return menu;
}

void CMainStatusBar::OnPaneMenu(const wxPoint& point)
{
    const UINT pane = HitPane(point);
    if (pane == 0)
        return;
    std::unique_ptr<wxMenu> menu(PaneMenu(pane, CSystemParam().GetStatusTimeTotal() > 0));
    if (!menu)
        return;
    // The popup gives a wx id, turned back into the system command id that OnPaneCommand and
    // RouteCommand take.
    const int chosen = static_cast<CTSCPopupMenu*>(menu.get())->TrackPopupMenu(this, point, TRUE);
    if (chosen != wxID_NONE)
        OnPaneCommand(pane, CCommandIds::FromWx(chosen));
}

// The clock's time items store only a change, and then the frame applies
// the options again; every other choice runs as the menu command.
void CMainStatusBar::OnPaneCommand(UINT pane, int command)
{
    auto* frame = dynamic_cast<CMainFrame*>(GetParent());
    if (pane == ID_INDICATOR_TIME && (command == 32861 || command == 32862))
    {
        const int total = command == 32862 ? 1 : 0;
        CSystemParam param;
        // An unchanged choice returns here, so nothing is stored or laid out again.
        if (total == param.GetStatusTimeTotal())
            return;
        param.SetStatusTimeTotal(total);
        if (frame)
        {
            // The application's copy is set to match the stored option before ApplySettings(TRUE)
            // lays the panes anew.
            frame->GetApp().m_nStatusTimeTotal = total;
            frame->ApplySettings(TRUE);
        }
        return;
    }
    // With a parent that is not a CMainFrame the choice is dropped.
    if (frame)
        frame->RouteCommand(command);
}
