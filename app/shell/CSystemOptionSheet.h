#pragma once
#include <shell/CSystemOptionPage1.h>
#include <shell/CSystemOptionPage2.h>
#include <shell/CSystemOptionPage3.h>
#include <shell/CSystemOptionPage4.h>
#include <shell/CSystemOptionPage5.h>

#include <array>

class CUIPropertySheet;
class wxWindow;

// The options command's five pages: every option is read into them before
// the sheet shows, and written back only after OK. The pages outlive the
// sheet they are shown in.
class CSystemOptionSheet
{
public:
    explicit CSystemOptionSheet(const CSystemParam& param);

    // Shows "系统参数设置" modally over parent; true after OK, when every
    // option has been written. The caller then re-reads its copies.
    static bool Show(wxWindow* parent, CSystemParam& param);

    // The five pages into sheet, in their order.
    void AddTo(CUIPropertySheet& sheet);
    void WriteOptions(const CSystemParam& param) const;

    CSystemOptionPage& GetPage(int index) { return *m_pages.at(index); }

    CSystemOptionPage1 m_page1;
    CSystemOptionPage2 m_page2;
    CSystemOptionPage3 m_page3;
    CSystemOptionPage4 m_page4;
    CSystemOptionPage5 m_page5;

private:
    std::array<CSystemOptionPage*, CSystemOptionRules::PageCount> m_pages;
};
