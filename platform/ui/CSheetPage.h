#pragma once
#include <base/BaseTypes.h>

// A page of a CPageSheet as the sheet drives it. The page object is the
// page's data and lives as long as its owner (the job that copies values in
// and out); it shows its values from its first activation until the sheet
// closes.
class CSheetPage
{
public:
    virtual ~CSheetPage() = default;

    // Readies the page to be shown, its values in its window; the sheet
    // calls it once, at the page's first activation. Pages never shown keep
    // the values they were given.
    virtual void CreatePage() = 0;
    // Takes the page down when the sheet closes; the values stay.
    virtual void DestroyPage() = 0;

    // The page becomes the current one; FALSE refuses (the sheet goes back).
    virtual BOOL OnSetActive() { return TRUE; }
    // The page is left (another tab, or OK); FALSE keeps the user on it.
    virtual BOOL OnKillActive() { return TRUE; }
    // OK: take the controls' values; FALSE keeps the sheet open on the page.
    virtual BOOL OnApply() { return TRUE; }
    // Whether OK runs OnApply although the page was never shown: a page
    // whose values ask for a step before the sheet may close.
    virtual bool TakesPartInOK() const { return false; }
};
