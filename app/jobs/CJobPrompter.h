#pragma once
#include <base/BaseTypes.h>

#include <string>

// The message boxes of a run, with the main window as their owner.
class CJobPrompter
{
public:
    virtual ~CJobPrompter() = default;

    // The answers of AskYesNoCancel, with the values of the system's boxes.
    static constexpr int IDCANCEL = 2;
    static constexpr int IDYES = 6;
    static constexpr int IDNO = 7;

    // An error with the information icon and an OK button.
    virtual void ShowError(const std::wstring& text, const std::wstring& caption) = 0;
    // A question with the question icon, Yes and No, No the default; TRUE
    // for Yes.
    virtual BOOL AskYesNo(const std::wstring& text, const std::wstring& caption) = 0;
    // A question with the question icon, Yes, No and Cancel, Yes the
    // default; IDYES, IDNO or IDCANCEL (also when the box is closed).
    virtual int AskYesNoCancel(const std::wstring& text, const std::wstring& caption) = 0;
    // After the first plot of a run, whether to go on plotting: TRUE unless
    // the user is asked (as the system options say) and stops.
    virtual BOOL ContinuePlotting() { return TRUE; }
};
