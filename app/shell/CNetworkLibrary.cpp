/*
 * Opens libcurl and libcrypto once and binds the few functions that the members hold pointers for.
 */
#include <shell/CNetworkLibrary.h>

BOOL CNetworkLibrary::Load(std::wstring& error)
{
    // After a load succeeds, later calls return at once and leave error untouched.
    if (m_bLoaded)
        return TRUE;
    // The && chain stops at the first open or bind that fails, so error holds that step's reason
    // and m_bLoaded stays FALSE, which makes the next call try again.
    m_bLoaded = m_curl.Open(error) &&
                m_crypto.Open(error) &&
                m_curl.Bind("curl_easy_init", m_pfnEasyInit, error) &&
                m_curl.Bind("curl_easy_setopt", m_pfnEasySetopt, error) &&
                m_curl.Bind("curl_easy_perform", m_pfnEasyPerform, error) &&
                m_curl.Bind("curl_easy_getinfo", m_pfnEasyGetinfo, error) &&
                m_curl.Bind("curl_easy_cleanup", m_pfnEasyCleanup, error) &&
                m_crypto.Bind("EVP_MD_CTX_new", m_pfnDigestNew, error) &&
                m_crypto.Bind("EVP_MD_CTX_free", m_pfnDigestFree, error) &&
                m_crypto.Bind("EVP_sha256", m_pfnSha256, error) &&
                m_crypto.Bind("EVP_DigestInit_ex", m_pfnDigestInit, error) &&
                m_crypto.Bind("EVP_DigestUpdate", m_pfnDigestUpdate, error) &&
                m_crypto.Bind("EVP_DigestFinal_ex", m_pfnDigestFinal, error);
    return m_bLoaded;
}
