#pragma once
#include <jobs/CFileEntry.h>
#include <jobs/CJobLaunchView.h>

class CMainFrame;
class CAcadConnection;
class CJobPrompter;

// What a batch operation's start asks of the list, answered for the main
// window: whether the host works, the empty-list and backup questions over
// the list, and the step hint the run leaves in the information bar.
class CFrameLaunchView : public CJobLaunchView
{
public:
    CFrameLaunchView(CMainFrame& frame, CJobPrompter& prompter) : m_frame(frame), m_prompter(prompter) {}
    ~CFrameLaunchView() override = default;

    void SetConnection(const CAcadConnection* connection) { m_pConnection = connection; }

    BOOL IsAcadReady() const override;
    BOOL ConfirmBackup(const std::wstring& operation) override;
    // By EmptyRun: 0 refuses, 1 goes on, anything else asks.
    BOOL CheckEmptyList() override;
    void ShowStepHint(const std::wstring& summary) override;

private:
    CMainFrame& m_frame;
    CJobPrompter& m_prompter;
    const CAcadConnection* m_pConnection = nullptr;
};
