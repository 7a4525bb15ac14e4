#pragma once
// A person at GTK's own file chooser, which wx's modal expectations cannot
// answer: once a file dialog is up, what it offers is replaced by the name
// typed, then Enter.
#include <wx/modalhook.h>
#include <wx/timer.h>

#include <string>

class wxFileDialog;

class CFileChooserUser : public wxTimer, public wxModalDialogHook
{
public:
    // Armed from now until a file dialog shows (or the user is destroyed).
    explicit CFileChooserUser(const std::string& name);
    ~CFileChooserUser() override;

    // Whether a file dialog came and was answered.
    bool Answered() const { return m_bAnswered; }

    void Notify() override;

protected:
    // GTK's chooser is no top-level window of wx's: it is seen as it opens.
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    std::string m_strName;
    wxFileDialog* m_pDialog = nullptr;
    bool m_bAnswered = false;
};
