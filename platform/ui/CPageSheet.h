#pragma once
#include <base/BaseTypes.h>

#include <vector>

class CSheetPage;

// The working of a property sheet without its windows: which pages exist,
// which is current, and which hooks run on a tab change, on OK and on
// Cancel. The sheet has no Apply button.
//
// - A page is readied at its first activation (CSheetPage::CreatePage).
// - A tab change runs the current page's OnKillActive (FALSE stays there),
//   then the new page's OnSetActive (FALSE goes back to the old page, which
//   is set active again).
// - OK runs the current page's OnKillActive (FALSE stays), then OnApply of
//   every page made so far, and of every page that takes part in OK
//   without having been shown, in the order the pages were added. The
//   first FALSE ends OK there and keeps the sheet open on that page, which
//   is made and set active when it is not the current one. Other pages
//   never shown run nothing and keep the values they were given.
// - Cancel runs no hook.
// Closing takes down the pages readied; the page objects stay.
class CPageSheet
{
public:
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;

    // The sheet does not own its pages.
    void AddPage(CSheetPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }

    // Shows the sheet on page selected (0 when it is out of range): the
    // page is made and set active. FALSE when there are no pages.
    BOOL Open(int selected = 0);
    bool IsOpen() const { return m_bOpen; }
    int GetActiveIndex() const { return m_nActive; }
    bool IsPageCreated(int index) const;
    // IDOK or IDCANCEL once closed, 0 while open or before.
    int GetResult() const { return m_nResult; }

    // The user picks tab index; TRUE when the sheet moved there.
    BOOL SetActivePage(int index);
    // TRUE when the sheet closed with OK.
    BOOL PressOK();
    void PressCancel();

private:
    BOOL Activate(int index);
    void Close(int result);

    std::vector<CSheetPage*> m_pages;
    std::vector<bool> m_created;
    int m_nActive = -1;
    bool m_bOpen = false;
    int m_nResult = 0;
};
