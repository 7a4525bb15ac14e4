#pragma once

#include <base/CLoadedLibrary.h>

#include <xlsxwriter.h>

#include <string>

// libxlsxwriter, loaded when a workbook is first saved: it and the archive
// libraries it brings cost every start of the program their symbol lookups
// in the dynamic loader, for the catalog alone. The functions are the ones
// the workbook's output calls, as the library declares them.
class CXlsxLibrary
{
public:
    // Loads the library, once; false with the reason in Chinese when it or
    // one of its functions cannot be had.
    bool Load(std::wstring& error);

    decltype(&::workbook_new_opt) m_pfnWorkbookNew = nullptr;
    decltype(&::workbook_add_worksheet) m_pfnAddWorksheet = nullptr;
    decltype(&::workbook_add_format) m_pfnAddFormat = nullptr;
    decltype(&::workbook_close) m_pfnWorkbookClose = nullptr;
    decltype(&::worksheet_activate) m_pfnActivate = nullptr;
    decltype(&::worksheet_merge_range) m_pfnMergeRange = nullptr;
    decltype(&::worksheet_set_column) m_pfnSetColumn = nullptr;
    decltype(&::worksheet_set_row) m_pfnSetRow = nullptr;
    decltype(&::worksheet_write_blank) m_pfnWriteBlank = nullptr;
    decltype(&::worksheet_write_string) m_pfnWriteString = nullptr;
    decltype(&::format_set_align) m_pfnSetAlign = nullptr;
    decltype(&::format_set_rotation) m_pfnSetRotation = nullptr;
    decltype(&::format_set_left) m_pfnSetLeft = nullptr;
    decltype(&::format_set_top) m_pfnSetTop = nullptr;
    decltype(&::format_set_bottom) m_pfnSetBottom = nullptr;
    decltype(&::format_set_right) m_pfnSetRight = nullptr;

private:
    // The soname of Debian's libxlsxwriter4, whose headers the build has.
    CLoadedLibrary m_library{"libxlsxwriter.so.4", L"表格库"};
    bool m_bLoaded = false;
};
