/*
 * Runs the configuration button. ChooseCommand shows the pop-up for the button's kind and returns
 * the chosen system id, ChoosePath asks for a .moc file, and Run passes the path and values to
 * CParamConfig::Read or Save. A cancel at any step ends with Nothing and no message; only a
 * refusal from CParamConfig is shown, through the virtual ShowMessage. A test answer installed
 * with SetTestMenuAnswer is shared by every instance and replaces the pop-up.
 */
#include <pages/CParamConfigButton.h>

#include <base/CFilePath.h>
#include <res/CResMenu.h>
#include <kit/CQEXIconFileDlg.h>
#include <kit/CResMenuLoader.h>
#include <ui/CCommandIds.h>

#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/window.h>

#include <memory>

namespace
{
constexpr UINT kFileIcon = 135;
const wxString kFilter = wxS("参数配置文件(*.moc)|*.moc||");
const wxString kReadTitle = wxS("打开参数配置文件");
const wxString kSaveTitle = wxS("保存参数配置文件");
}

// A function-local static, so it exists before first use; it is empty until a test sets it, then
// holds until replaced.
CParamConfigButton::MenuAnswer& CParamConfigButton::TestMenuAnswer()
{
    static MenuAnswer answer;
    return answer;
}

void CParamConfigButton::SetTestMenuAnswer(MenuAnswer answer)
{
    TestMenuAnswer() = std::move(answer);
}

CParamConfigButton::Result CParamConfigButton::Run(wxWindow* button, CParamConfig::Values& values)
{
    const int command = ChooseCommand(button);
    // Any other command, or 0 for a dismissed pop-up, ends here.
    if (command != CResMenu::ID_CONFIG_READ && command != CResMenu::ID_CONFIG_SAVE)
        return Nothing;
    // The top-level window is the parent of the dialogs and messages; with no button they have no
    // parent.
    wxWindow* parent = button ? wxGetTopLevelParent(button) : nullptr;
    wxString path;
    if (!ChoosePath(command, parent, path))
        return Nothing;
    CParamConfig::Message why;
    if (command == CResMenu::ID_CONFIG_READ)
    {
        // On failure why carries the text and caption shown below; the same holds for Save.
        if (CParamConfig::Read(path.ToStdWstring(), m_nKind, values, why))
            return Read;
    }
    else if (CParamConfig::Save(path.ToStdWstring(), m_nKind, values, why))
        return Saved;
    ShowMessage(why.text, why.caption, parent);
    return Nothing;
}

int CParamConfigButton::ChooseCommand(wxWindow* button) const
{
    // SheetKind picks the sheet pop-up; any other kind gets the frame pop-up.
    const size_t popup = m_nKind == CParamConfig::SheetKind ? CResMenu::CONFIG_SHEET : CResMenu::CONFIG_FRAME;
    std::unique_ptr<wxMenu> menu(CResMenuLoader::LoadPopup(CResMenu::IDR_CONFIGMENU, popup));
    if (!menu)
        return 0;
    // A set test answer wins even with no button, so tests need no window.
    if (TestMenuAnswer())
        return TestMenuAnswer()(*menu);
    if (!button)
        return 0;
    // Under the button's lower left corner.
    const int chosen = button->GetPopupMenuSelectionFromUser(*menu, wxPoint(0, button->GetSize().y));
    // wxID_NONE is what a dismissed pop-up returns; any other id is turned back into a system id
    // by CCommandIds::FromWx.
    return chosen == wxID_NONE ? 0 : CCommandIds::FromWx(chosen);
}

bool CParamConfigButton::ChoosePath(int command, wxWindow* parent, wxString& path)
{
    const bool read = command == CResMenu::ID_CONFIG_READ;
    // The replace question is asked below, for the name the file gets.
    CQEXIconFileDlg dialog(kFileIcon, read ? TRUE : FALSE, wxS("moc"), wxEmptyString,
                           read ? wxFD_FILE_MUST_EXIST : 0, kFilter, parent);
    dialog.SetMessage(read ? kReadTitle : kSaveTitle);
    // A cancelled dialog or an empty path chooses nothing.
    if (dialog.ShowModal() != wxID_OK || dialog.GetPath().empty())
        return false;
    path = dialog.GetPath();
    // A read needs no question; a save asks only when something already exists at the path.
    return read || !CFilePath::ExistsNoFollow(path.ToStdWstring()) || AskReplace(path, parent);
}

void CParamConfigButton::ShowMessage(const wxString& message, const wxString& caption, wxWindow* parent)
{
    wxMessageBox(message, caption, wxOK | wxICON_INFORMATION, parent);
}

bool CParamConfigButton::AskReplace(const wxString& path, wxWindow* parent)
{
    return CQEXIconFileDlg::ConfirmReplace(path.ToStdWstring(), kSaveTitle, parent);
}
