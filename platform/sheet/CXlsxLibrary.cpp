#include <sheet/CXlsxLibrary.h>

#include <base/CCodePage.h>
#include <base/CDlError.h>

#include <dlfcn.h>

namespace
{
// The soname of Debian's libxlsxwriter4, which the build's headers are of.
const char kSoname[] = "libxlsxwriter.so.4";
}

CXlsxLibrary::~CXlsxLibrary()
{
    if (m_pModule)
        dlclose(m_pModule);
}

bool CXlsxLibrary::Load(std::wstring& error)
{
    if (m_bLoaded)
        return true;
    if (!m_pModule)
        m_pModule = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!m_pModule)
    {
        error = L"无法装入表格库" + CCodePage::Wide(kSoname) + L"（" + CDlError::Reason(dlerror(), kSoname) + L"）";
        return false;
    }
    m_bLoaded = Bind("workbook_new_opt", m_pfnWorkbookNew, error) &&
                Bind("workbook_add_worksheet", m_pfnAddWorksheet, error) &&
                Bind("workbook_add_format", m_pfnAddFormat, error) &&
                Bind("workbook_close", m_pfnWorkbookClose, error) &&
                Bind("worksheet_activate", m_pfnActivate, error) &&
                Bind("worksheet_merge_range", m_pfnMergeRange, error) &&
                Bind("worksheet_set_column", m_pfnSetColumn, error) &&
                Bind("worksheet_set_row", m_pfnSetRow, error) &&
                Bind("worksheet_write_blank", m_pfnWriteBlank, error) &&
                Bind("worksheet_write_string", m_pfnWriteString, error) &&
                Bind("format_set_align", m_pfnSetAlign, error) &&
                Bind("format_set_rotation", m_pfnSetRotation, error) &&
                Bind("format_set_left", m_pfnSetLeft, error) &&
                Bind("format_set_top", m_pfnSetTop, error) &&
                Bind("format_set_bottom", m_pfnSetBottom, error) &&
                Bind("format_set_right", m_pfnSetRight, error);
    return m_bLoaded;
}

template <typename Function>
bool CXlsxLibrary::Bind(const char* name, Function& function, std::wstring& error)
{
    function = reinterpret_cast<Function>(dlsym(m_pModule, name));
    if (function)
        return true;
    error = L"表格库" + CCodePage::Wide(kSoname) + L"中没有" + CCodePage::Wide(name);
    return false;
}
