#pragma once
#include <jobs/CJobPrompter.h>

class wxWindow;

// The message boxes of a run as the program shows them, over the window the
// view lends; the continue question after the first plot as the system
// options ask for it.
class CDialogPrompter : public CJobPrompter
{
public:
    explicit CDialogPrompter(wxWindow* owner) : m_pOwner(owner) {}
    ~CDialogPrompter() override = default;

    void ShowError(const std::wstring& text, const std::wstring& caption) override;
    BOOL AskYesNo(const std::wstring& text, const std::wstring& caption) override;
    int AskYesNoCancel(const std::wstring& text, const std::wstring& caption) override;
    // With ShowPlotWaitUI set, "继续批量打印" counting down PlotWait seconds,
    // owned by no window; FALSE when the user stops the run there.
    BOOL ContinuePlotting() override;

private:
    wxWindow* m_pOwner;
};
