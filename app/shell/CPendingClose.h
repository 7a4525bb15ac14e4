#pragma once
#include <wx/event.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include <functional>
#include <vector>

class wxDialog;

// A close asked for from outside the window (a signal): the modal dialogs
// open at that moment are ended with Cancel, innermost first, and any that
// would open meanwhile answers Cancel without showing, so that no dialog's
// caller is left on the stack when the window goes. The close itself runs
// once no modal dialog is open and the close callback says it could close;
// until then it is tried again. Once done, the close stays pending until the
// program has ended: what the run's unwinding would still ask (a box telling
// why the run stopped) answers Cancel unseen, as no one is there to answer.
class CPendingClose : public wxEvtHandler, public wxModalDialogHook
{
public:
    // close: TRUE when the close was done (or nothing is left to close),
    // FALSE to be asked again a moment later.
    explicit CPendingClose(std::function<bool()> close);
    ~CPendingClose() override;

    void Request();
    // The window would not go (it keeps what it could not save): nothing is
    // pending any more, its boxes show, and a later signal asks again.
    void Withdraw();
    bool IsPending() const { return m_bPending; }
    // Modal dialogs showing now, innermost last.
    size_t GetOpenCount() const { return m_dialogs.size(); }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    static constexpr int kRetryMs = 100;

    void EndInnermost();
    static void EndDialog(wxDialog* dialog);
    void OnTimer(wxTimerEvent& event);
    void TryClose();

    std::function<bool()> m_close;
    std::vector<wxDialog*> m_dialogs;
    wxTimer m_timer;
    bool m_bPending = false;
    bool m_bClosed = false;   // the callback closed; nothing is tried again
};
