/*
 * Stands in for the row sink, progress dialog, prompter and sheet that a batch job is lent. Each
 * one records what the job asks, as strings or fields a test compares. CJobFakes::Lend hands all
 * four to a job together with the file list and the host. CFakeSink::Run builds the lines a sink
 * should hold after a given run, so a test can compare m_lines against it.
 */
#include "CJobFakes.h"

#include <jobs/CBatchJob.h>

void CFakeSink::OnJobStatus(int row, int status)
{
    m_lines.push_back(L"status " + std::to_wstring(row) + L" " + std::to_wstring(status));
}

void CFakeSink::OnJobResult(int row, const std::wstring& text)
{
    m_lines.push_back(L"result " + std::to_wstring(row) + L" " + text);
}

// A scratch sink replays the expected calls, so the format always matches OnJobStatus and
// OnJobResult. For two rows the result is the reset, then working, status and result for row 0,
// then the same three for row 1.
std::vector<std::wstring> CFakeSink::Run(const std::vector<std::pair<int, std::wstring>>& rows)
{
    CFakeSink expected;
    expected.OnJobStatus(0, JOB_ROW_RESET);
    for (size_t r = 0; r < rows.size(); ++r)
    {
        expected.OnJobStatus(static_cast<int>(r), JOB_ROW_WORKING);
        expected.OnJobStatus(static_cast<int>(r), rows[r].first);
        expected.OnJobResult(static_cast<int>(r), rows[r].second);
    }
    return expected.m_lines;
}

void CJobFakes::Lend(CBatchJob& job, const CFileEntryArray& files, AcadApplication& app)
{
    job.m_pFiles = &files;
    job.m_pView = &m_sink;
    job.m_pProgress = &m_progress;
    job.m_pPrompter = &m_prompter;
    job.m_pSheet = &m_sheet;
    job.AttachAutoCAD(&app);
}

BOOL CFakeProgress::Create()
{
    m_bShown = true;
    m_calls.push_back(L"Create");
    return TRUE;
}

void CFakeProgress::SetCaption(const std::wstring& caption)
{
    m_calls.push_back(L"Caption " + caption);
}

void CFakeProgress::SetRange(int lower, int upper)
{
    m_calls.push_back(L"Range " + std::to_wstring(lower) + L" " + std::to_wstring(upper));
}

void CFakeProgress::SetPos(int pos)
{
    m_nPos = pos;
    if (m_onPos)
        m_onPos(pos);
}

void CFakeProgress::SetFileText(const std::wstring&) {}

// Returns TRUE only when the last position equals m_nStopAt. With m_nStopAt set to 3, SetPos(3)
// cancels and a later SetPos(4) does not.
BOOL CFakeProgress::IsCancelled()
{
    return m_nPos == m_nStopAt;
}

void CFakeProgress::DestroyWindow()
{
    m_bShown = false;
    m_calls.push_back(L"Destroy");
}

// Recorded as "caption: text", the form the launcher tests compare.
void CFakePrompter::ShowError(const std::wstring& text, const std::wstring& caption)
{
    m_boxes.push_back(caption + L": " + text);
}

BOOL CFakePrompter::AskYesNo(const std::wstring& text, const std::wstring& caption)
{
    m_boxes.push_back(caption + L"? " + text);
    return m_bYes;
}

int CFakePrompter::AskYesNoCancel(const std::wstring& text, const std::wstring& caption)
{
    m_boxes.push_back(caption + L"?? " + text);
    if (m_answers.empty())
        return IDYES;
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

BOOL CFakePrompter::ContinuePlotting()
{
    m_boxes.push_back(L"继续批量打印");
    return m_bContinue;
}

// Appends every name in order and never clears m_names, so a second DoUI adds to the first call's
// names. A preset int or text is written only where the value carries that pointer; everything
// else keeps its value. Returns m_bAnswer whatever was set.
BOOL CFakeSheet::DoUI(const std::wstring& caption, const std::vector<Value>& values)
{
    m_strCaption = caption;
    for (const auto& value : values)
    {
        m_names.push_back(value.name);
        auto it = m_set.find(value.name);
        if (it != m_set.end() && value.pInt)
            *value.pInt = it->second;
        auto text = m_texts.find(value.name);
        if (text != m_texts.end() && value.pText)
            *value.pText = text->second;
    }
    return m_bAnswer;
}
