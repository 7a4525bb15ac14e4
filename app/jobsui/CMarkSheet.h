#pragma once
#include <jobsui/CPageJobSheet.h>
#include <pages/CBatExportPage1.h>
#include <pages/CBatMarkPage2.h>
#include <pages/CBatMarkPage3.h>
#include <pages/CBatMarkPage4.h>

// The signature job's sheet: the frame page, then "签名栏目", "签名信息"
// and "签名设置", under the job's caption, with OK and Cancel.
class CMarkSheet : public CJobSheet
{
public:
    explicit CMarkSheet(wxWindow* parent = nullptr);

    BOOL DoUI(const std::wstring& caption, const std::vector<Value>& values) override;

    CPageJobSheet& GetSheet() { return m_sheet; }
    CBatExportPage1& GetFramePage() { return m_frame; }
    CBatMarkPage2& GetPage2() { return m_page2; }
    CBatMarkPage3& GetPage3() { return m_page3; }
    CBatMarkPage4& GetPage4() { return m_page4; }

private:
    CBatExportPage1 m_frame;
    CBatMarkPage2 m_page2;
    CBatMarkPage3 m_page3;
    CBatMarkPage4 m_page4;
    CPageJobSheet m_sheet;
};
