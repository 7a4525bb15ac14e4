#pragma once
#include <jobsui/CPageJobSheet.h>
#include <pages/CBatEditRefPage1.h>
#include <pages/CBatEditRefPage2.h>

// The external reference job's sheet: "外部参照" then "引用修改", under the
// job's caption, with OK and Cancel. The profile keeps the two match rules
// as codes and the lists show them as indexes, so they are turned into
// indexes before the sheet is shown and back into codes after OK only.
class CXrefSheet : public CJobSheet
{
public:
    explicit CXrefSheet(wxWindow* parent = nullptr);

    BOOL DoUI(const std::wstring& caption, const std::vector<Value>& values) override;

    CBatEditRefPage1& GetPage1() { return m_page1; }
    CBatEditRefPage2& GetPage2() { return m_page2; }

private:
    CBatEditRefPage1 m_page1;
    CBatEditRefPage2 m_page2;
    CPageJobSheet m_sheet;
};
