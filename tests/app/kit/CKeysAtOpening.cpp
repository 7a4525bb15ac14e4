/*
 * Press queues a callback and then calls show, so the callback runs inside the modal loop that
 * show starts. The callback waits for a modal dialog, saves a picture of it, records the order of
 * its buttons, sends the key and waits for the dialog to go. Press returns what show answered.
 */
#include "CKeysAtOpening.h"
#include "CScreenShot.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/uiaction.h>

namespace
{
// Gives the first top-level window that is a modal wxDialog, or null when there is none.
wxDialog* ModalDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal())
            return dialog;
    return nullptr;
}
}

CKeysAtOpening::Seen CKeysAtOpening::Press(const std::function<int()>& show, int key, const std::string& shot)
{
    Seen seen;
    wxTheApp->CallAfter([&seen, key, shot] {
        wxDialog* dialog = nullptr;
        if (!CScreenShot::WaitFor([&] { return (dialog = ModalDialog()) != nullptr; }))
            return;
        CScreenShot::SettlePlaced(*dialog);
        CScreenShot::Save(*dialog, shot);
        wxWindow* ok = dialog->FindWindow(wxID_OK);
        wxWindow* cancel = dialog->FindWindow(wxID_CANCEL);
        // False when either button is missing.
        seen.cancelFirst = ok && cancel && cancel->GetScreenPosition().x < ok->GetScreenPosition().x;
        wxUIActionSimulator().Char(key);
        // Closed means the modal dialog found is no longer this one.
        seen.closed = CScreenShot::WaitFor([dialog] { return ModalDialog() != dialog; });
        // A key that did nothing leaves the dialog to the test to close.
        if (!seen.closed)
            dialog->EndModal(wxID_ABORT);
    });
    seen.result = show();
    CScreenShot::Settle();
    return seen;
}
