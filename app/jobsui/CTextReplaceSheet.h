#pragma once
#include <jobsui/CPageJobSheet.h>
#include <pages/CBatTxtReplacePage1.h>
#include <pages/CBatTxtReplacePage2.h>

// The text replacement job's sheet: "文本替换" then "文本过滤", under the
// job's caption, with OK and Cancel.
class CTextReplaceSheet : public CJobSheet
{
public:
    explicit CTextReplaceSheet(wxWindow* parent = nullptr);

    BOOL DoUI(const std::wstring& caption, const std::vector<Value>& values) override;

    CBatTxtReplacePage1& GetPage1() { return m_page1; }
    CBatTxtReplacePage2& GetPage2() { return m_page2; }

private:
    CBatTxtReplacePage1 m_page1;
    CBatTxtReplacePage2 m_page2;
    CPageJobSheet m_sheet;
};
