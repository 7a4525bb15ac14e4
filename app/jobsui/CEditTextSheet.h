#pragma once
#include <jobsui/CPageJobSheet.h>
#include <pages/CBatEditTextPage1.h>
#include <pages/CBatEditTextPage2.h>
#include <pages/CBatEditTextPage3.h>
#include <pages/CBatEditTextPage4.h>

// The single-line text job's sheet: the two condition pages then the two
// change pages, under the job's caption, with OK and Cancel. The eleven
// rules are codes in the profile and indexes in their lists.
class CEditTextSheet : public CJobSheet
{
public:
    explicit CEditTextSheet(wxWindow* parent = nullptr);

    BOOL DoUI(const std::wstring& caption, const std::vector<Value>& values) override;

    CBatEditTextPage1& GetPage1() { return m_page1; }
    CBatEditTextPage2& GetPage2() { return m_page2; }
    CBatEditTextPage3& GetPage3() { return m_page3; }
    CBatEditTextPage4& GetPage4() { return m_page4; }

    // The rules of both condition pages.
    static std::vector<CPageJobSheet::MatchRule> MatchRules();

private:
    CBatEditTextPage1 m_page1;
    CBatEditTextPage2 m_page2;
    CBatEditTextPage3 m_page3;
    CBatEditTextPage4 m_page4;
    CPageJobSheet m_sheet;
};
