#pragma once
#include <jobsui/CPageJobSheet.h>
#include <pages/CBatEditPage2.h>
#include <pages/CBatEditPage3.h>
#include <pages/CBatExportPage1.h>

// The sheet-information-by-symbols job's sheet: the frame page, the symbol
// page and "文本参数", whose options follow the symbol page's mode. With
// the format "[用户定义，确定后输入]" the symbol page asks for the user's
// string list on every OK, and the list goes to the plug-in's file only
// when the whole sheet was confirmed; a file that cannot be written is
// told and nothing of the sheet is kept, so no run starts on an old list.
class CFrameSymbolSheet : public CJobSheet
{
public:
    explicit CFrameSymbolSheet(wxWindow* parent = nullptr);

    BOOL DoUI(const std::wstring& caption, const std::vector<Value>& values) override;

    CPageJobSheet& GetSheet() { return m_sheet; }
    CBatExportPage1& GetFramePage() { return m_frame; }
    CBatEditPage2& GetInfoPage() { return m_info; }
    CBatEditPage3& GetTextPage() { return m_text; }

protected:
    // Tells why the list could not be written.
    virtual void ShowWriteFailure(const std::wstring& why);

private:
    CBatExportPage1 m_frame;
    CBatEditPage2 m_info;
    CBatEditPage3 m_text;
    CPageJobSheet m_sheet;
};
