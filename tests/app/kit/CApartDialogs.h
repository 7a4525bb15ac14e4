#pragma once
#include <functional>
#include <string>

class wxDialog;

// The dialogs of the program looked at as a person sees them, through
// CControlRects: every fault found is a test failure.
class CApartDialogs
{
public:
    // look runs on the modal dialog that show opens, which is then
    // cancelled.
    static void OnOpened(const std::function<void(wxDialog&)>& look, const std::function<void()>& show);
    // No control of dialog, on any page, covers another, is drawn cut or
    // runs out of its window; each page's picture is kept as shot-N.
    static void Expect(wxDialog& dialog, const std::string& shot);
    // The same for a dialog shown without a modal loop (a progress).
    static void ExpectShown(wxDialog& dialog, const std::string& shot);

private:
    static wxDialog* OpenModal();
};
