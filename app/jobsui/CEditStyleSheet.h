#pragma once
#include <jobsui/CPageJobSheet.h>
#include <pages/CBatEditStylePage1.h>
#include <pages/CBatEditStylePage2.h>

// The text style job's sheet: "样式查找" then "样式修改", under the job's
// caption, with OK and Cancel. The six rules are codes in the profile and
// indexes in their lists.
class CEditStyleSheet : public CJobSheet
{
public:
    explicit CEditStyleSheet(wxWindow* parent = nullptr);

    BOOL DoUI(const std::wstring& caption, const std::vector<Value>& values) override;

    CBatEditStylePage1& GetPage1() { return m_page1; }
    CBatEditStylePage2& GetPage2() { return m_page2; }

    static std::vector<CPageJobSheet::MatchRule> MatchRules();

private:
    CBatEditStylePage1 m_page1;
    CBatEditStylePage2 m_page2;
    CPageJobSheet m_sheet;
};
