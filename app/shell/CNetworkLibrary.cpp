#include <shell/CNetworkLibrary.h>

#include <base/CCodePage.h>
#include <base/CDlError.h>

#include <dlfcn.h>

namespace
{
// The sonames of Debian's libcurl4 and libssl3, which the build's headers are of.
const char kCurl[] = "libcurl.so.4";
const char kCrypto[] = "libcrypto.so.3";
}

CNetworkLibrary::~CNetworkLibrary()
{
    // Kept mapped all the same (RTLD_NODELETE): both register handlers at
    // their first use that outlive this object.
    if (m_pCurl)
        dlclose(m_pCurl);
    if (m_pCrypto)
        dlclose(m_pCrypto);
}

BOOL CNetworkLibrary::Load(std::wstring& error)
{
    if (m_bLoaded)
        return TRUE;
    m_bLoaded = Open(kCurl, m_pCurl, error) && Open(kCrypto, m_pCrypto, error) &&
                Bind(m_pCurl, kCurl, "curl_easy_init", m_pfnEasyInit, error) &&
                Bind(m_pCurl, kCurl, "curl_easy_setopt", m_pfnEasySetopt, error) &&
                Bind(m_pCurl, kCurl, "curl_easy_perform", m_pfnEasyPerform, error) &&
                Bind(m_pCurl, kCurl, "curl_easy_getinfo", m_pfnEasyGetinfo, error) &&
                Bind(m_pCurl, kCurl, "curl_easy_cleanup", m_pfnEasyCleanup, error) &&
                Bind(m_pCrypto, kCrypto, "EVP_MD_CTX_new", m_pfnDigestNew, error) &&
                Bind(m_pCrypto, kCrypto, "EVP_MD_CTX_free", m_pfnDigestFree, error) &&
                Bind(m_pCrypto, kCrypto, "EVP_sha256", m_pfnSha256, error) &&
                Bind(m_pCrypto, kCrypto, "EVP_DigestInit_ex", m_pfnDigestInit, error) &&
                Bind(m_pCrypto, kCrypto, "EVP_DigestUpdate", m_pfnDigestUpdate, error) &&
                Bind(m_pCrypto, kCrypto, "EVP_DigestFinal_ex", m_pfnDigestFinal, error);
    return m_bLoaded;
}

BOOL CNetworkLibrary::Open(const char* soname, void*& module, std::wstring& error)
{
    if (module)
        return TRUE;
    module = dlopen(soname, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (module)
        return TRUE;
    error = L"无法装入网络传输库" + CCodePage::Wide(soname) + L"（" + CDlError::Reason(dlerror(), soname) + L"）";
    return FALSE;
}

template <typename Function>
BOOL CNetworkLibrary::Bind(void* module, const char* soname, const char* name, Function& function,
                           std::wstring& error)
{
    function = reinterpret_cast<Function>(dlsym(module, name));
    if (function)
        return TRUE;
    error = L"网络传输库" + CCodePage::Wide(soname) + L"中没有" + CCodePage::Wide(name);
    return FALSE;
}
