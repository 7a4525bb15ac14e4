#pragma once
#include <base/BaseTypes.h>

#include <string>

// What starting a batch operation asks of the list view it starts from.
class CJobLaunchView
{
public:
    virtual ~CJobLaunchView() = default;

    // Whether a CAD host is connected and able to work.
    virtual BOOL IsAcadReady() const = 0;
    // Asks whether the user has a backup before the named operation changes
    // the listed drawings; FALSE stops.
    virtual BOOL ConfirmBackup(const std::wstring& operation) = 0;
    // Handles an empty list (says so, or offers to add drawings); FALSE
    // stops.
    virtual BOOL CheckEmptyList() = 0;
    // Shows what the run did as the next step's hint, also when empty.
    virtual void ShowStepHint(const std::wstring& summary) = 0;
};
