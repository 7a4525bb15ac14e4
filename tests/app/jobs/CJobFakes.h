#pragma once
#include <jobs/CFileEntry.h>
#include <jobs/CJobProgress.h>
#include <jobs/CJobPrompter.h>
#include <jobs/CJobRowSink.h>
#include <jobs/CJobSheet.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The list view as a job sees it: every report as a line.
class CFakeSink : public CJobRowSink
{
public:
    void OnJobStatus(int row, int status) override;
    void OnJobResult(int row, const std::wstring& text) override;
    void OnJobRenamed(int row) override { m_renamed.push_back(row); }

    // The lines of a run that reached rows 0, 1, ... with these statuses and
    // texts: the reset, then per row working, its status and its text.
    static std::vector<std::wstring> Run(const std::vector<std::pair<int, std::wstring>>& rows);

    std::vector<std::wstring> m_lines;
    std::vector<int> m_renamed;
};



// A progress dialog that records the loop's calls and stops on request.
class CFakeProgress : public CJobProgress
{
public:
    BOOL Create() override;
    void SetCaption(const std::wstring& caption) override;
    void SetRange(int lower, int upper) override;
    void SetPos(int pos) override;
    void SetFileText(const std::wstring& path) override;
    BOOL IsCancelled() override;
    void DestroyWindow() override;

    int m_nStopAt = -1;                   // IsCancelled answers TRUE at this position
    std::function<void(int)> m_onPos;     // runs inside SetPos
    std::vector<std::wstring> m_calls;
    bool m_bShown = false;

private:
    int m_nPos = -1;
};

class CFakePrompter : public CJobPrompter
{
public:
    void ShowError(const std::wstring& text, const std::wstring& caption) override;
    BOOL AskYesNo(const std::wstring& text, const std::wstring& caption) override;
    // Noted as "caption?? text"; answers the next of m_answers, IDYES once
    // they are used up.
    int AskYesNoCancel(const std::wstring& text, const std::wstring& caption) override;
    // Noted in the boxes as "继续批量打印"; answers m_bContinue.
    BOOL ContinuePlotting() override;

    BOOL m_bYes = TRUE;
    BOOL m_bContinue = TRUE;
    std::deque<int> m_answers;
    std::vector<std::wstring> m_boxes;
};

// A user who sets the named values and answers OK or Cancel.
class CFakeSheet : public CJobSheet
{
public:
    BOOL DoUI(const std::wstring& caption, const std::vector<Value>& values) override;

    BOOL m_bAnswer = TRUE;
    std::map<std::wstring, int> m_set;
    std::map<std::wstring, std::wstring> m_texts;
    std::wstring m_strCaption;
    std::vector<std::wstring> m_names;
};

class CBatchJob;
class AcadApplication;

// The fakes a test lends a job, as the view lends its own.
class CJobFakes
{
public:
    void Lend(CBatchJob& job, const CFileEntryArray& files, AcadApplication& app);

    CFakeSink m_sink;
    CFakeProgress m_progress;
    CFakePrompter m_prompter;
    CFakeSheet m_sheet;
};
