#pragma once
#include <base/BaseTypes.h>

#include <string>

// What the list view needs of the main window, and nothing more: the main
// window implements it, and tests record what the view asks of it.
class CListFrameLink
{
public:
    // The status panes the view fills.
    static constexpr int ID_PANE_FILES = 59142;       // "文件个数：%d"
    static constexpr int ID_PANE_SELECTION = 59143;   // "当前选择：%d"

    virtual ~CListFrameLink() = default;

    // The information bar's step text.
    virtual void SetStepHint(const std::wstring& text) = 0;
    // The text of status pane 59142 or 59143.
    virtual void SetPaneText(int paneId, const std::wstring& text) = 0;
    // The path mode for writing list files: TRUE relative, FALSE absolute.
    virtual BOOL IsRelativePath() const = 0;
    // A list file for the recent list. With always FALSE (an imported or
    // dropped list) the frame takes it only when it remembers read lists
    // (m_bRecentImported).
    virtual void AddRecentFile(const std::wstring& path, BOOL always) = 0;
    // The main window's title.
    virtual void SetTitle(const std::wstring& title) = 0;
};
