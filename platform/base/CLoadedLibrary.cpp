/*
 * Opens the library by soname on the first successful Open and reuses that handle afterwards;
 * until then Symbol gives null, which Bind reports as missing.
 */
#include <base/CLoadedLibrary.h>

#include <base/CCodePage.h>
#include <base/CDlError.h>

#include <dlfcn.h>

CLoadedLibrary::CLoadedLibrary(const char* soname, const wchar_t* what) : m_strSoname(soname), m_strWhat(what)
{
}

CLoadedLibrary::~CLoadedLibrary()
{
    // Kept mapped all the same (RTLD_NODELETE): a library may leave handlers
    // behind that outlive this object.
    if (m_pModule)
        dlclose(m_pModule);
}

bool CLoadedLibrary::Open(std::wstring& error)
{
    if (m_pModule)
        return true;
    // RTLD_NOW makes a symbol that cannot be resolved fail the load here, not a later call.
    m_pModule = dlopen(m_strSoname.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (m_pModule)
        return true;
    // dlerror is read straight after the failed dlopen.
    error = L"无法装入" + m_strWhat + CCodePage::Wide(m_strSoname) + L"（" + CDlError::Reason(dlerror(), m_strSoname) +
            L"）";
    return false;
}

void* CLoadedLibrary::Symbol(const char* name) const
{
    return m_pModule ? dlsym(m_pModule, name) : nullptr;
}

std::wstring CLoadedLibrary::Missing(const char* name) const
{
    return m_strWhat + CCodePage::Wide(m_strSoname) + L"中没有" + CCodePage::Wide(name);
}
