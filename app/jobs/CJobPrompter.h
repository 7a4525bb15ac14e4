#pragma once
#include <string>

// The message boxes of a run, with the main window as their owner.
class CJobPrompter
{
public:
    virtual ~CJobPrompter() = default;

    // An error with the information icon and an OK button.
    virtual void ShowError(const std::wstring& text, const std::wstring& caption) = 0;
};
