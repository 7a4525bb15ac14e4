/*
 * Resolves the libxlsxwriter functions CXlsxWriter calls, opening the library on the first
 * successful Load. Only after Load returns true may the function pointers be called.
 */
#include <sheet/CXlsxLibrary.h>

bool CXlsxLibrary::Load(std::wstring& error)
{
    if (m_bLoaded)
        return true;
    // The && chain stops at the first failure, and error then holds that step's reason. m_bLoaded
    // stays false, so a later call starts again from Open.
    m_bLoaded = m_library.Open(error) &&
                m_library.Bind("workbook_new_opt", m_pfnWorkbookNew, error) &&
                m_library.Bind("workbook_add_worksheet", m_pfnAddWorksheet, error) &&
                m_library.Bind("workbook_add_format", m_pfnAddFormat, error) &&
                m_library.Bind("workbook_close", m_pfnWorkbookClose, error) &&
                m_library.Bind("worksheet_activate", m_pfnActivate, error) &&
                m_library.Bind("worksheet_merge_range", m_pfnMergeRange, error) &&
                m_library.Bind("worksheet_set_column", m_pfnSetColumn, error) &&
                m_library.Bind("worksheet_set_row", m_pfnSetRow, error) &&
                m_library.Bind("worksheet_write_blank", m_pfnWriteBlank, error) &&
                m_library.Bind("worksheet_write_string", m_pfnWriteString, error) &&
                m_library.Bind("format_set_align", m_pfnSetAlign, error) &&
                m_library.Bind("format_set_rotation", m_pfnSetRotation, error) &&
                m_library.Bind("format_set_left", m_pfnSetLeft, error) &&
                m_library.Bind("format_set_top", m_pfnSetTop, error) &&
                m_library.Bind("format_set_bottom", m_pfnSetBottom, error) &&
                m_library.Bind("format_set_right", m_pfnSetRight, error);
    return m_bLoaded;
}
