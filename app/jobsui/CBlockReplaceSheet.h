#pragma once
#include <jobsui/CPageJobSheet.h>
#include <pages/CBatEditBlockPage1.h>
#include <pages/CBatEditRefPage2.h>

// The block replacement job's sheet: "图块替换" then the references' page
// under its tab "块引用", with the job's caption, OK and Cancel. The name
// rule is a code in the profile and an index in its list.
class CBlockReplaceSheet : public CJobSheet
{
public:
    explicit CBlockReplaceSheet(wxWindow* parent = nullptr);

    BOOL DoUI(const std::wstring& caption, const std::vector<Value>& values) override;

    CBatEditBlockPage1& GetPage1() { return m_page1; }
    CBatEditRefPage2& GetPage2() { return m_page2; }
    CPageJobSheet& GetSheet() { return m_sheet; }

private:
    CBatEditBlockPage1 m_page1;
    CBatEditRefPage2 m_page2{true};
    CPageJobSheet m_sheet;
};
