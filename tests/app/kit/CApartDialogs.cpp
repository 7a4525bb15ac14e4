/*
 * Checks program dialogs as they appear on screen. OnOpened queues its check before calling show,
 * so the check runs inside the modal loop that show starts. The check waits up to ten seconds for
 * a modal dialog, lets it settle, runs look, then cancels the dialog so that show returns. Expect
 * turns each fault CControlRects finds on a page into a test failure.
 */
#include "CApartDialogs.h"
#include "CControlRects.h"
#include "CScreenShot.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>

wxDialog* CApartDialogs::OpenModal()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal())
            return dialog;
    return nullptr;
}

void CApartDialogs::OnOpened(const std::function<void(wxDialog&)>& look, const std::function<void()>& show)
{
    bool seen = false;
    wxTheApp->CallAfter([&] {
        wxDialog* dialog = nullptr;
        CScreenShot::WaitFor([&] { return (dialog = OpenModal()) != nullptr; }, 10000);
        ASSERT_NE(dialog, nullptr);
        CScreenShot::SettlePlaced(*dialog);
        seen = true;
        look(*dialog);
        dialog->EndModal(wxID_CANCEL);
    });
    show();
    // seen stays false if the queued check never ran, or if it left early because no modal dialog
    // appeared.
    EXPECT_TRUE(seen);
}

void CApartDialogs::Expect(wxDialog& dialog, const std::string& shot)
{
    const auto save = [&](int page) { CScreenShot::Save(dialog, shot + "-" + std::to_string(page)); };
    for (const wxString& fault : CControlRects::FaultsOnEveryPage(dialog, save))
        ADD_FAILURE() << dialog.GetTitle().utf8_string() << ": " << fault.utf8_string();
}

void CApartDialogs::ExpectShown(wxDialog& dialog, const std::string& shot)
{
    dialog.Show();
    CScreenShot::SettlePlaced(dialog);
    Expect(dialog, shot);
}
