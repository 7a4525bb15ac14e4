#pragma once
#include <archive/CParamConfig.h>

#include <wx/string.h>

#include <functional>

class wxMenu;
class wxWindow;

// The configuration button of the two frame pages and the two sheet
// information pages: menu 196's pop-up of the page's kind under the button,
// the file dialog, then the file read or saved. A file is read whole before
// anything reaches the page, and saved through a temporary file, so a
// refused or failed file leaves both the page and the old file as they were.
class CParamConfigButton
{
public:
    enum Result
    {
        Nothing,   // no command, no file, or a refusal that was told
        Read,
        Saved,
    };

    // Stands in for the user at the pop-up in tests: given the pop-up, the
    // system id of the command chosen, or 0 for none.
    using MenuAnswer = std::function<int(wxMenu& menu)>;
    static void SetTestMenuAnswer(MenuAnswer answer);

    explicit CParamConfigButton(int kind) : m_nKind(kind) {}
    virtual ~CParamConfigButton() = default;

    // values: what a save writes; after Read, what the file held.
    Result Run(wxWindow* button, CParamConfig::Values& values);

protected:
    // Shows a refusal; a test answers it itself.
    virtual void ShowMessage(const wxString& message, const wxString& caption, wxWindow* parent);
    // Whether an existing file may be replaced.
    virtual bool AskReplace(const wxString& path, wxWindow* parent);

private:
    static MenuAnswer& TestMenuAnswer();
    // The system id chosen from the pop-up under button, 0 for none.
    int ChooseCommand(wxWindow* button) const;
    bool ChoosePath(int command, wxWindow* parent, wxString& path);

    int m_nKind;
};
