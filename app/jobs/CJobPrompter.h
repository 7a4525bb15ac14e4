#pragma once
#include <base/BaseTypes.h>

#include <string>

// The message boxes of a run, with the main window as their owner.
class CJobPrompter
{
public:
    virtual ~CJobPrompter() = default;

    // An error with the information icon and an OK button.
    virtual void ShowError(const std::wstring& text, const std::wstring& caption) = 0;
    // A question with the question icon, Yes and No, No the default; TRUE
    // for Yes.
    virtual BOOL AskYesNo(const std::wstring& text, const std::wstring& caption) = 0;
    // After the first plot of a run, whether to go on plotting: TRUE unless
    // the user is asked (as the system options say) and stops.
    virtual BOOL ContinuePlotting() { return TRUE; }
};
