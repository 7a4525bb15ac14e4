/*
 * Stands in for the main window in the list view's tests, recording each call so a test can check
 * it afterwards: hints and titles pile up in call order, each pane keeps only its latest text, and
 * the relative-path answer is whatever the test sets.
 */
#pragma once
#include <list/CListFrameLink.h>

#include <map>
#include <string>
#include <vector>

// The main window as the list view sees it, noting what the view asks of it.
class CRecordingLink : public CListFrameLink
{
public:
    void SetStepHint(const std::wstring& text) override { m_hints.push_back(text); }
    void SetPaneText(int paneId, const std::wstring& text) override { m_panes[paneId] = text; }
    BOOL IsRelativePath() const override { return m_bRelative; }
    void AddRecentFile(const std::wstring& path, BOOL always) override
    {
        m_recent.push_back((always ? L"+" : L"?") + path);
    }
    void SetTitle(const std::wstring& title) override { m_titles.push_back(title); }

    // Gives an empty text before any call, so a test needs no size check first.
    std::wstring LastHint() const { return m_hints.empty() ? L"" : m_hints.back(); }
    std::wstring LastTitle() const { return m_titles.empty() ? L"" : m_titles.back(); }

    BOOL m_bRelative = FALSE;
    std::vector<std::wstring> m_hints;
    std::map<int, std::wstring> m_panes;
    std::vector<std::wstring> m_recent;   // "+" always, "?" when remembered
    std::vector<std::wstring> m_titles;
};
